/*
 * Plays the music and the sound effects, and makes the music give way while an effect sounds.
 * Effects either lower the music or pause it; a routine waits for the clip's length and then
 * brings the music back. musicReduced_ and musicPaused_ tell whether such a routine is pending, so
 * that a new effect can replace it. The music's volume is worked out in ApplyMusicVolume from the
 * player's setting and the lowered state.
 */
#include "audio/audio_manager.h"

#include <algorithm>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "progress/saved_keys.h"

namespace game {
namespace {
constexpr float kDuckedMusic = 0.8f;  // the music's share of its volume while an effect plays
}  // namespace

plat::Mixer& AudioManager::MixerForSources() {
    if (plat::Engine::Exists() && plat::Engine::Get().mixer()) return *plat::Engine::Get().mixer();
    static plat::Mixer silent;  // a board or menu built without sound (logic tests) still has its sources
    return silent;
}

AudioManager::AudioManager()
    : music(MixerForSources()),
      noMatch(MixerForSources()),
      match(MixerForSources()),
      matchTier2(MixerForSources()),
      win(MixerForSources()),
      lose(MixerForSources()),
      levelUnlocked(MixerForSources()),
      combo(MixerForSources()),
      explosion(MixerForSources()),
      coin(MixerForSources()),
      coinSpend(MixerForSources()),
      catDonationMode(MixerForSources()),
      jump(MixerForSources()),
      lordZividirariChest(MixerForSources()),
      UIClickNeutral(MixerForSources()) {}

void AudioManager::OnCreatedAsInstance() {
    // Read before the saved setting is applied, so the authored volume remains when no setting is
    // stored.
    musicVolume_ = music.Volume();  // as authored
    GetVolumeSettings();
}

void AudioManager::GetVolumeSettings() {
    if (plat::Prefs().HasKey(keys::kMusicVolume)) SetMusicVolume(plat::Prefs().GetFloat(keys::kMusicVolume));
}

// Keeps the full volume apart from the lowered one: 0.5 set during an effect sounds as 0.5 * 0.8 =
// 0.4 and returns to 0.5 afterwards.
void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void AudioManager::ApplyMusicVolume() { music.SetVolume(musicVolume_ * (musicReduced_ ? kDuckedMusic : 1.0f)); }

void AudioManager::SetMusic(plat::AudioClipPtr clip) {
    music.Stop();
    music.SetClip(std::move(clip));
    music.Play();
}

void AudioManager::PlaySoundEffect(plat::AudioSource& source) {
    if (source.IsPlaying()) source.Stop();
    source.Play();
    // The earlier routine would raise the music too soon. With a 2 second effect at 0 and a 3
    // second one at 1, the music would come back at 2 and not at 4.
    if (musicReduced_) reduceMusic_.Stop();
    reduceMusic_ = StartRoutine(ReduceMusicForEffect(static_cast<float>(source.ClipLength())));
}

plat::Routine AudioManager::ReduceMusicForEffect(float waitTime) {
    musicReduced_ = true;
    ApplyMusicVolume();
    co_await plat::WaitForSeconds(waitTime);
    musicReduced_ = false;
    ApplyMusicVolume();
}

void AudioManager::PlaySoundEffectWithoutMusic(plat::AudioSource& source) {
    if (source.IsPlaying()) source.Stop();
    source.Play();
    if (musicPaused_) pauseMusic_.Stop();
    pauseMusic_ = StartRoutine(PauseMusicForEffect(static_cast<float>(source.ClipLength())));
}

plat::Routine AudioManager::PauseMusicForEffect(float waitTime) {
    // When a second effect replaces a pending routine the music is already paused, so it is not
    // paused again.
    if (!musicPaused_) {
        music.Pause();
        musicPaused_ = true;
    }
    co_await plat::WaitForSeconds(waitTime);
    music.UnPause();
    musicPaused_ = false;
}

// `i` counts from 0 in comboClip; an index outside it is logged and leaves the current sound
// alone.
void AudioManager::PlayComboSoundEffect(int i) {
    if (i < 0 || static_cast<size_t>(i) >= comboClip.size()) {
        plat::Log::Write("There is no combo sound " + std::to_string(i));
        return;
    }
    if (combo.IsPlaying()) combo.Stop();
    plat::AudioClipPtr clip = comboClip[static_cast<size_t>(i)];
    combo.SetClip(clip);
    combo.Play();
    if (musicReduced_) reduceMusic_.Stop();
    // An empty clip slot has no length to ask for, so the wait is 0.
    reduceMusic_ = StartRoutine(ReduceMusicForEffect(clip ? static_cast<float>(clip->Length()) : 0.0f));
}

// Switches between the two tempos: from exactly 1.0 the music slows to 0.5, from any other pitch
// it rises to 1.0.
void AudioManager::ChangeMusicTempo() {
    if (music.Pitch() != 1.0f) {
        StartRoutine(IncreaseTempo());
    } else {
        StartRoutine(ReduceTempo());
    }
}

plat::Routine AudioManager::ReduceTempo() {
    while (music.Pitch() > 0.5f) {
        // Pitch changes by the frame's own length, so the slide's speed hardly depends on the
        // frame rate: at 0.02 seconds a frame it takes about 25 steps.
        float step = plat::Engine::Get().deltaTime();
        music.SetPitch(music.Pitch() - step);
        co_await plat::WaitForSeconds(step);
    }
    music.SetPitch(0.5f);
}

plat::Routine AudioManager::IncreaseTempo() {
    while (music.Pitch() < 1.0f) {
        float step = plat::Engine::Get().deltaTime();
        music.SetPitch(music.Pitch() + step);
        co_await plat::WaitForSeconds(step);
    }
    // The last step may overshoot. Landing on exactly 1.0 matters, because ChangeMusicTempo
    // compares with it to choose the direction.
    music.SetPitch(1.0f);
}

// Unlike the effects above, a click leaves the music's volume as it is.
void AudioManager::PlayUIClick() { UIClickNeutral.Play(); }

void Music::OnFirstRun() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusic(clip);
}

// Does nothing when there is no AudioManager, so callers need not check for one.
void PlayUIClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayUIClick();
}

}  // namespace game
