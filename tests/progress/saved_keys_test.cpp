/*
 * Checks the spelling of the saved keys and the helpers that read, write and reset values under
 * them. The store tests work on a real PrefsStore file in a temporary directory made anew for each
 * test, so nothing written by one is seen by the next. Typed values go in and come out through the
 * store itself, while the heart time, today's date and the reset go through functions of the keys
 * namespace. The date test sets its own clock, so its result does not depend on the machine.
 */
#include "progress/saved_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace {

using namespace game;

class SavedKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at once apart, and the test's name does the same
        // for tests within one run.
        dir_ = std::filesystem::temp_directory_path() / ("catnip-keys-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its directory behind and process ids come round again; old keys
        // would break the checks that a key is absent.
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<plat::PrefsStore>((dir_ / "progress.db").string());
    }
    void TearDown() override {
        // The store is destroyed while its directory still exists, and only then is the directory
        // deleted.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::unique_ptr<plat::PrefsStore> store_;
};

TEST_F(SavedKeys, ComposedKeysAreFormedExactly) {
    struct Case {
        std::string key, expected;
    };
    const Case cases[] = {
        {keys::LevelBestScore("1-1"), "1-1"},        {keys::LevelStars("2-3"), "2-3-Stars"},
        {keys::LevelUnlocked("10-8"), "10-8-Unlocked"}, {keys::Badge(9), "Badge9"},
        {keys::Badge(0), "Badge0"},                  {keys::Badge(15), "Badge15"},
        {keys::ProfileIcon("Roz"), "ProfileIconRoz"}, {keys::ChapterItem("SecretChapterHills"), "SecretChapterHills"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(SavedKeys, AnEmptyStoreReadsZeroAndEmptyAndHasNoPresenceKeys) {
    for (const char* key : {keys::kHearts, keys::kCoins, keys::kTotalCoins, keys::kStars, keys::kProfileImage,
                            keys::kChapter, keys::kUnlockedChapter, keys::kLastCompletedLevel, keys::kPlayedDays,
                            keys::kChestLevelCount, keys::kChestsCollectedToday, keys::kRandomDialogueCount,
                            keys::kGameTimeNotifications, keys::kHeartsRefillNotifications}) {
        EXPECT_EQ(store_->GetInt(key), 0) << key;
    }
    for (const char* key : {keys::kPlayerName, keys::kLastStart, keys::kLanguage, keys::kTimeStampForHeart}) {
        EXPECT_EQ(store_->GetString(key), "") << key;
    }
    // A read gives 0 or "" for an absent key, which a stored 0 or "" would give too, so absence
    // needs HasKey to prove it.
    for (const char* key : {keys::kHearts, keys::kTimeStampForHeart, keys::kTutorialCompleted, keys::kLastStart,
                            keys::kLastShownDialogue, keys::kGPSConsent, keys::kLanguage, keys::kMusicVolume,
                            keys::kReviewRequestedLevel}) {
        EXPECT_FALSE(store_->HasKey(key)) << key;
    }
    EXPECT_EQ(store_->GetFloat(keys::kMusicVolume), 0.0f);
    EXPECT_FALSE(keys::ReadHeartTimestamp(*store_).has_value());
    // "1-1" is playable without its unlock key: the key itself is simply absent.
    EXPECT_FALSE(store_->HasKey(keys::LevelUnlocked("1-1")));
}

TEST_F(SavedKeys, TheHeartTimestampIsANegativeBinaryInstantThatReadsBackTheSameInstant) {
    // The uneven last argument, 1234567, makes any rounding in the round trip show up.
    auto ticks = *plat::UtcTicksFromCivil(2026, 12, 22, 21, 15, 30, 1234567);
    keys::WriteHeartTimestamp(*store_, ticks);
    std::string text = store_->GetString(keys::kTimeStampForHeart);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');  // the top bit marks a local time
    int64_t binary = 0;
    ASSERT_TRUE(plat::TextToBinary(text, &binary));
    // The shift leaves just the top two bits, and 2 is binary 10. The cast to unsigned matters:
    // shifting the negative value itself would copy the sign bit down and give -2.
    EXPECT_EQ(static_cast<uint64_t>(binary) >> 62, 2u);  // top bit set, bit 62 clear
    EXPECT_EQ(keys::ReadHeartTimestamp(*store_), ticks);
}

TEST_F(SavedKeys, ACorruptHeartTimestampIsReportedAndReadAsAbsent) {
    // The captured log is shared by the process, so an earlier message must not be able to satisfy
    // the check below.
    plat::Log::ClearCaptured();
    store_->SetString(keys::kTimeStampForHeart, "yesterday");
    EXPECT_FALSE(keys::ReadHeartTimestamp(*store_).has_value());
    EXPECT_TRUE(plat::Log::Contains("The saved heart refill time 'yesterday' is not a time; the refill starts afresh"));
}

TEST_F(SavedKeys, TodayIsTheLocalDateInDayMonthYear) {
    // 23:30 UTC is already the next day one hour east.
    plat::ManualClock clock(*plat::UtcTicksFromCivil(2027, 3, 4, 23, 30), 60);
    EXPECT_EQ(keys::TodayText(clock), "05/03/2027");
    // The instant stays the same and only the offset changes, so the date going back a day comes
    // from the offset alone.
    clock.SetOffsetMinutes(0);
    EXPECT_EQ(keys::TodayText(clock), "04/03/2027");
}

TEST_F(SavedKeys, TheResetLeavesExactlyChapterAndUnlockedChapter) {
    store_->SetInt(keys::kHearts, 3);
    store_->SetString(keys::kLanguage, "German");
    store_->SetFloat(keys::kMusicVolume, 0.4f);
    store_->SetInt(keys::LevelStars("1-2"), 3);
    // This key is spelled out here instead of coming from the keys namespace, and it must be gone
    // after the reset as well.
    store_->SetInt("GamesServiceSignedIn", 1);
    store_->SetInt(keys::kReviewRequestedLevel, 12);
    keys::ResetStoredProgress(*store_);
    // Neither key was set above, so the reset writes both itself. The vectors compare in order, so
    // one key more, one less or a swap fails.
    EXPECT_EQ(store_->Keys(), (std::vector<std::string>{keys::kChapter, keys::kUnlockedChapter}));
    EXPECT_EQ(store_->GetInt(keys::kChapter), 1);
    EXPECT_EQ(store_->GetInt(keys::kUnlockedChapter), 1);
}

}  // namespace
