/*
 * Colour and shade setters ignore equal values, so a redraw is requested only when the look really
 * changes.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/engine.h"

namespace plat {

void Graphic::SetColor(const Color& c) {
    if (color_ == c) return;
    color_ = c;
    Changed();
}

void Graphic::SetShade(float shade) {
    if (shade_ == shade) return;
    shade_ = shade;
    Changed();
}

void Graphic::Changed() {
    if (Engine::Exists()) Engine::Get().MarkDirty();
}

}  // namespace plat
