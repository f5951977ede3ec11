#pragma once
// The player's three resources: hearts, coins (Durero-Devur) and stars. Their values live only in
// the preferences store; the profile changes them, runs the heart refill countdown and catches it
// up after the app was away.
//
// Hearts refill one at a time, one per heartsFillRate seconds of real time, up to maxHearts. The
// countdown waits in real seconds, so it goes on while a pop-up has the game paused; while the app
// is in the background nothing counts, and the resume check (also run at launch, which the engine
// reports as a resume) recomputes it from the saved start of the running period.
#include <cstdint>
#include <string>

#include "platform/scene/single_instance.h"

namespace game {

class PlayerProfile : public plat::SingleInstance<PlayerProfile, plat::InstanceLifetime::WholeRun> {
public:
    static constexpr const char* kClassName = "PlayerProfile";

    int heartsFillRate = 3600;        // seconds one heart takes; authored
    int secondsTillHeartsRefill = 0;  // left in the running period

    // Adds hearts up to the maximum; reaching it ends the countdown and shows "Max".
    void AddHearts(int i);
    // Takes hearts, not below 0, and makes sure a countdown runs.
    void RemoveHearts(int i);
    // The countdown of one refill period of `seconds`; then a heart, and the next period while
    // hearts are missing.
    plat::Routine HeartRefill(int seconds);
    void AddStars(int i);
    // Negative amounts spend.
    void AddCoins(int i);
    void ChangePlayerName(const std::string& s);
    // The resume check: the periods that ended while the app was away become hearts, and the
    // countdown goes on with what is left of the running one.
    void CheckIfTimeStampWasReached();
    // Shows the running countdown, or "Max" when the hearts are full, on the display in use (a
    // display new to the scene would otherwise stay blank until the next tick, or for good at Max).
    void RefreshHeartsTimer();
    // Ends a running countdown without a heart (a progress reset: the fresh store must not get one).
    void StopHeartRefill();

    bool heartsRefilling() const { return heartsRefilling_; }
    int maxHearts() const { return maxHearts_; }

private:
    void StartHeartRefill(int seconds);
    int64_t NowTicks() const;

    int maxHearts_ = 5;
    bool heartsRefilling_ = false;
};

}  // namespace game
