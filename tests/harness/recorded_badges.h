#pragma once
// A badge manager that only records what it is asked to unlock, in order.
#include <vector>

#include "progress/badges.h"

namespace game::testing {

class RecordedBadges : public Badges {
public:
    void UnlockBadge(int badgeId) override { unlocked.push_back(badgeId); }
    void CheckBadgesInitialState() override {}
    std::vector<int> unlocked;
};

}  // namespace game::testing
