// Badges: an unlock saves the badge once and announces it with the win sound; badges unlocked at
// one moment are each announced in turn, the game running again after the last; badge 8 follows
// badge 7's announcement, also across a run that ended before it; unknown numbers change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "audio/audio_manager.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "profile/badge_fixture.h"

namespace game::testing {
namespace {

TEST_F(BadgeTest, AnUnlockIsSavedAndAnnouncedWithTheWinSoundOnceOnly) {
    AudioManager* audio = AudioManager::Instance();
    plat::Log::ClearCaptured();
    manager_->UnlockBadge(3);
    EXPECT_TRUE(game_.LogContains("UNLOCKING: 3"));
    EXPECT_EQ(Saved(3), 1);
    EXPECT_TRUE(manager_->GetBadgeStatus(BadgeNumber(3)));
    EXPECT_TRUE(audio->win.IsPlaying());
    EXPECT_TRUE(audio->musicPaused());  // the music holds back for the sound
    EXPECT_EQ(Open(), std::vector<std::string>{"BadgeScreen"});
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(Banner(), "Achievement");
    EXPECT_EQ(Title(), BadgeNumber(3).badgeName);
    EXPECT_EQ(Content(), BadgeNumber(3).description);
    EXPECT_EQ(Icon(), BadgeNumber(3).badgeIcon);
    EXPECT_FALSE(Filtered());
    TapOk();
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(timeScale(), 1.0f);

    audio->win.Stop();
    plat::Log::ClearCaptured();
    manager_->UnlockBadge(3);
    EXPECT_EQ(game_.LogLines(), (std::vector<std::string>{"UNLOCKING: 3", "Badge Number 3 has already been unlocked"}));
    EXPECT_FALSE(audio->win.IsPlaying());
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(Saved(3), 1);
}

TEST_F(BadgeTest, OnlyASavedOneUnlocksAndAnyOtherValueIsRewrittenByTheUnlock) {
    game_.store().SetInt(keys::Badge(4), 1);
    game_.store().SetInt(keys::Badge(5), 2);
    manager_->CheckBadgesInitialState();
    EXPECT_TRUE(manager_->GetBadgeStatus(BadgeNumber(4)));
    EXPECT_FALSE(manager_->GetBadgeStatus(BadgeNumber(5)));
    EXPECT_FALSE(manager_->GetBadgeStatus(BadgeNumber(6)));
    manager_->UnlockBadge(5);
    EXPECT_EQ(Saved(5), 1);
    EXPECT_TRUE(BadgeShown());
}

TEST_F(BadgeTest, ANumberWithoutABadgeIsLoggedAndChangesNothing) {
    for (int id : {-1, 16, 1000}) {
        SCOPED_TRACE(id);
        plat::Log::ClearCaptured();
        manager_->UnlockBadge(id);
        EXPECT_EQ(game_.LogLines(), (std::vector<std::string>{"UNLOCKING: " + std::to_string(id),
                                                               "Badge Number " + std::to_string(id) + " does not exist"}));
        EXPECT_FALSE(game_.store().HasKey(keys::Badge(id)));
        EXPECT_TRUE(Open().empty());
        EXPECT_EQ(timeScale(), 1.0f);
    }
}

TEST_F(BadgeTest, BadgesUnlockedAtOneMomentAreAnnouncedInTurnAndTheGameRunsAfterTheLast) {
    // The dialogue that pays 200 coins: the coin total's badge, then the dialogue's own.
    manager_->UnlockBadge(9);
    manager_->UnlockBadge(12);
    EXPECT_EQ(Saved(9), 1);
    EXPECT_EQ(Saved(12), 1);
    EXPECT_EQ(Title(), BadgeNumber(9).badgeName);
    EXPECT_EQ(Open(), std::vector<std::string>{"BadgeScreen"});
    TapOk();
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Title(), BadgeNumber(12).badgeName);
    EXPECT_EQ(timeScale(), 0.0f);
    TapOk();
    EXPECT_FALSE(BadgeShown());
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(BadgeTest, ClosingBadge7sAnnouncementEarnsBadge8Once) {
    ui_->OpenInfoScreen("Info", "", ui_->infoSymbol, false);  // something under them keeps the game paused
    manager_->UnlockBadge(7);
    manager_->UnlockBadge(9);
    EXPECT_EQ(Title(), BadgeNumber(7).badgeName);
    EXPECT_FALSE(game_.store().HasKey(keys::Badge(8)));
    TapOk();
    EXPECT_EQ(Title(), BadgeNumber(8).badgeName);  // straight after badge 7, before the one waiting
    EXPECT_EQ(Saved(8), 1);
    TapOk();
    EXPECT_EQ(Title(), BadgeNumber(9).badgeName);
    plat::Log::ClearCaptured();
    TapOk();
    EXPECT_FALSE(game_.LogContains("UNLOCKING: 8"));  // only badge 7's close asks for it
    EXPECT_EQ(Open(), std::vector<std::string>{"InfoScreen"});
    EXPECT_EQ(timeScale(), 0.0f);
    ui_->ClosePopUp();
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(BadgeTest, WithBadge8UnlockedAlreadyClosingBadge7sAnnouncementOnlyClosesIt) {
    game_.store().SetInt(keys::Badge(8), 1);
    manager_->CheckBadgesInitialState();
    manager_->UnlockBadge(7);
    TapOk();
    EXPECT_FALSE(BadgeShown());
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(BadgeTest, AProgressResetLocksEveryBadge) {
    manager_->UnlockBadge(0);
    manager_->UnlockBadge(15);
    GameManager::Instance()->ResetGameProgress();
    game_.Step(2);
    for (int id = 0; id < BadgeList::kBadgesUnlocked; ++id) {
        EXPECT_FALSE(manager_->GetBadgeStatus(BadgeNumber(id))) << id;
    }
    EXPECT_FALSE(BadgeShown());  // the reset's new scene holds no announcement of the old progress
}

// A run that ended while badge 7's announcement was up (the app killed, or every pop-up closed at
// once) saved badge 7 only.
TEST(BadgeStartTest, ASavedBadge7WithoutBadge8EarnsBadge8AtTheNextStart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("catnip-badge-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    plat::PrefsStore((dir / plat::PrefsStore::kFileName).string()).SetInt(keys::Badge(7), 1);
    {
        harness::HarnessConfig config;
        config.dataDir = dir.string() + "/";
        harness::GameHarness game(config);
        ASSERT_TRUE(game.started()) << game.error();
        game.Step(2);
        EXPECT_EQ(game.store().GetInt(keys::Badge(8)), 1);
        plat::ViewObject* title = game.Find("MainUI/BadgeScreen/Panel/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<plat::TextLabel>()->text(), "Home at Last");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
