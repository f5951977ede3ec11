#pragma once
// A badge slot of the profile: the badge's icon, a lock overlay (the slot's first child) while it
// is locked, and a tap that opens the badge pop-up with its description, or with how to earn it.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "records/badge_list.h"

namespace game {

class BadgeButton : public plat::Component {
public:
    const Badge* badge = nullptr;  // of the badge manager's list

    // The lock overlay and the tap follow the badge's status now.
    void CheckIfBadgeSlotIsLocked();
    // The badge pop-up with the description, or with how to earn it under the lock filter; neither
    // changes anything.
    void OpenBadge();
    void BadgeLocked();
};

// Shows the badge of that number in the slot (a view object with a BadgeButton, a button and an
// image), or hides the slot when there is no such badge. The profile fills a page of slots from
// its first badge number on with it.
void FillBadgeSlot(plat::ViewObject& slot, int badgeNumber);

}  // namespace game
