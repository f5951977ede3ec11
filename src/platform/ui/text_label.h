#pragma once
// A text label: font size in canvas units, colour, alignment in its rectangle, word wrap, "\n"
// line breaks, and an optional shrink-to-fit for long translations.
#include <functional>
#include <string>

#include "platform/render/font_library.h"
#include "platform/ui/graphic.h"

namespace plat {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class TextLabel : public Graphic {
public:
    TextLabel() { SetRaycastTarget(false); }
    explicit TextLabel(std::string text, float fontSize = 48.0f, Color color = {}) : TextLabel() {
        text_ = std::move(text);
        fontSize_ = fontSize;
        SetColor(color);
    }

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    void SetAlignment(TextAnchor a);
    TextAnchor alignment() const { return alignment_; }
    void SetWrap(bool on);
    void SetBold(bool on);
    // Shrinks the font (down to minSize) until the text fits the rectangle.
    void SetBestFit(bool on, float minSize = 20.0f);

    // Whether `text` fits the rectangle drawn at `pixelScale` pixels per unit: at the font size, or,
    // with best fit, once shrunk to the smallest size.
    bool Fits(const std::string& text, FontLibrary& fonts, float pixelScale) const;

    void Draw(DrawContext& ctx, const Affine& world) override;

private:
    using Measure = std::function<TextSize(const TextRequest&)>;
    // The request for `text` at `ps` pixels per unit, shrunk to fit when best fit is on.
    void Prepare(TextRequest& request, const std::string& text, float ps, const Measure& measure) const;

    std::string text_;
    float fontSize_ = 48.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bold_ = false;
    bool bestFit_ = false;
    float minSize_ = 20.0f;
    TextRequest request_;
};

}  // namespace plat
