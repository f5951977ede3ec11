#pragma once
// The templates of the generic pop-ups, the settings and the out-of-hearts pop-up.
#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate InfoScreenTemplate();
plat::ViewTemplate ConfirmationScreenTemplate();
plat::ViewTemplate LeaveGameScreenTemplate();
plat::ViewTemplate SettingScreenTemplate();
plat::ViewTemplate OutOfHeartsScreenTemplate();

// Each of them under its name, the filled ones with their longest texts.
void RegisterPopUpTemplates();

}  // namespace game
