#pragma once
// Clips the drawing of an object's children to its own rectangle (e.g. pieces entering the
// board from above are only seen once they are on the board).
#include "platform/scene/component.h"

namespace plat {

class RectMask : public Component {};

}  // namespace plat
