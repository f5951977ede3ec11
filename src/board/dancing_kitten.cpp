/*
 * Runs the kitten as two routines, one replacing the other. The first moves it to a random spot
 * per dance round until EndKittenDance stops it; the second waves, switches the music, flies the
 * kitten off the screen and then ends the level through Match3.
 */
#include "board/dancing_kitten.h"

#include "audio/audio_manager.h"
#include "board/match3.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"

namespace game {

void DancingKitten::OnFirstRun() {
    animator = viewObject().GetComponentInChildren<plat::Animator>();
    StartRoutine(KittenDance());
}

plat::Routine DancingKitten::KittenDance() {
    for (;;) {
        AppearOnRandomPosition();
        co_await plat::WaitForSeconds(danceAnimation.length);
    }
}

void DancingKitten::AppearOnRandomPosition() {
    // Without a stage the kitten stays where it is, while the dance routine goes on waiting round
    // by round.
    if (!stage) return;
    const plat::Rect area = stage->localRect();
    const float x = plat::Random::Range(area.x, area.x + area.width);
    const float y = plat::Random::Range(area.y, area.y + area.height);
    rect().SetLocalPosition({x, y});
}

void DancingKitten::EndKittenDance(plat::AudioClipPtr music, Match3* match3) {
    // The dance loop has no end of its own and would keep moving the kitten during the wave and
    // the leap.
    StopAllRoutines();
    StartRoutine(KittenDanceFinish(std::move(music), plat::Handle<Match3>(match3)));
}

plat::Routine DancingKitten::KittenDanceFinish(plat::AudioClipPtr music, plat::Handle<Match3> match3) {
    plat::Engine& engine = plat::Engine::Get();
    const float screenWidth = static_cast<float>(engine.screenWidth());
    const float screenHeight = static_cast<float>(engine.screenHeight());
    rect().SetPosition({screenWidth * 0.5f, screenHeight * 0.5f});
    if (animator) animator->SetTrigger("WaveAndJump");
    co_await plat::WaitForSeconds(waveAnimation.length);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMusic(music);
        audio->PlaySoundEffectWithoutMusic(audio->jump);
    }
    for (;;) {
        // Left and bottom edges count as on the screen, right and top edges as off it.
        const plat::Vec2 at = rect().position();
        if (at.x < 0.0f || at.x >= screenWidth || at.y < 0.0f || at.y >= screenHeight) {
            viewObject().SetActive(false);
            // The handle is tested because the board may have gone during the waits.
            if (match3) match3->GameOver();
            co_return;
        }
        // Scaled by frame time: a frame of 0.02 s moves it 8 units right and 16 up.
        rect().SetLocalPosition(rect().localPosition() + kFlightSpeed * engine.deltaTime());
        co_await plat::WaitForEndOfFrame();
    }
}

}  // namespace game
