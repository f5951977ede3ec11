/*
 * Keeps notification channels and scheduled notifications in database tables and hands over the
 * ones whose time has come. A row goes from scheduled to delivered and is later deleted; nothing
 * here runs at the fire time itself. DeliverDue does both steps, from the constructor and again on
 * resume, and passes what it delivered to the notification banner. A channel must be registered
 * before Schedule accepts a notification on it, and the engine must exist before the service,
 * since the constructor reads its clock.
 */
#include "platform/services/local_notifications.h"

#include <climits>

#include "platform/core/strfmt.h"
#include "platform/scene/engine.h"
#include "platform/store/prefs_store.h"

namespace plat {
namespace {

// AUTOINCREMENT keeps the ids of deleted rows from being given out again, so an old id cannot come
// to mean a new notification. The two state words are also spelled out in the statements and in
// Status, and have to match there.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channels (id TEXT NOT NULL PRIMARY KEY, name TEXT NOT NULL, "
    "description TEXT NOT NULL, importance INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS local_notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "channel TEXT NOT NULL, title TEXT NOT NULL, body TEXT NOT NULL, fire_utc_ticks INTEGER NOT NULL, "
    "small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
    "state TEXT NOT NULL CHECK (state IN ('scheduled', 'delivered')))";
// Positions in the constructor's statement list; keep both in the same order.
enum Statement : size_t { kPutChannel, kChannel, kInsert, kFind, kDelete, kDeleteAll, kDeliver, kForget, kWaiting };

}  // namespace

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "Unavailable";
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    return "Unknown";
}

LocalNotifications::LocalNotifications(PrefsStore& store)
    : StandInService("Local notifications"),
      db_(store, "Local notifications", kSchema,
          {
              "INSERT OR REPLACE INTO notification_channels (id, name, description, importance) "
              "VALUES (?1, ?2, ?3, ?4)",
              "SELECT name, description, importance FROM notification_channels WHERE id = ?1",
              "INSERT INTO local_notifications (channel, title, body, fire_utc_ticks, small_icon, large_icon, state) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 'scheduled') RETURNING id",
              "SELECT channel, title, body, fire_utc_ticks, small_icon, large_icon, state FROM local_notifications "
              "WHERE id = ?1",
              "DELETE FROM local_notifications WHERE id = ?1",
              "DELETE FROM local_notifications",
              "UPDATE local_notifications SET state = 'delivered' WHERE state = 'scheduled' AND fire_utc_ticks <= ?1 "
              "RETURNING id, title, body, small_icon, large_icon",
              "DELETE FROM local_notifications WHERE state = 'delivered' AND fire_utc_ticks < ?1",
              "SELECT id FROM local_notifications WHERE state = 'scheduled' ORDER BY id",
          }) {
    WhenResumed([this] { DeliverDue(); });
    DeliverDue();
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    Record("RegisterChannel " + channel.id);
    // Registering a known id replaces its whole row, description and importance included.
    // Notifications refer to a channel by its id text, so their rows are untouched.
    db_.Use(kPutChannel, "register a channel")
        .Bind(channel.id)
        .Bind(channel.name)
        .Bind(channel.description)
        .Bind(static_cast<int64_t>(channel.importance))
        .Run();
}

std::optional<NotificationChannel> LocalNotifications::FindChannel(const std::string& id) const {
    auto query = db_.Use(kChannel, "read a channel");
    if (!query.Bind(id).Next()) return std::nullopt;
    return NotificationChannel{id, query.Text(0), query.Text(1), static_cast<NotificationImportance>(query.Int(2))};
}

// The fire time is not checked: one already past is stored as scheduled and goes out with the next
// DeliverDue.
int LocalNotifications::Schedule(const LocalNotification& n) {
    Record(Format("Schedule %s %lld", n.channelId.c_str(), static_cast<long long>(n.fireTimeUtcTicks)));
    if (!FindChannel(n.channelId)) {
        Note("cannot schedule a notification on channel \"" + n.channelId + "\": no such channel");
        return 0;
    }
    if (TakeFailure()) {
        Note("could not schedule a notification on channel \"" + n.channelId + "\": the service refused it");
        return 0;
    }
    auto insert = db_.Use(kInsert, "schedule a notification");
    insert.Bind(n.channelId).Bind(n.title).Bind(n.text).Bind(n.fireTimeUtcTicks).Bind(n.smallIcon).Bind(n.largeIcon);
    // The insert returns the new row's id, which is read before Run finishes the statement. A
    // failure at either point gives 0.
    if (!insert.Next()) return 0;
    const int64_t id = insert.Int(0);
    if (!insert.Run()) return 0;
    return id <= INT_MAX ? static_cast<int>(id) : 0;
}

std::optional<LocalNotification> LocalNotifications::Find(int id) const {
    auto query = db_.Use(kFind, "read a notification");
    if (!query.Bind(id).Next()) return std::nullopt;
    return LocalNotification{query.Text(0), query.Text(1), query.Text(2), query.Int(3), query.Text(4), query.Text(5)};
}

std::vector<int> LocalNotifications::Scheduled() const {
    std::vector<int> ids;
    for (auto query = db_.Use(kWaiting, "list the waiting notifications"); query.Next();) {
        ids.push_back(static_cast<int>(query.Int(0)));
    }
    return ids;
}

NotificationStatus LocalNotifications::Status(int id) const {
    if (!available()) return NotificationStatus::Unavailable;
    auto query = db_.Use(kFind, "read a notification");
    if (!query.Bind(id).Next()) return NotificationStatus::Unknown;
    // The stored state decides, not the clock: a notification whose time has passed still counts
    // as Scheduled until DeliverDue has run.
    return query.Text(6) == "delivered" ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void LocalNotifications::Cancel(int id) {
    Record(Format("Cancel %d", id));
    db_.Use(kDelete, "cancel a notification").Bind(id).Run();
}

void LocalNotifications::CancelAll() {
    Record("CancelAll");
    // Channels stay registered, and new ids go on counting from where they were.
    db_.Use(kDeleteAll, "cancel every notification").Run();
}

void LocalNotifications::DeliverDue() {
    const int64_t now = Engine::Get().clock().UtcTicks();
    std::vector<NotificationCard> delivered;
    {
        // One statement both marks the due rows and returns them, so a notification is not
        // delivered again on the next resume. The block ends this query before the next statement
        // runs.
        auto deliver = db_.Use(kDeliver, "deliver the notifications due");
        for (deliver.Bind(now); deliver.Next();) {
            Note(Format("delivered notification %lld", static_cast<long long>(deliver.Int(0))));
            delivered.push_back({deliver.Text(1), deliver.Text(2), deliver.Text(3), deliver.Text(4)});
        }
    }
    // Uses the same now as the delivery. A notification that fell due eight days ago is marked
    // delivered above and deleted here in the same call, yet still gets its card, because the card
    // was copied first.
    db_.Use(kForget, "forget old notifications").Bind(now - kForgetDeliveredAfterTicks).Run();
    // What the notification centre showed while the game was away, newest first.
    if (!delivered.empty()) OpenNotificationBanner({delivered.rbegin(), delivered.rend()});
}

}  // namespace plat
