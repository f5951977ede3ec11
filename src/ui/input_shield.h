#pragma once
// An invisible cover over a pop-up that takes every press and does nothing with it: raised in the
// frame the pop-up appears, so that the rest of that frame's taps miss it, and while it leaves.
#include "platform/scene/pointer_handler.h"
#include "platform/ui/graphic.h"

namespace game {

class InputShield : public plat::Graphic, public plat::PointerHandler {
public:
    void Draw(plat::DrawContext&, const plat::Affine&) override {}
};

}  // namespace game
