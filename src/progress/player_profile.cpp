#include "progress/player_profile.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "progress/badges.h"
#include "progress/resource_display.h"
#include "progress/saved_keys.h"

namespace game {
namespace {

constexpr int kCoinsBadge = 9;    // for more than 100 coins gained in all
constexpr int kStarsBadge = 10;   // for more than 195 stars
constexpr int kCoinsBadgeAbove = 100;
constexpr int kStarsBadgeAbove = 195;

void UnlockBadge(int badgeId) {
    if (Badges* badges = Badges::Provider()) badges->UnlockBadge(badgeId);
}

}  // namespace

int64_t PlayerProfile::NowTicks() const { return plat::Engine::Get().clock().UtcTicks(); }

void PlayerProfile::StartHeartRefill(int seconds) { StartRoutine(HeartRefill(seconds)); }

void PlayerProfile::AddHearts(int i) {
    plat::PrefsStore& store = plat::Prefs();
    ResourceDisplay* display = ResourceDisplay::Provider();
    int hearts = store.GetInt(keys::kHearts);
    if (hearts + i < maxHearts_) {
        store.SetInt(keys::kHearts, hearts + i);
        if (!heartsRefilling_) StartHeartRefill(heartsFillRate);
    } else {
        // Hearts filled from elsewhere (a purchase, a video) leave the saved start of the period in
        // place: the resume check finds the hearts full and ignores it. When the countdown itself
        // fills them, it deletes the key right after this.
        store.SetInt(keys::kHearts, maxHearts_);
        StopAllRoutines();
        if (display) display->SetHeartsTimerMax();
        heartsRefilling_ = false;
    }
    if (display) display->RefreshHeartsUI();
}

void PlayerProfile::RemoveHearts(int i) {
    plat::PrefsStore& store = plat::Prefs();
    store.SetInt(keys::kHearts, std::max(store.GetInt(keys::kHearts) - i, 0));
    if (ResourceDisplay* display = ResourceDisplay::Provider()) display->RefreshHeartsUI();
    if (!heartsRefilling_) StartHeartRefill(heartsFillRate);
}

plat::Routine PlayerProfile::HeartRefill(int seconds) {
    if (ResourceDisplay* display = ResourceDisplay::Provider()) display->RefreshHeartsTimer(seconds);
    heartsRefilling_ = true;
    // The instant at which a full period ending `seconds` from now began.
    keys::WriteHeartTimestamp(plat::Prefs(),
                              NowTicks() + static_cast<int64_t>(seconds - heartsFillRate) * plat::kTicksPerSecond);
    secondsTillHeartsRefill = seconds;
    while (secondsTillHeartsRefill >= 1) {
        --secondsTillHeartsRefill;
        if (ResourceDisplay* display = ResourceDisplay::Provider()) display->RefreshHeartsTimer(secondsTillHeartsRefill);
        co_await plat::WaitForRealSeconds(1.0f);
    }
    AddHearts(1);  // heartsRefilling_ is still set: this starts no second countdown
    plat::Prefs().DeleteKey(keys::kTimeStampForHeart);
    heartsRefilling_ = false;
    if (plat::Prefs().GetInt(keys::kHearts) < maxHearts_) StartHeartRefill(heartsFillRate);
}

void PlayerProfile::RefreshHeartsTimer() {
    ResourceDisplay* display = ResourceDisplay::Provider();
    if (!display) return;
    if (heartsRefilling_) {
        display->RefreshHeartsTimer(secondsTillHeartsRefill);
    } else if (plat::Prefs().GetInt(keys::kHearts) >= maxHearts_) {
        display->SetHeartsTimerMax();
    }
}

void PlayerProfile::StopHeartRefill() {
    StopAllRoutines();
    heartsRefilling_ = false;
}

void PlayerProfile::CheckIfTimeStampWasReached() {
    plat::PrefsStore& store = plat::Prefs();
    if (!store.HasKey(keys::kHearts)) return;  // no player yet
    const int hearts = store.GetInt(keys::kHearts);
    std::optional<int64_t> periodStart = keys::ReadHeartTimestamp(store);
    if (!periodStart) {
        plat::Log::Write("No Timestamp for Hearts set");
        if (hearts < maxHearts_) {
            StopAllRoutines();
            StartHeartRefill(heartsFillRate);
        }
        return;
    }
    // A clock set back gives a negative time away: it counts as none, so the countdown is never
    // longer than one period.
    const double elapsed = std::max(0.0, plat::SecondsBetween(*periodStart, NowTicks()));
    const int periods = static_cast<int>(elapsed / heartsFillRate);
    if (hearts + periods < maxHearts_) {
        StopAllRoutines();
        StartHeartRefill(static_cast<int>(heartsFillRate - (elapsed - static_cast<double>(periods) * heartsFillRate)));
    }
    if (periods > 0) AddHearts(periods);
}

void PlayerProfile::AddStars(int i) {
    plat::PrefsStore& store = plat::Prefs();
    store.SetInt(keys::kStars, store.GetInt(keys::kStars) + i);
    if (store.GetInt(keys::kStars) > kStarsBadgeAbove) UnlockBadge(kStarsBadge);
}

void PlayerProfile::AddCoins(int i) {
    plat::PrefsStore& store = plat::Prefs();
    store.SetInt(keys::kTotalCoins, store.GetInt(keys::kTotalCoins) + i);
    if (store.GetInt(keys::kTotalCoins) > kCoinsBadgeAbove) UnlockBadge(kCoinsBadge);
    store.SetInt(keys::kCoins, store.GetInt(keys::kCoins) + i);
    if (ResourceDisplay* display = ResourceDisplay::Provider()) display->RefreshCoinsUI(i);
}

void PlayerProfile::ChangePlayerName(const std::string& s) { plat::Prefs().SetString(keys::kPlayerName, s); }

}  // namespace game
