#pragma once
// Every key the game keeps in the preferences store, and how the composed keys and the encoded
// values are formed. Nothing here caches a value: every read goes to the store.
#include <cstdint>
#include <optional>
#include <string>

namespace plat {
class Clock;
class PrefsStore;
}  // namespace plat

namespace game::keys {

// Player resources.
inline constexpr const char* kHearts = "Hearts";                        // int; presence: a player exists
inline constexpr const char* kTimeStampForHeart = "TimeStampForHeart";  // text; presence: a refill runs
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kStars = "Stars";
inline constexpr const char* kPlayerName = "PlayerName";
inline constexpr const char* kProfileImage = "ProfileImage";

// World progress.
inline constexpr const char* kChapter = "Chapter";
inline constexpr const char* kUnlockedChapter = "UnlockedChapter";
inline constexpr const char* kLastCompletedLevel = "LastCompletedLevel";
inline constexpr const char* kTutorialCompleted = "TutorialCompleted";  // presence: tutorial shown

// Daily counters.
inline constexpr const char* kLastStart = "LastStart";  // text "dd/MM/yyyy"; presence: not the first start
inline constexpr const char* kPlayedDays = "PlayedDays";
inline constexpr const char* kChestLevelCount = "ChestLevelCount";
inline constexpr const char* kChestsCollectedToday = "ChestsCollectedToday";

// Story, settings and services.
inline constexpr const char* kLastShownDialogue = "LastShownDialogue";  // presence: a dialogue was shown
inline constexpr const char* kRandomDialogueCount = "RandomDialogueCount";
inline constexpr const char* kGPSConsent = "GPSConsent";                // presence: the player was asked
inline constexpr const char* kLanguage = "Language";                    // presence: not the first start
inline constexpr const char* kMusicVolume = "MusicVolume";              // float; presence: a volume was set
inline constexpr const char* kGameTimeNotifications = "GameTimeNotifications";
inline constexpr const char* kHeartsRefillNotifications = "HeartsRefillNotifications";
// int: the "LastCompletedLevel" at which the store last handed out a review; presence: a review was asked for
inline constexpr const char* kReviewRequestedLevel = "ReviewRequestedLevel";

// Whether a key is one of the fixed keys above (an authored key must never be one).
bool IsFixedKey(const std::string& key);

// Composed keys.
std::string LevelBestScore(const std::string& levelId);  // "1-1"
std::string LevelStars(const std::string& levelId);      // "1-1-Stars"
std::string LevelUnlocked(const std::string& levelId);   // "1-1-Unlocked"
std::string Badge(int badgeNumber);                      // "Badge9"
std::string ProfileIcon(const std::string& itemName);    // "ProfileIconRoz"
std::string ChapterItem(const std::string& itemName);    // the item name itself

// "TimeStampForHeart": the instant a refill period began, as the 64-bit binary form of a local
// time written in decimal.
void WriteHeartTimestamp(plat::PrefsStore& store, int64_t utcTicks);
// The instant (UTC ticks) when the key is present and well formed; none when it is absent. A
// value that is not a binary instant is reported in the log and read as absent.
std::optional<int64_t> ReadHeartTimestamp(const plat::PrefsStore& store);

// "LastStart": today's local date as "dd/MM/yyyy".
std::string TodayText(plat::Clock& clock);

// The store's half of a progress reset: every key goes, then "Chapter" = 1 and
// "UnlockedChapter" = 1.
void ResetStoredProgress(plat::PrefsStore& store);

}  // namespace game::keys
