#pragma once
// Base of everything drawn: a colour (tint) and whether pointer input hits it.
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {

class DrawContext;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // A brightness factor on top of the colour, for state feedback (a pressed or disabled button).
    void SetShade(float shade);
    // The colour as drawn: colour x shade.
    Color drawColor() const { return {color_.r * shade_, color_.g * shade_, color_.b * shade_, color_.a}; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Draws the graphic with its object's world transform.
    virtual void Draw(DrawContext& ctx, const Affine& world) = 0;

protected:
    void Changed();

private:
    Color color_{};
    float shade_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace plat
