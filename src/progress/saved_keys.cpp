/*
 * Builds store keys from ids and numbers, converts the heart refill instant to text and back, and
 * wipes the store for a reset. Writing and reading the instant are a pair: UTC ticks go in, the
 * local binary form is kept as text, and UTC ticks come out, so a change to one needs the same
 * change in the other.
 */
#include "progress/saved_keys.h"

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace game::keys {

// The table is kept by hand: a key added to the header but not here gets false, and an authored
// key of the same name would go unnoticed.
bool IsFixedKey(const std::string& key) {
    static const char* const kFixed[] = {
        kHearts,           kTimeStampForHeart, kCoins,          kTotalCoins,        kStars,
        kPlayerName,       kProfileImage,      kChapter,        kUnlockedChapter,   kLastCompletedLevel,
        kTutorialCompleted, kLastStart,        kPlayedDays,     kChestLevelCount,   kChestsCollectedToday,
        kLastShownDialogue, kRandomDialogueCount, kGPSConsent,  kLanguage,          kMusicVolume,
        kGameTimeNotifications, kHeartsRefillNotifications, kReviewRequestedLevel};
    for (const char* fixed : kFixed) {
        if (key == fixed) return true;
    }
    return false;
}

// The bare id is the key, as in ChapterItem, so a level id equal to an item name would share one
// entry with it.
std::string LevelBestScore(const std::string& levelId) { return levelId; }
std::string LevelStars(const std::string& levelId) { return levelId + "-Stars"; }
std::string LevelUnlocked(const std::string& levelId) { return levelId + "-Unlocked"; }
std::string Badge(int badgeNumber) { return "Badge" + std::to_string(badgeNumber); }
std::string ProfileIcon(const std::string& itemName) { return "ProfileIcon" + itemName; }
std::string ChapterItem(const std::string& itemName) { return itemName; }

void WriteHeartTimestamp(plat::PrefsStore& store, int64_t utcTicks) {
    store.SetString(kTimeStampForHeart, plat::BinaryToText(plat::ToBinaryLocal(utcTicks)));
}

std::optional<int64_t> ReadHeartTimestamp(const plat::PrefsStore& store) {
    if (!store.HasKey(kTimeStampForHeart)) return std::nullopt;
    std::string text = store.GetString(kTimeStampForHeart);
    int64_t binary = 0;
    if (!plat::TextToBinary(text, &binary)) {
        plat::Log::Write("The saved heart refill time '" + text + "' is not a time; the refill starts afresh");
        return std::nullopt;
    }
    return plat::FromBinary(binary);
}

std::string TodayText(plat::Clock& clock) { return plat::FormatDate(plat::LocalDateTime::Now(clock)); }

void ResetStoredProgress(plat::PrefsStore& store) {
    // The wipe comes first, since it would delete the two values written below.
    store.DeleteAll();
    store.SetInt(kChapter, 1);
    store.SetInt(kUnlockedChapter, 1);
}

}  // namespace game::keys
