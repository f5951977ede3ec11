// Rewarded videos as the player meets them: the out-of-hearts pop-up's video for hearts and the
// treasure chest's video for coins, each paying only for the video it asked for, once.
#include <gtest/gtest.h>

#include "online/world_map_display.h"
#include "platform/scene/engine.h"
#include "video_fixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

// One row per starting number of hearts: what is saved afterwards, and the log line and message
// the player gets. `name` becomes part of the test's name, so it must be unique and made of
// characters GoogleTest accepts.
struct HeartsCase {
    const char* name;
    int before;
    int after;
    const char* logged;
    const char* title;
    const char* text;
};

class HeartsVideoTest : public VideoTest, public ::testing::WithParamInterface<HeartsCase> {};

const char* const kRefilled = "Congratulations! Your hearts have been refilled.";

// Checks the whole path of a reward: hearts saved, pop-up replaced by the message, and the
// message's button leading into the level.
TEST_P(HeartsVideoTest, AFinishedVideoPaysUpToThreeHeartsAndItsMessageStartsTheLevel) {
    const HeartsCase& c = GetParam();
    SetHearts(c.before);
    OpenOutOfHearts();
    Watch(kHeartsButton, Ending::Finish);

    EXPECT_EQ(Saved(keys::kHearts), c.after);
    EXPECT_TRUE(game_.LogContains(c.logged));
    EXPECT_EQ(Open(), Names{"InfoScreen"}) << "the out-of-hearts pop-up closes";
    EXPECT_EQ(Text(std::string(kInfo) + "Title"), c.title);
    EXPECT_EQ(Text(std::string(kInfo) + "Content"), c.text);
    EXPECT_EQ(Symbol(), "iconHeart");

    ASSERT_TRUE(game_.Tap(std::string(kInfo) + "Button"));
    game_.Step(2);
    EXPECT_EQ(game_.engine().activeSceneName(), "Game");
    // Starting the level costs one heart, so a player who had none and was paid three is left with
    // two.
    EXPECT_EQ(Saved(keys::kHearts), c.after - 1);
}

// Three hearts are added below the guard: 0 gives 3, 1 gives 4, and 2 gives 5, which is exactly
// full. From 3 hearts the payment is refused and the count stays, with a different title and text.
INSTANTIATE_TEST_SUITE_P(
    Hearts, HeartsVideoTest,
    ::testing::Values(HeartsCase{"none", 0, 3, "3 Hearts added from AdsScript", "Success", kRefilled},
                      HeartsCase{"one", 1, 4, "3 Hearts added from AdsScript", "Success", kRefilled},
                      HeartsCase{"capped", 2, 5, "3 Hearts added from AdsScript", "Success", kRefilled},
                      // The guard refuses: the player is not told of a refill that did not happen.
                      HeartsCase{"enough", 3, 3, "Double Hearts prevented", "Info",
                                 "You already have enough hearts to play, so none were added."}),
    [](const ::testing::TestParamInfo<HeartsCase>& info) { return info.param.name; });

// Both buttons are alive and hear of the same video service, so each has to recognise its own
// request. The coins video is watched first and must leave the hearts at 0.
TEST_F(VideoTest, OnlyTheButtonThatAskedIsPaidWhenTwoAreAliveTogether) {
    SetHearts(0);
    OpenOutOfHearts();
    OpenChest();
    const int coins = Saved(keys::kCoins);
    Watch(kCoinsButton, Ending::Finish);
    // Kept so that the last check can show the hearts video added no coins on top.
    const int earned = Saved(keys::kCoins) - coins;
    EXPECT_EQ(Saved(keys::kHearts), 0) << "the hearts button did not ask for this video";
    EXPECT_EQ(Open(), (Names{"OutOfHeartsScreen", "InfoScreen"})) << "only the chest closes";

    // The hearts button was not spent by the other's video: its own pays it, and only it.
    ui_->ClosePopUp();
    // One video was just used up, and the hearts button needs a new one loaded before it can be
    // tapped.
    WaitForTheNextVideo();
    Watch(kHeartsButton, Ending::Finish);
    EXPECT_EQ(Saved(keys::kHearts), 3);
    EXPECT_EQ(Saved(keys::kCoins) - coins, earned);
}

