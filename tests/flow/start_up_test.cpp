// What the game manager does when it is created, and again when the app goes to the background: the
// chapters' first values (and saved ones that are no chapter put right), the day check on the local
// date, the video service initialised once per run, and a second manager from a reloaded main menu
// that repeats everything but the service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow_fixture.h"
#include "platform/services/local_notifications.h"
#include "platform/services/rewarded_video.h"
#include "platform/time/clock.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "records/game_content.h"

namespace game::testing {
namespace {

using harness::kDefaultStartTicks;  // 10:00 UTC, 11:00 at the harness's local time (UTC + 1)

constexpr int64_t kHour = 3600 * plat::kTicksPerSecond;

// ---------------------------------------------------------------- the day check

struct Day {
    const char* label;
    int64_t utcTicks;
    const char* lastStart;  // saved after the start
    int playedDays;
    bool newDay;  // the chest counters of the day before are emptied
};

TEST(DayCheck, AStartOnANewLocalDayEmptiesTheChestCountersAndCountsADay) {
    SavedProgress progress;
    const Day days[] = {
        {"the very first start: no day before it", kDefaultStartTicks, "15/06/2026", 0, false},
        {"later that day, 23:30 local", kDefaultStartTicks + 12 * kHour + kHour / 2, "15/06/2026", 0, false},
        {"an hour on, 00:30 local: a new day though still the 15th in UTC", kDefaultStartTicks + 13 * kHour + kHour / 2,
         "16/06/2026", 1, true},
        {"the same new day again", kDefaultStartTicks + 20 * kHour, "16/06/2026", 1, false},
        {"three days later", kDefaultStartTicks + 72 * kHour, "18/06/2026", 2, true},
    };
    for (const Day& day : days) {
        SCOPED_TRACE(day.label);
        progress.Seed([](plat::PrefsStore& store) {
            store.SetInt(keys::kChestLevelCount, 4);
            store.SetInt(keys::kChestsCollectedToday, 2);
        });
        auto game = progress.Start(day.utcTicks);
        plat::PrefsStore& store = game->store();
        EXPECT_EQ(store.GetString(keys::kLastStart), day.lastStart);
        EXPECT_EQ(store.GetInt(keys::kPlayedDays), day.playedDays);
        EXPECT_EQ(store.GetInt(keys::kChestLevelCount), day.newDay ? 0 : 4);
        EXPECT_EQ(store.GetInt(keys::kChestsCollectedToday), day.newDay ? 0 : 2);
    }
}

TEST(DayCheck, GoingToTheBackgroundSchedulesTheReminderAndNoticesANewDay) {
    SavedProgress progress;
    auto game = progress.Start();
    plat::PrefsStore& store = game->store();
    plat::LocalNotifications& notifications = plat::LocalNotifications::Get();
    for (int day = 1; day <= 2; ++day) {
        SCOPED_TRACE(day);
        store.SetInt(keys::kChestLevelCount, 3);
        game->clock().SetUtcTicks(kDefaultStartTicks + day * 24 * kHour);
        game->PauseApp();
        EXPECT_EQ(store.GetString(keys::kLastStart), day == 1 ? "16/06/2026" : "17/06/2026");
        EXPECT_EQ(store.GetInt(keys::kPlayedDays), day);
        EXPECT_EQ(store.GetInt(keys::kChestLevelCount), 0);
        // The reminder of this pause alone waits.
        ASSERT_EQ(notifications.Scheduled().size(), 1u);
        EXPECT_EQ(notifications.Scheduled()[0], store.GetInt(keys::kGameTimeNotifications));
        // Coming back counts no day.
        game->ResumeApp();
        EXPECT_EQ(store.GetInt(keys::kPlayedDays), day);
    }

    // Coming back, the heart countdown catches up.
    store.SetInt(keys::kHearts, 2);
    game->PauseApp();
    game->ResumeApp();
    EXPECT_TRUE(game->LogContains("No Timestamp for Hearts set"));
    EXPECT_TRUE(PlayerProfile::Instance()->heartsRefilling());
}

// ---------------------------------------------------------------- the chapters' first values

TEST(ChapterPrefs, ASavedChapterThatIsNoneOfTheMapsIsPutRightAndLogged) {
    struct Case {
        int chapter, unlocked;  // as saved; 0 is not saved
        int chapterAfter, unlockedAfter;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0, 0, 1, 1, {}},
        {10, 8, 10, 8, {}},
        {9, 3, 9, 3, {}},
        {11, 9, 1, 8,
         {"Saved Chapter 11 is not a chapter from 1 to 10: 1 instead",
          "Saved UnlockedChapter 9 is not a chapter from 1 to 8: 8 instead"}},
        {-2, -1, 1, 1,
         {"Saved Chapter -2 is not a chapter from 1 to 10: 1 instead",
          "Saved UnlockedChapter -1 is not a chapter from 1 to 8: 1 instead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + ", " + std::to_string(c.unlocked));
        SavedProgress progress;
        progress.Seed([&](plat::PrefsStore& store) {
            if (c.chapter) store.SetInt(keys::kChapter, c.chapter);
            if (c.unlocked) store.SetInt(keys::kUnlockedChapter, c.unlocked);
        });
        auto game = progress.Start();
        EXPECT_EQ(game->store().GetInt(keys::kChapter), c.chapterAfter);
        EXPECT_EQ(game->store().GetInt(keys::kUnlockedChapter), c.unlockedAfter);
        std::vector<std::string> logged;
        for (const std::string& line : game->LogLines()) {
            if (line.find("is not a chapter") != std::string::npos) logged.push_back(line);
        }
        EXPECT_EQ(logged, c.log);
    }
}

// ---------------------------------------------------------------- the video service and the second manager

TEST(GameManagerStartUp, TheVideoServiceIsInitialisedOnceAndAMenuLoadedAgainRepeatsOnlyTheOtherSteps) {
    SavedProgress progress;
    auto game = progress.Start();
    plat::RewardedVideoService& video = plat::RewardedVideoService::Get();
    const std::string initialize = "Initialize " + Content().game.gameId + (Content().game.testMode ? " test" : "");
    EXPECT_EQ(std::count(video.calls().begin(), video.calls().end(), initialize), 1);
    GameManager* manager = GameManager::Instance();
    EXPECT_FALSE(manager->IsAdvertisementReady());
    game->StepSeconds(plat::RewardedVideoService::kDefaultLoadSeconds + 0.1);
    EXPECT_TRUE(manager->IsAdvertisementReady());

    // The menu's own manager comes again with the menu, on a later day, after the chapters were lost.
    game->store().DeleteKey(keys::kChapter);
    game->store().DeleteKey(keys::kLanguage);
    game->clock().SetUtcTicks(kDefaultStartTicks + 24 * kHour);
    ASSERT_TRUE(game->engine().LoadScene("MainMenu"));
    game->Step(2);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(std::count(video.calls().begin(), video.calls().end(), initialize), 1) << "not loading again";
    EXPECT_TRUE(manager->IsAdvertisementReady());
    EXPECT_EQ(game->store().GetInt(keys::kChapter), 1);
    EXPECT_TRUE(game->store().HasKey(keys::kLanguage));
    EXPECT_EQ(game->store().GetInt(keys::kPlayedDays), 1);
}

}  // namespace
}  // namespace game::testing
