#pragma once

namespace plat {
class ViewObject;
}

namespace game {

// The pop-up manager with its pop-up templates and shared pictures.
void BuildUIManager(plat::ViewObject& root);
// The player profile with its authored heart refill period.
void BuildPlayerProfile(plat::ViewObject& root);

}  // namespace game
