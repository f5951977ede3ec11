#pragma once
// The games service's screens of the game: the login prompt of the first launch and the sign-in
// panel of the settings.
#include "platform/core/math.h"
#include "platform/scene/view_object.h"

namespace game {

// Panel/Title, Panel/Content, Panel/LoginButton, Panel/DenyButton.
plat::ViewTemplate GPSLoginPromptTemplate();
// "SignInArea" on the panel, its top `y` below the panel's top, 150 high: the service name or the login hint
// beside the login or logout button.
void SignInArea(plat::ViewObject& panel, float y);

void RegisterGamesServiceTemplates();

}  // namespace game
