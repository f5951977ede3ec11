#pragma once
// The badge manager with the game's badges, the badge pop-up and the profile's badge slot.
#include "platform/scene/view_object.h"

namespace game {

void BuildBadgeManager(plat::ViewObject& root);
plat::ViewTemplate BadgeScreenTemplate();
// One badge slot: the badge's icon, its lock overlay as first child, a tap that opens the badge.
// FillBadgeSlot (profile/badge_button.h) shows a badge in it.
plat::ViewTemplate BadgeSlotTemplate();

// Both, under their names, the pop-up with the longest texts of the badges.
void RegisterBadgeTemplates();

}  // namespace game
