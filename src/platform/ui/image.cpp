/*
 * Keeps the settings of a picture and turns them into one draw call per frame drawn. Setters
 * mostly return early on an equal value and otherwise request a redraw through Changed. Draw hands
 * over only the settings that the current type uses, so borders and fill may be set before the
 * type is.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/render/renderer.h"
#include "platform/scene/engine.h"

namespace plat {

void Image::SetSprite(const Sprite& s) {
    if (sprite_ == s) return;
    sprite_ = s;
    Changed();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    Changed();
}

void Image::SetBorders(float left, float right, float top, float bottom) {
    borders_[0] = left;
    borders_[1] = right;
    borders_[2] = top;
    borders_[3] = bottom;
    Changed();
}

void Image::SetFillAmount(float amount) {
    // Clamped before comparing, so 1.3 on a full picture changes nothing.
    amount = Clamp01(amount);
    if (fill_ == amount) return;
    fill_ = amount;
    Changed();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    Changed();
}

void Image::SetPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    Changed();
}

// Leaves the rectangle as it is when there is no engine, renderer, sprite or known size.
void Image::SetNativeSize() {
    if (!Engine::Exists() || !Engine::Get().renderer() || sprite_.empty()) return;
    if (auto natural = Engine::Get().renderer()->sprites().NaturalSize(sprite_.name)) {
        rect().SetSizeDelta({natural->width, natural->height});
    }
}

void Image::Draw(DrawContext& ctx, const Affine& world) {
    Rect local = rect().localRect();
    // Without a sprite the type, borders and fill play no part.
    if (sprite_.empty()) {
        if (color().a > 0.0f) ctx.FillRect(world, local, drawColor());
        return;
    }
    SpriteDraw d;
    float ps = DrawContext::PixelScale(world);
    int widthPx = static_cast<int>(std::lround(local.width * ps));
    int heightPx = static_cast<int>(std::lround(local.height * ps));
    // Widths of 100, 104 and 104 pixels at equal height give true, false, true: a picture being
    // scaled counts as moving until its size repeats.
    d.exactSize = lastWidthPx_ < 0 || (widthPx == lastWidthPx_ && heightPx == lastHeightPx_);
    lastWidthPx_ = widthPx;
    lastHeightPx_ = heightPx;
    d.sprite = sprite_.name;
    d.tint = drawColor();
    d.preserveAspect = preserveAspect_;
    if (type_ == Type::Sliced) {
        d.borderLeft = borders_[0];
        d.borderRight = borders_[1];
        d.borderTop = borders_[2];
        d.borderBottom = borders_[3];
    } else if (type_ == Type::Filled) {
        d.fill = fill_;
        d.fillVertical = fillMethod_ == FillMethod::Vertical;
    }
    ctx.DrawSprite(world, local, d);
}

}  // namespace plat
