#pragma once
// The local notifications. Each time the app goes to the background the game manager asks for two:
// a reminder to come back and play, 8 hours later, and a note that the hearts are full again, at the
// moment the heart countdown will have refilled them all. Each replaces the one asked for at the
// previous pause, found again through its identifier saved under its channel's name, so at most one
// per channel is waiting. The channels are registered each time the manager first runs.
#include <string>

#include "platform/scene/single_instance.h"
#include "progress/saved_keys.h"
#include "records/notification_texts.h"

namespace game {

class PushManager : public plat::SingleInstance<PushManager, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "PushManager";
    // Each channel's identifier and name, and the saved key of its last notification's identifier.
    static constexpr const char* kDefaultChannel = "DefaultNotifications";  // nothing is sent on it
    static constexpr const char* kGameTimeChannel = keys::kGameTimeNotifications;
    static constexpr const char* kHeartsRefillChannel = keys::kHeartsRefillNotifications;
    static constexpr double kGameTimeSeconds = 28800;  // the reminder comes 8 hours after the pause

    // Authored: the icons, and both notifications' titles and texts in English and German.
    NotificationTexts texts;

    // Registers a channel of that identifier and name, with importance High.
    void CreateChannel(const std::string& channelName, const std::string& description);
    // Sends one notification due that many seconds from now and saves its identifier under
    // `channelId`; one the service refuses leaves the saved identifier as it was.
    void SchedulePushNotification(const std::string& title, const std::string& text, double secondsTillFire,
                                  const std::string& channelId);
    // Cancels the last notification saved under the channel if it is still waiting; one already
    // shown stays.
    void CancelPushNotificationFromChannel(const std::string& channelId);
    // Cancels a waiting notification; of any other, logs its status.
    void CancelPushNotification(int id);

    // At each pause, in this order.
    void ScheduleGameTimeNotification();
    // Only while the heart countdown runs: it alone knows when the hearts will be full.
    void ScheduleHeartsRefillNotification();

    // For a progress reset, before the store forgets their identifiers: the waiting notifications go.
    void CancelWaitingNotifications();

protected:
    void OnFirstRun() override;
};

}  // namespace game
