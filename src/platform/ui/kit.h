#pragma once
// The game's UI kit: one set of builders for the pieces every screen is made of, so that menus,
// the level and pop-ups share one look (rounded panels with a soft shadow, a title banner, green
// buttons for yes and red for no, warm brown ink on cream).
//
// Builders add a child to `parent` (or components to `o`) and return it. Placed puts the same
// point of parent and child together (anchor = pivot); panels, buttons, rows and counters are
// placed by their centre, `offset` from the anchor.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace plat {
class Button;
}

namespace plat::kit {

// ---------------------------------------------------------------- the look

constexpr Color kInk = Color::Hex(0x4a2f1f);       // text on cream
constexpr Color kOnButton = Color::Hex(0xffffff);  // text on coloured buttons and banners
constexpr Color kBackdrop = Color::Hex(0x000000, 0.55f);
constexpr Color kRow = Color::Hex(0xf6e3c8);
constexpr Color kHighlightRow = Color::Hex(0xffd66b);
constexpr Color kUnlitStar{0.35f, 0.32f, 0.4f, 0.75f};  // lighting a star makes it opaque white
constexpr float kTitleSize = 64.0f;
constexpr float kTextSize = 44.0f;
constexpr float kButtonTextSize = 52.0f;

// ---------------------------------------------------------------- anchors

// The points of a parent that children are placed at, by name.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};

// ---------------------------------------------------------------- texts

// A fixed text in both of the game's languages.
struct Wording {
    std::string english;
    std::string german;
};

// Kept beside a label that shows a fixed text, so both forms can be measured against its box.
class FixedText : public Component {
public:
    explicit FixedText(Wording wording) : wording_(std::move(wording)) {}
    const Wording& wording() const { return wording_; }
    // For a label whose words follow a state (a button that is "Login" or "Logout"): the next
    // translation shows the new words.
    void SetWording(Wording wording) { wording_ = std::move(wording); }

private:
    Wording wording_;
};

// Every fixed label at or below `root` in German or in English.
void ShowFixedTextsIn(ViewObject& root, bool german);

// ---------------------------------------------------------------- placing

ViewObject& Placed(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {});
ViewObject& Filling(ViewObject& parent, const std::string& name);
// Centred on the parent's centre, `offset` from it.
ViewObject& Centred(ViewObject& parent, const std::string& name, Vec2 size, Vec2 offset = {});

// ---------------------------------------------------------------- pictures and labels

Image& Picture(ViewObject& o, const Sprite& sprite, bool takesInput = false);
// A picture drawn nine-sliced with the same border on every side.
Image& SlicedPicture(ViewObject& o, const Sprite& sprite, float border, bool takesInput = false);
// A plain coloured rectangle.
Image& Fill(ViewObject& o, Color color, bool takesInput = false);

struct LabelStyle {
    float size = kTextSize;
    Color color = kInk;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;
};
// A fixed text: shown in English; the German form rides along for the language rule and the checks.
TextLabel& Label(ViewObject& o, const Wording& text, LabelStyle style = {});
// A text the game fills in (numbers, names): no fixed form to carry.
TextLabel& ValueLabel(ViewObject& o, const std::string& text, LabelStyle style = {});

// ---------------------------------------------------------------- panels

// Makes `o` a backdrop over the whole of its parent that dims what lies behind and keeps taps off it.
void MakeBackdrop(ViewObject& o, Color color = kBackdrop);
// A rounded cream panel with a soft shadow.
ViewObject& Panel(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {});
// A title banner across the top edge of a panel: "<name>Ribbon" and, over it, the title label "<name>".
TextLabel& Banner(ViewObject& panel, const std::string& name, const Wording& title, float width);
// The same with a title the game fills in (a board's name).
TextLabel& ValueBanner(ViewObject& panel, const std::string& name, const std::string& title, float width);

// ---------------------------------------------------------------- buttons

// Green says yes (or go on), red says no (or leave), blue is for anything else.
enum class ButtonKind { Yes, No, Other };

// A coloured button with a "Label" child; `action` is bound in the template (none: a component
// binds the button's actions at run time).
Button& TextButton(ViewObject& parent, const std::string& name, const Wording& text, ButtonKind kind, Vec2 anchor,
                   Vec2 size, Vec2 offset, std::function<void()> action);
// The same with a label the game sets at run time; gives the label (its parent holds the button).
TextLabel& ValueTextButton(ViewObject& parent, const std::string& name, const std::string& text, ButtonKind kind,
                           Vec2 anchor, Vec2 size, Vec2 offset, std::function<void()> action);
// A square coloured plate with an "Icon" child.
Button& IconButton(ViewObject& parent, const std::string& name, const Sprite& icon, ButtonKind kind, Vec2 anchor,
                   float size, Vec2 offset, std::function<void()> action);
// A picture that is itself the button.
Button& PictureButton(ViewObject& o, const Sprite& sprite, std::function<void()> action);

// ---------------------------------------------------------------- rows and counters

// "Star1" .. "Star<count>" side by side across a `name` row, unlit.
std::vector<ViewObject*> StarRow(ViewObject& parent, const std::string& name, int count, float starSize,
                                 Vec2 anchor, Vec2 offset = {});

// An icon with its number beside it: "Icon" at the left of the box, "Label" filling the rest.
struct Counter {
    ViewObject* object;
    TextLabel* label;
};
Counter IconCounter(ViewObject& parent, const std::string& name, const Sprite& icon, Vec2 anchor, Vec2 size,
                    Vec2 offset, const std::string& value, LabelStyle style = {});

}  // namespace plat::kit
