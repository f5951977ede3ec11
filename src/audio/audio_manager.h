#pragma once
// Plays the background music and the sound effects. An effect either lowers the music for its
// length (ducking: a factor on the player's volume, which itself never changes) or pauses it for
// its length; a combo source plays the special combo sounds;
// two routines slow the music's tempo down and bring it back.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/single_instance.h"

namespace plat {
class Mixer;
}

namespace game {

class AudioManager : public plat::SingleInstance<AudioManager, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "AudioManager";

    AudioManager();

    void GetVolumeSettings();
    // The music volume as the player set it (the source plays it lowered while an effect ducks it).
    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    void SetMusic(plat::AudioClipPtr clip);
    void PlaySoundEffect(plat::AudioSource& source);
    void PlaySoundEffectWithoutMusic(plat::AudioSource& source);
    void PlayComboSoundEffect(int i);
    void ChangeMusicTempo();
    void PlayUIClick();

    plat::Routine ReduceMusicForEffect(float waitTime);
    plat::Routine PauseMusicForEffect(float waitTime);
    plat::Routine ReduceTempo();
    plat::Routine IncreaseTempo();

    // The sources, in the order the game knows them.
    plat::AudioSource music;
    plat::AudioSource noMatch;
    plat::AudioSource match;
    plat::AudioSource matchTier2;
    plat::AudioSource win;
    plat::AudioSource lose;
    plat::AudioSource levelUnlocked;
    plat::AudioSource combo;
    plat::AudioSource explosion;
    plat::AudioSource coin;
    plat::AudioSource coinSpend;
    plat::AudioSource catDonationMode;
    plat::AudioSource jump;
    plat::AudioSource lordZividirariChest;
    plat::AudioSource UIClickNeutral;
    std::vector<plat::AudioClipPtr> comboClip;
    plat::AudioClipPtr kittenDanceSong;

    bool musicReduced() const { return musicReduced_; }
    bool musicPaused() const { return musicPaused_; }

protected:
    void OnCreatedAsInstance() override;

private:
    static plat::Mixer& MixerForSources();
    void ApplyMusicVolume();

    float musicVolume_ = 1.0f;
    bool musicReduced_ = false;
    bool musicPaused_ = false;
    plat::RoutineHandle reduceMusic_;
    plat::RoutineHandle pauseMusic_;
};

// A scene's music: given to the manager's music source when the scene first runs.
class Music : public plat::Component {
public:
    explicit Music(plat::AudioClipPtr c = nullptr) : clip(std::move(c)) {}
    plat::AudioClipPtr clip;

protected:
    void OnFirstRun() override;
};

// The UI click of a button, when there is an audio manager: bound beside a button's own action.
void PlayUIClick();

}  // namespace game
