#pragma once

namespace game {

// The level scene: the top bar, the board of the selected level and the views the board uses.
void BuildGameScene();

}  // namespace game
