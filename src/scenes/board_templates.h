#pragma once
// The view templates the board instantiates: piece views, block views, falling decorations and
// explosion effects.
#include <vector>

#include "platform/scene/view_object.h"

namespace game {

plat::ViewTemplate PieceTemplate();
// The coin a piece carries, in the piece's lower right corner.
plat::ViewTemplate PieceCoinTemplate();
// A falling decoration with the authored flight speed and pull.
plat::ViewTemplate KilledPieceTemplate(float speed, float gravity);
// One per look: grass stone, ice, emerald crystal, castle brick.
std::vector<plat::ViewTemplate> BlockTemplates();
// One per piece kind, in the kind's colour.
std::vector<plat::ViewTemplate> ExplosionTemplates(int kinds);

}  // namespace game
