#pragma once
// What the game manager asks of the notification manager when the app goes to the background: a
// reminder to come back, and a note for when the hearts are full again. The notification manager
// sits above the game flow (it reads the language and the hearts) and provides this when it
// becomes the instance.
#include "platform/core/provided.h"

namespace game {

class PushNotifications : public plat::Provided<PushNotifications> {
public:
    static constexpr const char* kProviderName = "PushManager";

    // Each replaces the notification of its kind scheduled at the last pause.
    virtual void ScheduleGameTimeNotification() = 0;
    virtual void ScheduleHeartsRefillNotification() = 0;

protected:
    ~PushNotifications() = default;
};

}  // namespace game
