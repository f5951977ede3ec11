#pragma once
// Our stand-in for the device's local notification service: channels registered by identifier, and
// notifications scheduled on them for a fire time. Both live in the game's store file (tables
// notification_channels and local_notifications), so they outlast the run like the device's would.
// A notification whose fire time has passed by the game's clock is delivered when the app comes back
// to the foreground (and when the service starts, which is a launch), and shown then on the banner of
// the services' screens, as a phone's notification centre would have shown it while the app was away.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/service_views.h"
#include "platform/time/clock.h"

namespace plat {

class PrefsStore;

// The service's scale; the numbers are the service's own.
enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };
const char* NotificationStatusName(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    int64_t fireTimeUtcTicks = 0;
    std::string smallIcon;
    std::string largeIcon;
};

class LocalNotifications : public StandInService {
public:
    // Delivered notifications are forgotten this long after their fire time.
    static constexpr int64_t kForgetDeliveredAfterTicks = 7 * kTicksPerDay;

    // The store must outlive the service.
    explicit LocalNotifications(PrefsStore& store);
    ~LocalNotifications() override;

    static LocalNotifications& Get() { return LiveInstance<LocalNotifications>::Get(); }
    static bool Exists() { return LiveInstance<LocalNotifications>::Exists(); }

    // Registers a channel, or updates the one of that identifier.
    void RegisterChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> FindChannel(const std::string& id) const;

    // The new notification's identifier (from 1 up, never given twice), or 0 when it is not scheduled:
    // an unknown channel, an unavailable service, or told to fail (logged).
    int Schedule(const LocalNotification& notification);
    // Unavailable while the service is; Unknown for an identifier never given, cancelled or forgotten.
    NotificationStatus Status(int id) const;
    std::optional<LocalNotification> Find(int id) const;
    // The identifiers of the notifications waiting to be shown, oldest first.
    std::vector<int> Scheduled() const;
    // Withdraws a notification, waiting or delivered.
    void Cancel(int id);
    void CancelAll();

private:
    void DeliverDue();

    ServiceDatabase db_;
    LiveInstance<LocalNotifications> live_{this};
};

}  // namespace plat
