// Hearts, their real-time refill countdown and its catch-up after the app was away, coins and
// stars, as the player sees them on the board's heads-up display.
#include "progress/player_profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "progress/profile_fixture.h"
#include "ui/ui_manager.h"

namespace game::testing {
namespace {

TEST_F(ProfileTest, SpendingAHeartFromFullStartsOnePeriodAndTheLabelReads5959AtOnce) {
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(1);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(Slots(), "11110");
    EXPECT_EQ(Timer(), "59:59");
    EXPECT_TRUE(profile_->heartsRefilling());
    // The period began now.
    EXPECT_EQ(keys::ReadHeartTimestamp(store()), now());
}

TEST_F(ProfileTest, TheCountdownTicksInRealTimeAddsAHeartPerPeriodAndEndsAtMax) {
    profile_->heartsFillRate = 3;
    store().SetInt(keys::kHearts, 5);
    game_.engine().SetTimeScale(0.0f);  // an open pop-up does not stop it
    profile_->RemoveHearts(2);
    EXPECT_EQ(Timer(), "00:02");
    game_.StepSeconds(1.0);
    EXPECT_EQ(Timer(), "00:01");
    game_.StepSeconds(2.0);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(Slots(), "11110");
    EXPECT_TRUE(profile_->heartsRefilling());  // the next period
    game_.StepSeconds(3.0);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Timer(), "Max");
    EXPECT_FALSE(profile_->heartsRefilling());
    EXPECT_FALSE(store().HasKey(keys::kTimeStampForHeart));
}

// In the main menu, which shows no countdown and is otherwise still.
class ProfileInTheMenuTest : public ProfileTest {
protected:
    ProfileInTheMenuTest() : ProfileTest(harness::HarnessConfig{}) {}
};

TEST_F(ProfileInTheMenuTest, TheCountdownWakesTheGameOnceASecondAndLetsItSleepBetween) {
    const int still = game_.RunLikeHost(30.0);  // the menu's own life
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(1);
    const int counting = game_.RunLikeHost(30.0);
    EXPECT_EQ(profile_->secondsTillHeartsRefill, 3599 - 30);
    EXPECT_LE(counting - still, 31);
}

TEST_F(ProfileTest, HeartsAddedDuringTheCountdownStartNoSecondOneAndReachingMaxStopsIt) {
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(3);
    game_.StepSeconds(10.0);
    profile_->AddHearts(1);
    game_.StepSeconds(5.0);
    EXPECT_EQ(profile_->secondsTillHeartsRefill, 3599 - 15);  // one countdown, not two
    profile_->AddHearts(5);
    EXPECT_EQ(hearts(), 5);
    EXPECT_EQ(Timer(), "Max");
    EXPECT_FALSE(profile_->heartsRefilling());
    game_.StepSeconds(3.0);
    EXPECT_EQ(Timer(), "Max");
    EXPECT_TRUE(store().HasKey(keys::kTimeStampForHeart));  // stale, and ignored at full hearts
}

TEST_F(ProfileTest, ANewScenesDisplayShowsTheRunningCountdownOrMaxAtOnce) {
    store().SetInt(keys::kHearts, 5);
    game_.engine().LoadScene("Game");
    game_.Step();
    EXPECT_EQ(Slots(), "11111");
    EXPECT_EQ(Timer(), "Max");
    profile_->RemoveHearts(1);
    game_.StepSeconds(2.0);
    game_.engine().LoadScene("Game");
    game_.Step();
    EXPECT_EQ(Timer(), "59:57");
}

TEST_F(ProfileTest, HeartsStayBetweenNoneAndTheMaximum) {
    store().SetInt(keys::kHearts, 0);
    profile_->RemoveHearts(1);
    EXPECT_EQ(hearts(), 0);
    EXPECT_EQ(Slots(), "00000");
    profile_->AddHearts(9);
    EXPECT_EQ(hearts(), 5);
}

TEST_F(ProfileTest, TheTimerLabelShowsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        int seconds;
        const char* shown;
    };
    UIManager* ui = UIManager::Instance();
    for (Case c : {Case{3599, "59:59"}, Case{3600, "60:00"}, Case{65, "01:05"}, Case{0, "00:00"}, Case{7200, "120:00"}}) {
        ui->RefreshHeartsTimer(c.seconds);
        EXPECT_EQ(Timer(), c.shown) << c.seconds;
    }
}

