/*
 * Polls the keyboard once a frame and turns single key presses into profile gains or direct
 * changes to saved progress.
 */
#include "flow/test_controller.h"

#include <SDL_keycode.h>

#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/ui/text_input.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"

namespace game {
namespace {

// Works on the saved value itself, so presses add up: from 4, one step up stores 5 and one step
// down then stores 4 again.
void MoveLastCompletedLevel(int by) {
    plat::PrefsStore& store = plat::Prefs();
    const int level = store.GetInt(keys::kLastCompletedLevel) + by;
    store.SetInt(keys::kLastCompletedLevel, level);
    plat::Log::Write("LastcompletedLevel: " + std::to_string(level));
}

}  // namespace

void TestController::OnFrame() {
    if (plat::TextInput::KeyboardTakenThisFrame()) return;
    const plat::Input& input = plat::Engine::Get().input();
    if (input.GetKeyDown(SDLK_SPACE)) {
        // With no profile instance, the press does nothing.
        if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddCoins(50);
    }
    if (input.GetKeyDown(SDLK_s)) {
        if (PlayerProfile* profile = PlayerProfile::Instance()) profile->AddStars(5);
    }
    // Tested apart, not as alternatives: both keys in one frame cancel out and write two log
    // lines.
    if (input.GetKeyDown(SDLK_KP_8)) MoveLastCompletedLevel(1);
    if (input.GetKeyDown(SDLK_KP_6)) MoveLastCompletedLevel(-1);
    if (input.GetKeyDown(SDLK_KP_5)) {
        const plat::PrefsStore& store = plat::Prefs();
        plat::Log::Write("UnlockedChapter: " + std::to_string(store.GetInt(keys::kUnlockedChapter)) +
                         " Chapter: " + std::to_string(store.GetInt(keys::kChapter)));
    }
}

}  // namespace game
