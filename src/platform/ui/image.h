#pragma once
// Shows a picture (an SVG sprite by name) or, with no sprite, a plain coloured rectangle.
#include <string>

#include "platform/ui/graphic.h"

namespace plat {

// A picture of the game's art, named by its file in content/art without ".svg".
struct Sprite {
    std::string name;
    Sprite() = default;
    Sprite(std::string n) : name(std::move(n)) {}
    Sprite(const char* n) : name(n) {}
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite& o) const { return name == o.name; }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    explicit Image(Sprite sprite, Color color = {}) : sprite_(std::move(sprite)) { SetColor(color); }

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s);
    Type type() const { return type_; }
    void SetType(Type t);
    // Nine-slice borders in the sprite's units, for Type::Sliced.
    void SetBorders(float left, float right, float top, float bottom);
    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod m);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void Draw(DrawContext& ctx, const Affine& world) override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fill_ = 1.0f;
    float borders_[4] = {0, 0, 0, 0};
    bool preserveAspect_ = false;
    // The pixel size of the last drawing: a picture drawn at the same size as last time is taken as
    // still and rasterised exactly.
    int lastWidthPx_ = -1;
    int lastHeightPx_ = -1;
};

}  // namespace plat
