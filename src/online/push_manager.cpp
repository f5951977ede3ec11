/*
 * Schedules and cancels the game's local notifications through the platform's service, and does
 * nothing where that service doesn't exist. The identifier the service gives back is saved under
 * the channel's name, and that saved number is the link between one pause and the next. Both
 * Schedule methods therefore cancel through it first and only then ask for a new notification,
 * whose identifier overwrites the old one.
 */
#include "online/push_manager.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/services/local_notifications.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "progress/player_profile.h"
#include "ui/language.h"

namespace game {
namespace {

// Null where the platform has no notification service, so callers test the result before using it.
plat::LocalNotifications* Service() {
    return plat::LocalNotifications::Exists() ? &plat::LocalNotifications::Get() : nullptr;
}

}  // namespace

void PushManager::OnFirstRun() {
    CreateChannel(kDefaultChannel, "Default Notification category");
    CreateChannel(kGameTimeChannel, "Notifications that will remind you from time to time to open the Game");
    CreateChannel(kHeartsRefillChannel, "Notifications that will inform you that your hearts are filled up");
}

void PushManager::CreateChannel(const std::string& channelName, const std::string& description) {
    if (plat::LocalNotifications* service = Service()) {
        service->RegisterChannel({channelName, channelName, description, plat::NotificationImportance::High});
    }
}

void PushManager::SchedulePushNotification(const std::string& title, const std::string& text,
                                           double secondsTillFire, const std::string& channelId) {
    plat::LocalNotifications* service = Service();
    if (!service) return;
    // The service counts fire times in ticks of the clock, not in seconds.
    const int64_t fireTime = plat::Engine::Get().clock().UtcTicks() +
                             std::llround(secondsTillFire * static_cast<double>(plat::kTicksPerSecond));
    // The strings are handed over here, so the text keeps the language chosen at scheduling time,
    // even if the player switches before it fires.
    const int id = service->Schedule(
        {channelId, title, text, fireTime, texts.defaultSmallIconId, texts.defaultLargeIconId});
    // An identifier of 0 means refused. It is never saved, because a stored 0 reads as nothing to
    // cancel.
    if (id == 0) {
        plat::Log::Write("The notification on channel " + channelId + " was not scheduled");
        return;
    }
    // One number is kept per channel. Scheduling twice without cancelling in between would lose
    // the first identifier, and that notification could no longer be withdrawn.
    plat::Prefs().SetInt(channelId, id);
}

void PushManager::CancelPushNotificationFromChannel(const std::string& channelId) {
    // 0: nothing was ever saved, so nothing can be waiting.
    if (const int id = plat::Prefs().GetInt(channelId)) CancelPushNotification(id);
}

void PushManager::CancelPushNotification(int id) {
    plat::LocalNotifications* service = Service();
    if (!service) return;
    const plat::NotificationStatus status = service->Status(id);
    if (status == plat::NotificationStatus::Scheduled) {
        service->Cancel(id);
    } else {
        plat::Log::Write("The Status of the Push-Notification with the Id " + std::to_string(id) + " is " +
                         plat::NotificationStatusName(status));
    }
}

void PushManager::ScheduleGameTimeNotification() {
    CancelPushNotificationFromChannel(kGameTimeChannel);
    const bool german = GermanIsChosen();
    SchedulePushNotification(german ? texts.deTimePushTitle : texts.enTimePushTitle,
                             german ? texts.deTimePushText : texts.enTimePushText, kGameTimeSeconds,
                             kGameTimeChannel);
}

// The old notification is cancelled before any of the checks, so a player whose hearts are full,
// or whose countdown has stopped, isn't left with an outdated one. With 5 hearts at most, 2 held,
// 600 seconds per heart and 100 left in the running period, the delay is 100 + 600 * (5 - 1 - 2) =
// 1300 seconds.
void PushManager::ScheduleHeartsRefillNotification() {
    CancelPushNotificationFromChannel(kHeartsRefillChannel);
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    const int hearts = plat::Prefs().GetInt(keys::kHearts);
    if (hearts >= profile->maxHearts()) return;
    // Without a running countdown the seconds left are those of an old one, and no heart is on its way.
    if (!profile->heartsRefilling()) {
        plat::Log::Write("No heart countdown is running, so no hearts-full notification is scheduled");
        return;
    }
    // The rest of the running period, then a full period for each further heart.
    const double delay = profile->secondsTillHeartsRefill +
                         static_cast<double>(profile->heartsFillRate) * (profile->maxHearts() - 1 - hearts);
    const bool german = GermanIsChosen();
    SchedulePushNotification(german ? texts.deHeartsPushTitle : texts.enHeartsPushTitle,
                             german ? texts.deHeartsPushText : texts.enHeartsPushText, delay, kHeartsRefillChannel);
}

// The saved identifiers are read but not erased here, so this has to run while they are still
// stored.
void PushManager::CancelWaitingNotifications() {
    CancelPushNotificationFromChannel(kGameTimeChannel);
    CancelPushNotificationFromChannel(kHeartsRefillChannel);
}

}  // namespace game