TEST_F(VideoTest, ACoinVideoPaysTenToFiftyClosesTheChestAndRefreshesTheMap) {
    // Stands in for the world map and counts how often the payment asks it to redraw.
    struct Map : WorldMapDisplay {
        int refreshes = 0;
        void RefreshUI() override { ++refreshes; }
    };
    // The chest can be opened from both scenes. A display is provided in both, so the differing
    // refresh count can only come from the scene.
    for (const char* scene : {"MainMenu", "Worldmap"}) {
        SCOPED_TRACE(scene);
        game_.engine().LoadScene(scene);
        game_.Step(2);
        Map map;
        WorldMapDisplay::Provide(&map);
        OpenChest();
        const int coins = Saved(keys::kCoins);
        Watch(kCoinsButton, Ending::Finish);
        const int earned = Saved(keys::kCoins) - coins;
        // Taken back before the end of the round, because `map` is a local object and the
        // registered pointer would outlive it.
        WorldMapDisplay::Withdraw(&map);

        // The amount varies between runs, so the test accepts 10, 20, 30, 40 or 50 and builds the
        // expected message from what was really saved.
        EXPECT_TRUE(earned >= 10 && earned <= 50 && earned % 10 == 0) << earned;
        EXPECT_EQ(Open(), Names{"InfoScreen"});
        // The chest has already left the list of open pop-ups, but whether it is still shown is
        // checked only after things have settled.
        Settle();
        EXPECT_FALSE(Shown("ZividirariChestScreen"));
        EXPECT_EQ(Text(std::string(kInfo) + "Title"), "Success");
        EXPECT_EQ(Text(std::string(kInfo) + "Content"),
                  "Congratulations! You have earned " + std::to_string(earned) + " Durero-Devur.");
        EXPECT_EQ(Symbol(), "iconCoin");
        // Exactly one refresh on the world map and none in the main menu, even though a display is
        // registered there too.
        EXPECT_EQ(map.refreshes, std::string(scene) == "Worldmap" ? 1 : 0);
        // Leaves no pop-up open and a video ready, so the second scene starts from the same state
        // as the first.
        ui_->CloseAllPopUps();
        WaitForTheNextVideo();
    }
}

TEST_F(VideoTest, ASkippedVideoPaysNothingAndTheButtonShowsAnotherOne) {
    SetHearts(0);
    OpenOutOfHearts();
    Watch(kHeartsButton, Ending::Skip);
    EXPECT_EQ(Saved(keys::kHearts), 0);
    // The out-of-hearts pop-up stays open beneath the message, unlike after a finished video, so
    // the player can try again.
    EXPECT_EQ(Open(), (Names{"OutOfHeartsScreen", "InfoScreen"}));
    EXPECT_EQ(Text(std::string(kInfo) + "Title"), "Error");
    EXPECT_EQ(Text(std::string(kInfo) + "Content"),
              "You have skipped the ad. You have to watch it to the end in order to be rewarded.");
    EXPECT_EQ(Symbol(), "iconHeartEmpty");
    // The same button starts the level after a reward. Here it must only close the message, since
    // the player still has no hearts.
    ASSERT_TRUE(game_.Tap(std::string(kInfo) + "Button"));
    EXPECT_EQ(Open(), Names{"OutOfHeartsScreen"}) << "the message only closes";

    EXPECT_FALSE(ButtonAt(kHeartsButton)->interactable()) << "until the next video has loaded";
    WaitForTheNextVideo();
    // A skip does not spend the button: the same one pays in full for the next video watched to
    // the end.
    Watch(kHeartsButton, Ending::Finish);
    EXPECT_EQ(Saved(keys::kHearts), 3);
}

TEST_F(VideoTest, AFailedVideoOnlyLogs) {
    SetHearts(0);
    OpenOutOfHearts();
    // Set before the tap, so that the failure hits the video this tap asks for.
    video_->SetFailNext(true);
    ASSERT_TRUE(game_.Tap(kHeartsButton));
    game_.StepSeconds(plat::StandInService::kDefaultAnswerDelay + 0.1);
    EXPECT_TRUE(game_.LogContains("The ad did not finish due to an error."));
    // No message is shown for a failure, only the log line, and the pop-up stays as it was.
    EXPECT_EQ(Open(), Names{"OutOfHeartsScreen"});
    EXPECT_EQ(Saved(keys::kHearts), 0);
}

