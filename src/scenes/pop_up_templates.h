#pragma once
// The templates of the generic pop-ups, the settings and the out-of-hearts pop-up.
#include <string>

#include "platform/core/math.h"
#include "platform/scene/view_object.h"
#include "platform/ui/kit.h"

namespace game {

// A pop-up's root, named and tagged "PopUp", filling the main UI; a backdrop dims what lies
// behind and keeps taps off it; and the centred "Panel" of this size, which it returns.
plat::ViewObject& PopUpPanel(plat::ViewObject& root, const std::string& name, plat::Vec2 size);

// "Close" on the panel's row of buttons, `x` from its middle: it closes the top pop-up.
void PopUpCloseButton(plat::ViewObject& panel, const plat::kit::Wording& text, plat::kit::ButtonKind kind, float x);

plat::ViewTemplate InfoScreenTemplate();
plat::ViewTemplate ConfirmationScreenTemplate();
plat::ViewTemplate LeaveGameScreenTemplate();
plat::ViewTemplate SettingScreenTemplate();
plat::ViewTemplate OutOfHeartsScreenTemplate();

// Each of them under its name, the filled ones with their longest texts.
void RegisterPopUpTemplates();

}  // namespace game
