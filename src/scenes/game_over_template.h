#pragma once
// The results pop-up at the end of a level.
#include "platform/scene/view_object.h"

namespace game {

// Fills the canvas: a dimmed backdrop and the panel with the level, its stars, the score, the
// record line, the coins, the next target, a podium slot (hidden until a rank comes), and two
// buttons: "Map", always on, and "Play", on once the level has been won.
plat::ViewTemplate GameOverScreenTemplate();

}  // namespace game
