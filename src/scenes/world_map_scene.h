#pragma once

namespace game {

// The world map: one chapter page at a time under its heads-up display.
void BuildWorldMapScene();

}  // namespace game