TEST_F(VideoTest, AButtonIsUsableOnlyWhileAVideoIsReady) {
    video_->SetAvailable(false);
    OpenOutOfHearts();
    EXPECT_FALSE(ButtonAt(kHeartsButton)->interactable());
    video_->SetAvailable(true);
    // The pop-up is not reopened in between, so the button has to follow the service's news while
    // it is on screen.
    WaitForTheNextVideo();
    EXPECT_TRUE(ButtonAt(kHeartsButton)->interactable()) << "the service said a video is ready";
}

// Once paid, a button stays unusable even after its pop-up is closed and shown again.
TEST_F(VideoTest, AFinishedVideoSpendsTheButtonForTheRestOfTheScene) {
    SetHearts(0);
    OpenOutOfHearts();
    Watch(kHeartsButton, Ending::Finish);
    ui_->CloseAllPopUps();
    // Back to 0, so that a second payment could not go unnoticed.
    SetHearts(0);
    // A video must be ready here. Otherwise the button would be disabled for want of one, and the
    // check would not show that it is spent.
    WaitForTheNextVideo();

    OpenOutOfHearts();  // the same pop-up, only shown again
    EXPECT_FALSE(ButtonAt(kHeartsButton)->interactable());
    // The result is ignored on purpose of the check below: whether or not the tap lands, no video
    // may start.
    game_.Tap(kHeartsButton);
    ButtonAt(kHeartsButton)->Click();  // even a click that reaches it does nothing
    game_.StepSeconds(1.0);
    EXPECT_FALSE(video_->IsShowing());
    EXPECT_EQ(Saved(keys::kHearts), 0);
}

// The scene is replaced while the video runs, so the button that asked is destroyed before the
// result comes. The result must then pay nothing and open no message.
TEST_F(VideoTest, AButtonGoneWithItsSceneIsNeverCalledBack) {
    SetHearts(0);
    OpenOutOfHearts();
    ASSERT_TRUE(game_.Tap(kHeartsButton));
    ASSERT_TRUE(video_->IsShowing());
    game_.engine().LoadScene("Worldmap");
    // Runs just past the video's full length, so that closing it counts as finished and not as
    // skipped. Only then does the absence of a payment mean anything.
    game_.StepSeconds(plat::RewardedVideoService::kDefaultVideoSeconds + 0.1);
    ASSERT_EQ(game_.Find(kHeartsButton), nullptr);
    // The video panel does not belong to the scene, so it is still there to be closed after the
    // button has gone.
    ASSERT_TRUE(game_.Tap("Services/VideoPanel/Panel/Close"));
    game_.StepSeconds(1.0);
    EXPECT_EQ(Saved(keys::kHearts), 0);
    EXPECT_TRUE(Open().empty());
}

// Runs the same fixture in German. The configuration comes from a static function because the base
// constructor needs it first.
class GermanVideoTest : public VideoTest {
protected:
    GermanVideoTest() : VideoTest(German()) {}
    static harness::HarnessConfig German() {
        harness::HarnessConfig config;
        config.language = "German";
        return config;
    }
};

TEST_F(GermanVideoTest, TheMessagesAreGerman) {
    SetHearts(0);
    OpenOutOfHearts();
    // The skip comes before the finished video, because finishing spends the hearts button and no
    // skip could follow on it.
    Watch(kHeartsButton, Ending::Skip);
    EXPECT_EQ(Text(std::string(kInfo) + "Title"), "Fehler");
    EXPECT_EQ(Text(std::string(kInfo) + "Content"),
              "Du hast die Werbung frühzeitig übersprungen. Du musst sie bis zum Ende ansehen um die Belohnung zu "
              "erhalten.");
    // Closes only the message. The out-of-hearts pop-up beneath it stays open, so its button can
    // be used again without reopening it.
    ui_->ClosePopUp();
    WaitForTheNextVideo();
    Watch(kHeartsButton, Ending::Finish);
    EXPECT_EQ(Text(std::string(kInfo) + "Title"), "Erfolg");
    EXPECT_EQ(Text(std::string(kInfo) + "Content"), "Gratuliere! Deine Herzen wurden aufgefüllt.");

    ui_->CloseAllPopUps();
    WaitForTheNextVideo();
    OpenChest();
    const int coins = Saved(keys::kCoins);
    Watch(kCoinsButton, Ending::Finish);
    // The amount is taken from the change in saved coins, since it differs from one payment to the
    // next.
    EXPECT_EQ(Text(std::string(kInfo) + "Content"),
              "Gratuliere! Du hast " + std::to_string(Saved(keys::kCoins) - coins) + " Durero-Devur erhalten.");
}

}  // namespace
}  // namespace game::testing