// ---------------------------------------------------------------- the resume check

TEST_F(ProfileTest, AResumeAfterTwoAndAHalfPeriodsWithTwoHeartsGivesFourAndTheHalfPeriodLeft) {
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(3);  // 2 hearts, a period begins now
    // Half a second short, so that the frames' own time does not round the countdown down.
    AwayFor(2.5 * 3600 - 0.5);
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(Slots(), "11110");
    EXPECT_TRUE(profile_->heartsRefilling());
    EXPECT_EQ(Timer(), "29:59");  // 1800 seconds left, the first already counted down
    // The saved start moved on by the two periods that ended.
    EXPECT_EQ(keys::ReadHeartTimestamp(store()), now() - Seconds(1800));
    game_.StepSeconds(2.0);
    EXPECT_EQ(Timer(), "29:57");
}

TEST_F(ProfileTest, TheResumeCheckCatchesUpWhateverTheAppFound) {
    struct Case {
        const char* label;
        int hearts;              // before; -1: no player yet
        double periodBeganAgo;   // seconds; below 0: after now (the clock was set back); NaN: none saved
        int heartsAfter;
        const char* timerAfter;  // "" when nothing was shown
        bool logsNoTimestamp;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"TenPeriodsFillEveryHeart", 2, 10 * 3600.0, 5, "Max", false},
        {"PartOfAPeriodIsResumedWhereItStands", 3, 600.0, 3, "49:59", false},
        {"AClockSetBackCountsAsNoTimeAway", 3, -7200.0, 3, "59:59", false},
        {"NoSavedStartWithHeartsMissingStartsAFullPeriod", 3, none, 3, "59:59", true},
        {"NoSavedStartAtFullHeartsOnlyLogs", 5, none, 5, "", true},
        {"NoPlayerYetDoesNothing", -1, none, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        profile_->StopHeartRefill();
        store().DeleteAll();
        UIManager::Instance()->refillHeartsTimer->SetText("");
        if (c.hearts >= 0) store().SetInt(keys::kHearts, c.hearts);
        if (c.periodBeganAgo == c.periodBeganAgo) keys::WriteHeartTimestamp(store(), now() - Seconds(c.periodBeganAgo));
        plat::Log::ClearCaptured();
        profile_->CheckIfTimeStampWasReached();
        EXPECT_EQ(hearts(), c.heartsAfter);
        game_.Step();
        EXPECT_EQ(Timer(), c.timerAfter);
        EXPECT_EQ(game_.LogContains("No Timestamp for Hearts set"), c.logsNoTimestamp);
    }
}

class ProfileAtLaunchTest : public ProfileTest {
protected:
    static harness::HarnessConfig Returning() {
        // A player left two and a half periods ago with 2 hearts.
        // A folder of its own, so that test runs side by side never share the saved store.
        std::string dir = (std::filesystem::temp_directory_path() / "catnip-profile-launch-XXXXXX").string();
        if (!mkdtemp(dir.data())) ADD_FAILURE() << "no temporary folder for the saved store";
        {
            plat::PrefsStore saved(dir + "/progress.db");
            saved.SetInt(keys::kHearts, 2);
            keys::WriteHeartTimestamp(saved, harness::kDefaultStartTicks - Seconds(2.5 * 3600 - 0.5));
        }
        harness::HarnessConfig config = OnTheBoard();
        config.dataDir = dir;
        return config;
    }
    ProfileAtLaunchTest() : ProfileTest(Returning()) {}
    ~ProfileAtLaunchTest() override { std::filesystem::remove_all(game_.dataDir()); }
};

