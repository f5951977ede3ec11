#pragma once
// The whole game in the main menu with its notification service and push manager, a player with
// hearts, and the app's trip to the background, where the game manager asks for the reminder, then
// the hearts-full notification.
#include <string>
#include <vector>

#include "online/push_manager.h"
#include "platform/services/local_notifications.h"
#include "platform/store/prefs_store.h"
#include "platform/time/clock.h"
#include "progress/player_profile.h"
#include "progress/saved_keys.h"
#include "ui/pop_up_fixture.h"

namespace game::testing {

class PushTest : public PopUpTest {
protected:
    explicit PushTest(harness::HarnessConfig config = {}) : PopUpTest(std::move(config)) {}

    void SetUp() override {
        PopUpTest::SetUp();
        push_ = PushManager::Instance();
        profile_ = PlayerProfile::Instance();
        ASSERT_NE(push_, nullptr);
        SetHearts(5);
    }

    plat::LocalNotifications& service() { return plat::LocalNotifications::Get(); }
    int64_t Now() { return game_.clock().UtcTicks(); }

    void SetHearts(int hearts) {
        game_.store().SetInt(keys::kHearts, hearts);
        profile_->StopHeartRefill();
    }
    // `hearts` and a countdown that has `secondsLeft` to go in its period, as after a resume.
    void SetCountdown(int hearts, int secondsLeft) {
        SetHearts(hearts);
        const int64_t begun = profile_->heartsFillRate - secondsLeft - 1;  // the first second goes at once
        keys::WriteHeartTimestamp(game_.store(), Now() - begun * plat::kTicksPerSecond);
        profile_->CheckIfTimeStampWasReached();
        ASSERT_EQ(profile_->secondsTillHeartsRefill, secondsLeft);
    }

    // The game manager schedules both at the pause.
    void GoToBackground() { game_.PauseApp(); }

    struct Waiting {
        int id;
        plat::LocalNotification notification;
    };
    // The notifications waiting on a channel, oldest first.
    std::vector<Waiting> WaitingOn(const std::string& channel) {
        std::vector<Waiting> found;
        for (int id : service().Scheduled()) {
            if (auto n = service().Find(id); n && n->channelId == channel) found.push_back({id, *n});
        }
        return found;
    }

    PushManager* push_ = nullptr;
    PlayerProfile* profile_ = nullptr;
};

}  // namespace game::testing
