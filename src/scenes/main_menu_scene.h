#pragma once

namespace game {

// The main menu: the game's title and its start button.
void BuildMainMenuScene();

}  // namespace game
