// The intro story: taps are ignored for a moment after each slide appears and move on at once
// after it; a slide left alone moves on by itself, in real time, also while the game is paused; the
// story plays its music and speaks the player's language; after the last slide the story goes and
// the player-name pop-up opens once, even when a tap and the last timer meet in one frame; the map
// waits for the name.
#include "story/story_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "scenes/story_template.h"
#include "ui/game_flow.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {
namespace {

constexpr float kDelay = 0.5f;
constexpr float kAutomatic = 3.0f;
constexpr double kFrame = harness::kFrameSeconds;

// The game manager, with the story's way on to the world map counted.
class CountedFlow : public GameFlow {
public:
    explicit CountedFlow(GameFlow& real) : real_(real) {}
    int worldMaps = 0;

    void Pause() override { real_.Pause(); }
    void UnPause() override { real_.UnPause(); }
    void StartLevel() override { real_.StartLevel(); }
    std::string SelectedLeaderboardKey() const override { return real_.SelectedLeaderboardKey(); }
    void LoadWorldMap() override {
        ++worldMaps;
        real_.LoadWorldMap();
    }
    void CloseApplication() override { real_.CloseApplication(); }
    const std::string& CurrentLanguage() const override { return real_.CurrentLanguage(); }
    void SetCurrentLanguage(const std::string& language) override { real_.SetCurrentLanguage(language); }

private:
    GameFlow& real_;
};

class StoryTest : public PopUpTest {
protected:
    void SetUp() override {
        PopUpTest::SetUp();
        manager_ = GameManager::Instance();
        GameFlow::Provide(&flow_);
    }
    void TearDown() override { GameFlow::Provide(manager_); }

    // The game's story with its first `slides` slides, a short guard and a quick timer.
    void Tell(size_t slides = 3) {
        TellIntroStory(
            [slides](plat::ViewObject& root) {
                IntroStoryTemplate()(root);
                auto* story = root.GetComponent<StoryController>();
                story->introSlides.resize(slides);
                story->interactivityDelay = kDelay;
                story->automaticSlideSeconds = kAutomatic;
            },
            [this] { ++told_; });
        game_.Step();  // the story first runs
        slides_ = game_.Find("MainUI/IntroStory")->GetComponent<StoryController>()->introSlides;
    }

    bool Telling() { return game_.Find("MainUI/IntroStory") != nullptr; }
    // The story's end asks for the name, once, and leaves the way to the map to it.
    void ExpectTheNamePopUpOnceAndNoMap() {
        EXPECT_EQ(std::count(ui_->activePopUps.begin(), ui_->activePopUps.end(), ui_->welcomeScreen), 1);
        EXPECT_EQ(flow_.worldMaps, 0);
    }
    std::string Shown() { return Text("MainUI/IntroStory/Panel/Text"); }
    bool TapStory() { return game_.Tap("MainUI/IntroStory"); }
    const std::string& English(size_t slide) { return slides_.at(slide).enText; }

    GameManager* manager_ = nullptr;
    CountedFlow flow_{*GameManager::Instance()};
    std::vector<Story> slides_;
    int told_ = 0;  // the teller's own end, before the map
};

TEST_F(StoryTest, ATapRightAfterASlideAppearsIsIgnoredAndOneAfterTheGuardMovesOnAtOnce) {
    Tell();
    EXPECT_EQ(Shown(), English(0));
    ASSERT_TRUE(TapStory());
    EXPECT_EQ(Shown(), English(0));
    game_.StepSeconds(kDelay);
    ASSERT_TRUE(TapStory());
    EXPECT_EQ(Shown(), English(1));
    ASSERT_TRUE(TapStory());  // the next slide has its own guard
    EXPECT_EQ(Shown(), English(1));
}

TEST_F(StoryTest, SlidesLeftAloneMoveOnByThemselvesAlsoWhileTheGameIsPausedAndTheLastEndsTheStory) {
    Tell();
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);
    ASSERT_EQ(timeScale(), 0.0f);
    game_.StepSeconds(kAutomatic - 0.1);
    EXPECT_EQ(Shown(), English(0));
    game_.StepSeconds(0.2);
    EXPECT_EQ(Shown(), English(1));
    ui_->ClosePopUp();
    game_.StepSeconds(kAutomatic);
    EXPECT_EQ(Shown(), English(2));
    game_.StepSeconds(kAutomatic);
    EXPECT_FALSE(Telling());
    ExpectTheNamePopUpOnceAndNoMap();
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");
}

TEST_F(StoryTest, AStoryOfOneSlideEndsAtTheFirstAcceptedTapOrAtItsTimer) {
    for (bool tapped : {true, false}) {
        SCOPED_TRACE(tapped ? "tapped" : "left alone");
        game_.engine().LoadScene("MainMenu");
        game_.Step(2);
        Tell(1);
        game_.StepSeconds(tapped ? kDelay : kAutomatic);
        if (tapped) {
            ASSERT_TRUE(TapStory());
        }
        EXPECT_FALSE(Telling());
        ExpectTheNamePopUpOnceAndNoMap();
    }
}

TEST_F(StoryTest, ATapInTheFrameTheLastSlidesTimerFiresEndsTheStoryOnce) {
    Tell(1);
    // The press half a frame before the timer is due, the release (the tap) in the frame it fires.
    game_.Step(1, kAutomatic - 1.5 * kFrame);
    game_.Press(game_.ScreenCentre("MainUI/IntroStory"));
    game_.Release(game_.ScreenCentre("MainUI/IntroStory"));
    EXPECT_FALSE(Telling());
    ExpectTheNamePopUpOnceAndNoMap();
    EXPECT_EQ(told_, 1);
}

TEST_F(StoryTest, TheStoryPlaysItsMusicFromTheFirstSlideAndSpeaksThePlayersLanguage) {
    Tell();
    AudioManager* audio = AudioManager::Instance();
    auto* story = game_.Find("MainUI/IntroStory")->GetComponent<StoryController>();
    EXPECT_EQ(audio->music.Clip(), story->introMusic);
    EXPECT_TRUE(audio->music.IsPlaying());
    EXPECT_EQ(Text("MainUI/IntroStory/Hint"), "Tap to go on");

    game_.engine().LoadScene("MainMenu");
    game_.Step(2);
    manager_->language = "German";
    Tell();
    EXPECT_EQ(Shown(), slides_[0].deText);
    EXPECT_EQ(Text("MainUI/IntroStory/Hint"), "Tippen zum Weiterlesen");
}

}  // namespace
}  // namespace game::testing
