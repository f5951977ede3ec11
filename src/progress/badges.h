#pragma once
// What the game asks of the badge manager, which sits above the profile and the pop-ups (it opens
// the badge pop-up) and provides this when it becomes the instance.
#include "platform/core/provided.h"

namespace game {

class Badges : public plat::Provided<Badges> {
public:
    static constexpr const char* kProviderName = "BadgeManager";

    // Unlocks the badge of that number; one already unlocked is ignored.
    virtual void UnlockBadge(int badgeId) = 0;
    // Reads every badge's state from the store again.
    virtual void CheckBadgesInitialState() = 0;

protected:
    ~Badges() = default;
};

}  // namespace game
