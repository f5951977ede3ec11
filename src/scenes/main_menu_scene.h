#pragma once

namespace plat {
class ViewObject;
}

namespace game {

// The main menu: the managers, its music and its view.
void BuildMainMenuScene();
// The menu's view on its canvas: the sky, drifting clouds, the title, the kitten, the start and quit
// buttons and the settings button.
void BuildMainMenuView(plat::ViewObject& ui);

}  // namespace game