TEST_F(ProfileAtLaunchTest, TheLaunchCatchesUpTheHeartsEarnedWhileTheAppWasClosed) {
    EXPECT_EQ(hearts(), 4);
    EXPECT_EQ(Slots(), "11110");
    EXPECT_TRUE(profile_->heartsRefilling());
    EXPECT_EQ(profile_->secondsTillHeartsRefill, 1799);
}

// ---------------------------------------------------------------- coins and stars

TEST_F(ProfileTest, ACoinChangeShowsOnTheLabelThenTheTotalTwoSecondsAfterTheLastChange) {
    store().SetInt(keys::kCoins, 100);
    store().SetInt(keys::kTotalCoins, 100);
    game_.engine().SetTimeScale(0.0f);  // the label returns in real time
    profile_->AddCoins(-30);
    EXPECT_EQ(Coins(), "- 30");
    EXPECT_EQ(store().GetInt(keys::kCoins), 70);
    EXPECT_EQ(store().GetInt(keys::kTotalCoins), 70);  // spending lowers the running sum as well
    game_.StepSeconds(1.5);
    profile_->AddCoins(5);
    EXPECT_EQ(Coins(), "+ 5");
    game_.StepSeconds(1.5);
    EXPECT_EQ(Coins(), "+ 5");  // the first change's return was called off
    game_.StepSeconds(0.6);
    EXPECT_EQ(Coins(), "75");
    profile_->AddCoins(0);
    EXPECT_EQ(Coins(), "- 0");
}

TEST_F(ProfileTest, TheResourceBadgesAreAskedForAboveTheirThresholds) {
    struct Case {
        const char* label;
        std::function<void(PlayerProfile&)> act;
        const char* asked;  // the badge manager's line, if asked
    };
    const Case cases[] = {
        {"CoinsUpTo100", [](PlayerProfile& p) { p.AddCoins(100); }, nullptr},
        {"CoinsAbove100", [](PlayerProfile& p) { p.AddCoins(101); }, "UNLOCKING: 9"},
        {"StarsUpTo195", [](PlayerProfile& p) { p.AddStars(195); }, nullptr},
        {"StarsAbove195", [](PlayerProfile& p) { p.AddStars(196); }, "UNLOCKING: 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store().DeleteAll();
        plat::Log::ClearCaptured();
        c.act(*profile_);
        if (c.asked) {
            EXPECT_TRUE(game_.LogContains(c.asked));
        } else {
            EXPECT_FALSE(game_.LogContains("UNLOCKING: 9") || game_.LogContains("UNLOCKING: 10"));
        }
    }
}

// ---------------------------------------------------------------- faults mended

TEST_F(ProfileTest, AProgressResetDuringACountdownStopsItSoTheFreshStoreGetsNoHeart) {
    profile_->heartsFillRate = 3;
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(1);
    GameManager::Instance()->ResetGameProgress();
    game_.StepSeconds(5.0);
    EXPECT_EQ(game_.engine().activeSceneName(), "MainMenu");
    EXPECT_FALSE(store().HasKey(keys::kHearts));  // the next start is a first start
    EXPECT_FALSE(store().HasKey(keys::kTimeStampForHeart));
    EXPECT_FALSE(profile_->heartsRefilling());
}

TEST_F(ProfileTest, AHeartOrACoinTotalArrivingAfterASceneChangeLandsOnTheNewScenesDisplay) {
    profile_->heartsFillRate = 3;
    store().SetInt(keys::kHearts, 5);
    profile_->RemoveHearts(2);
    profile_->AddCoins(7);
    game_.engine().LoadScene("MainMenu");  // no display there: the old one is gone
    game_.StepSeconds(3.5);                // a heart and the coin total arrive meanwhile
    EXPECT_EQ(hearts(), 4);
    game_.engine().LoadScene("Game");
    game_.Step(2);
    EXPECT_EQ(Slots(), "11110");
    EXPECT_EQ(Coins(), "7");
    EXPECT_EQ(Timer(), "00:02");
}

}  // namespace
}  // namespace game::testing
