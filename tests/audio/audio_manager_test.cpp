// The audio manager on the game's own clocks: ducking, pausing, tempo, saved volume, one instance.
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "harness/game_harness.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"
#include "progress/saved_keys.h"

namespace {

using game::AudioManager;

plat::AudioClipPtr Tone(const char* name, double seconds) {
    const int rate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * rate), 0.1f);
    return plat::AudioClip::FromSamples(name, std::move(samples), 1, rate);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_.started()) << game_.error();
        game_.Step(2);
        audio_ = AudioManager::Instance();
        ASSERT_NE(audio_, nullptr);
        audio_->SetMusic(Tone("music", 60.0));
        audio_->SetMusicVolume(1.0f);
        audio_->coin.SetClip(Tone("coin", 0.35));
        audio_->win.SetClip(Tone("win", 1.5));
    }
    harness::GameHarness game_;
    AudioManager* audio_ = nullptr;
};

TEST_F(AudioManagerTest, TwoCoinSoundsLowerTheMusicOnceAndRestoreItAfterTheSecondEnds) {
    audio_->PlaySoundEffect(audio_->coin);
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.8f);
    game_.StepSeconds(0.1);
    audio_->PlaySoundEffect(audio_->coin);
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.8f);  // not lowered twice
    game_.StepSeconds(0.3);                          // the first coin has ended, the second has not
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.8f);
    EXPECT_TRUE(audio_->musicReduced());
    game_.StepSeconds(0.1);
    EXPECT_NEAR(audio_->music.Volume(), 1.0f, 1e-6f);
    EXPECT_FALSE(audio_->musicReduced());
}

TEST_F(AudioManagerTest, AWinPausesTheMusicForItsLengthAndResumesWhereItStopped) {
    game_.StepSeconds(2.0);
    double before = audio_->music.Time();
    audio_->PlaySoundEffectWithoutMusic(audio_->win);
    EXPECT_FALSE(audio_->music.IsPlaying());
    game_.StepSeconds(1.45);
    EXPECT_FALSE(audio_->music.IsPlaying());
    EXPECT_NEAR(audio_->music.Time(), before, 0.05);
    game_.StepSeconds(0.1);
    EXPECT_TRUE(audio_->music.IsPlaying());
    EXPECT_NEAR(audio_->music.Time(), before + 0.05, 0.06);
    // A later effect of the same kind pauses it again.
    audio_->PlaySoundEffectWithoutMusic(audio_->win);
    EXPECT_FALSE(audio_->music.IsPlaying());
}

TEST_F(AudioManagerTest, AVolumeChosenWhileLoweredIsLoweredTooAndPlaysAsChosenWhenTheEffectEnds) {
    audio_->PlaySoundEffect(audio_->coin);
    audio_->SetMusicVolume(0.6f);  // the settings slider moves meanwhile
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.48f);
    EXPECT_FLOAT_EQ(audio_->MusicVolume(), 0.6f);
    game_.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.6f);
}

TEST_F(AudioManagerTest, AtTimeScaleZeroTheMusicStaysLoweredUntilTheGameRunsAgain) {
    game_.engine().SetTimeScale(0.0f);
    audio_->PlaySoundEffect(audio_->coin);
    audio_->PlaySoundEffectWithoutMusic(audio_->win);
    game_.StepSeconds(5.0);
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.8f);
    EXPECT_FALSE(audio_->music.IsPlaying());
    game_.engine().SetTimeScale(1.0f);
    game_.StepSeconds(1.6);
    EXPECT_NEAR(audio_->music.Volume(), 1.0f, 1e-6f);
    EXPECT_TRUE(audio_->music.IsPlaying());
}

TEST_F(AudioManagerTest, ChangingTheTempoTwiceGoesToHalfAndBackInAboutHalfASecondEach) {
    struct Leg {
        float target;
    };
    for (Leg leg : {Leg{0.5f}, Leg{1.0f}}) {
        audio_->ChangeMusicTempo();
        int frames = 0;
        while (audio_->music.Pitch() != leg.target && frames < 600) {
            game_.Step();
            ++frames;
        }
        EXPECT_EQ(audio_->music.Pitch(), leg.target);
        EXPECT_NEAR(frames / 60.0, 0.5, 0.05) << "towards " << leg.target;
    }
}

TEST_F(AudioManagerTest, AComboSoundPlaysItsClipWithTheMusicLowered) {
    audio_->comboClip = {Tone("c0", 0.5), Tone("c1", 0.6)};
    audio_->PlayComboSoundEffect(1);
    EXPECT_EQ(audio_->combo.Clip()->Name(), "c1");
    EXPECT_TRUE(audio_->combo.IsPlaying());
    EXPECT_FLOAT_EQ(audio_->music.Volume(), 0.8f);
    game_.StepSeconds(0.65);
    EXPECT_NEAR(audio_->music.Volume(), 1.0f, 1e-6f);
}

TEST_F(AudioManagerTest, ASecondManagerInANewlyLoadedSceneIsDestroyed) {
    game_.engine().LoadScene("mainmenu");
    game_.Step(2);
    EXPECT_EQ(AudioManager::Instance(), audio_);
    std::vector<AudioManager*> managers;
    for (auto& root : game_.engine().roots()) root->GetComponentsInChildren(managers);
    EXPECT_EQ(managers.size(), 1u);
}

TEST(AudioManagerVolume, ASavedMusicVolumeIsAppliedAtCreation) {
    std::string dir = (std::filesystem::temp_directory_path() / "catnip-volume-test").string();
    std::filesystem::remove_all(dir);
    {
        plat::PrefsStore store(dir + "/progress.db");
        store.SetFloat(game::keys::kMusicVolume, 0.35f);
    }
    {
        harness::HarnessConfig config;
        config.dataDir = dir;
        harness::GameHarness game(config);
        ASSERT_TRUE(game.started()) << game.error();
        game.Step(2);
        EXPECT_FLOAT_EQ(AudioManager::Instance()->music.Volume(), 0.35f);
    }
    std::filesystem::remove_all(dir);
}

TEST(AudioManagerAccessor, WithoutAManagerItLogsAndGivesNone) {
    plat::Log::ClearCaptured();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(plat::Log::Contains("AudioManager is null!"));
}

}  // namespace
