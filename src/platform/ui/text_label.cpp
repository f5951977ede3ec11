#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"

namespace plat {

void TextLabel::SetText(const std::string& t) {
    if (text_ == t) return;
    text_ = t;
    Changed();
}

void TextLabel::SetFontSize(float size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void TextLabel::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}

void TextLabel::SetWrap(bool on) {
    wrap_ = on;
    Changed();
}

void TextLabel::SetBold(bool on) {
    bold_ = on;
    Changed();
}

void TextLabel::SetBestFit(bool on, float minSize) {
    bestFit_ = on;
    minSize_ = minSize;
    Changed();
}

static Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

void TextLabel::Prepare(TextRequest& request, const std::string& text, float ps, const Measure& measure) const {
    Rect local = rect().localRect();
    int column = static_cast<int>(alignment_) % 3;
    if (request.text != text) request.text = text;
    request.colour = {Byte(color().r), Byte(color().g), Byte(color().b), 255};
    request.bold = bold_;
    request.align = column == 0 ? TextAlign::Left : (column == 1 ? TextAlign::Centre : TextAlign::Right);
    request.wrapWidth = wrap_ ? std::max(1, static_cast<int>(local.width * ps)) : 0;
    request.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * ps)));
    if (!bestFit_) return;
    // Steps of a tenth down until the text fits the rectangle (measuring is cheap; the picture is
    // rendered once per text and size and then cached).
    int minPx = std::max(1, static_cast<int>(std::lround(minSize_ * ps)));
    while (request.pixelSize > minPx) {
        TextSize measured = measure(request);
        if (measured.height <= local.height * ps && (wrap_ || measured.width <= local.width * ps)) break;
        request.pixelSize = std::max(minPx, request.pixelSize * 9 / 10);
    }
}

bool TextLabel::Fits(const std::string& text, FontLibrary& fonts, float pixelScale) const {
    if (text.empty()) return true;
    Measure measure = [&fonts](const TextRequest& r) { return fonts.MeasureText(r); };
    TextRequest request;
    Prepare(request, text, pixelScale, measure);
    TextSize size = measure(request);
    Rect local = rect().localRect();
    // Half a pixel of slack for rounding; a word wider than the box does not fit even when wrapping.
    return size.width <= local.width * pixelScale + 0.5f && size.height <= local.height * pixelScale + 0.5f;
}

void TextLabel::Draw(DrawContext& ctx, const Affine& world) {
    if (text_.empty()) return;
    float ps = DrawContext::PixelScale(world);
    // The request is kept between drawings, so that an unchanged label copies no text.
    Prepare(request_, text_, ps, [&ctx](const TextRequest& r) { return ctx.MeasureText(r); });
    int column = static_cast<int>(alignment_) % 3;
    int row = static_cast<int>(alignment_) / 3;
    Vec2 align{column * 0.5f, 1.0f - row * 0.5f};
    ctx.DrawText(world, rect().localRect(), request_, align, color().a);
}

}  // namespace plat
