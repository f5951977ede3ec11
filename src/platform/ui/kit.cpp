/*
 * Builds the common UI pieces: the helpers create or take an object, place its rectangle, add
 * components and return the part a caller is likely to need next. Larger pieces are stacked from
 * the small ones, so a change to Placed, SlicedPicture or ValueLabel reaches many of them. Text
 * comes in two sorts: Label stores both wordings beside the text for ShowFixedTextsIn to choose
 * from, while ValueLabel holds just the string it was given.
 */
#include "platform/ui/kit.h"

#include "platform/scene/view_object.h"
#include "platform/ui/button.h"

namespace plat::kit {
namespace {

// Borders of the sliced art, in the pictures' own units: what keeps the round corners round.
constexpr float kPanelBorder = 48.0f;
constexpr float kButtonBorder = 40.0f;
constexpr float kBannerBorder = 64.0f;
constexpr float kBannerHeight = 132.0f;

const char* ButtonSprite(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Yes: return "buttonGreen";
        case ButtonKind::No: return "buttonRed";
        case ButtonKind::Other: break;
    }
    // Reached for Other, and for a value outside the enum.
    return "buttonBlue";
}

Button& MakeButton(ViewObject& o, std::function<void()> action) {
    Button& button = o.AddComponent<Button>();
    // An empty action is not bound, since calling an empty std::function throws; listeners can
    // still be added later.
    if (action) button.AddTemplateListener(std::move(action));
    return button;
}

}  // namespace

// Labels without a FixedText, such as those made by ValueLabel, keep their text. Run it after
// building, because Label starts out in English.
void ShowFixedTextsIn(ViewObject& root, bool german) {
    std::vector<TextLabel*> labels;
    root.GetComponentsInChildren(labels);
    for (TextLabel* label : labels) {
        if (const auto* fixed = label->GetComponent<FixedText>()) {
            label->SetText(german ? fixed->wording().german : fixed->wording().english);
        }
    }
}

// The anchor is used for the parent and for the object itself: {0, 0.5} puts the object's left
// edge at the parent's left edge, before the offset.
ViewObject& Placed(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    ViewObject& o = parent.AddChild(name);
    o.rect().Place(anchor, anchor, size, offset);
    return o;
}

ViewObject& Filling(ViewObject& parent, const std::string& name) {
    ViewObject& o = parent.AddChild(name);
    o.rect().Stretch();
    return o;
}

ViewObject& Centred(ViewObject& parent, const std::string& name, Vec2 size, Vec2 offset) {
    return Placed(parent, name, kCentre, size, offset);
}

Image& Picture(ViewObject& o, const Sprite& sprite, bool takesInput) {
    Image& image = o.AddComponent<Image>(sprite);
    image.SetRaycastTarget(takesInput);
    return image;
}

Image& SlicedPicture(ViewObject& o, const Sprite& sprite, float border, bool takesInput) {
    Image& image = Picture(o, sprite, takesInput);
    image.SetType(Image::Type::Sliced);
    image.SetBorders(border, border, border, border);
    return image;
}

Image& Fill(ViewObject& o, Color color, bool takesInput) {
    Image& image = o.AddComponent<Image>(Sprite(), color);
    image.SetRaycastTarget(takesInput);
    return image;
}

TextLabel& Label(ViewObject& o, const Wording& text, LabelStyle style) {
    // Keeps both wordings on the object, so the language can be switched later without rebuilding
    // it.
    o.AddComponent<FixedText>(text);
    return ValueLabel(o, text.english, style);
}

TextLabel& ValueLabel(ViewObject& o, const std::string& text, LabelStyle style) {
    TextLabel& label = o.AddComponent<TextLabel>(text, style.size, style.color);
    label.SetAlignment(style.alignment);
    label.SetBold(style.bold);
    return label;
}

// Takes input, so a pointer over the backdrop hits it.
void MakeBackdrop(ViewObject& o, Color color) {
    o.rect().Stretch();
    Fill(o, color, true);
}

// Unlike Placed, the offset here runs from the anchor to the panel's centre, whichever anchor is
// used.
ViewObject& Panel(ViewObject& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset) {
    ViewObject& panel = parent.AddChild(name);
    panel.rect().Place(anchor, kCentre, size, offset);
    SlicedPicture(panel, "panel", kPanelBorder, true);
    return panel;
}

namespace {

// The ribbon sits on the panel's top edge, a little more inside than out. Its title is a sibling
// drawn over it, as wide as the ribbon's body between the folded ends: one line, shrunk rather
// than wrapped.
ViewObject& Ribbon(ViewObject& panel, const std::string& name, float width) {
    // Raises the ribbon by 39.6, which leaves 92.4 of its 132 units inside the panel.
    const Vec2 at{0, kBannerHeight * 0.3f};
    ViewObject& ribbon = Placed(panel, name + "Ribbon", {0.5f, 1.0f}, {width, kBannerHeight}, at);
    // Replaces the equal borders just set: only the left and right ends are kept from stretching.
    SlicedPicture(ribbon, "banner", kBannerBorder).SetBorders(kBannerBorder, kBannerBorder, 0, 0);
    // The plain name belongs to the title, not the ribbon, and the title's object is what callers
    // put text on. A ribbon 600 wide leaves 472 for it. The title is 92.4 high and starts 19.8
    // below the ribbon's top, which centres it on the ribbon.
    return Placed(panel, name, {0.5f, 1.0f}, {width - 2.0f * kBannerBorder, kBannerHeight * 0.7f},
                  {at.x, at.y - kBannerHeight * 0.15f});
}

TextLabel& Titled(TextLabel& label) {
    label.SetWrap(false);
    label.SetBestFit(true, 28.0f);
    return label;
}

const LabelStyle kBannerText{kTitleSize * 0.85f, kOnButton};

}  // namespace

TextLabel& Banner(ViewObject& panel, const std::string& name, const Wording& title, float width) {
    return Titled(Label(Ribbon(panel, name, width), title, kBannerText));
}

// For titles made at run time: with no FixedText, a language switch leaves them alone.
TextLabel& ValueBanner(ViewObject& panel, const std::string& name, const std::string& title, float width) {
    return Titled(ValueLabel(Ribbon(panel, name, width), title, kBannerText));
}

namespace {

// A coloured button and its empty "Label" child, which it returns.
ViewObject& ButtonWithLabelSpace(ViewObject& parent, const std::string& name, ButtonKind kind, Vec2 anchor, Vec2 size,
                                 Vec2 offset, std::function<void()> action) {
    ViewObject& o = parent.AddChild(name);
    o.rect().Place(anchor, kCentre, size, offset);
    SlicedPicture(o, ButtonSprite(kind), kButtonBorder, true);
    MakeButton(o, std::move(action));
    // The label keeps off the button's darker lower side.
    ViewObject& label = Filling(o, "Label");
    // Negative because the label is stretched over the button: a 300 x 120 button gets a 260 x 96
    // label.
    label.rect().SetSizeDelta({-40.0f, -24.0f});
    label.rect().SetAnchoredPosition({0.0f, 4.0f});
    return label;
}

// Tall buttons (the menu's Play) speak louder.
LabelStyle ButtonLabelStyle(Vec2 size) { return {size.y >= 150.0f ? kButtonTextSize * 1.5f : kButtonTextSize, kOnButton}; }

}  // namespace

Button& TextButton(ViewObject& parent, const std::string& name, const Wording& text, ButtonKind kind, Vec2 anchor,
                   Vec2 size, Vec2 offset, std::function<void()> action) {
    ViewObject& label = ButtonWithLabelSpace(parent, name, kind, anchor, size, offset, std::move(action));
    Label(label, text, ButtonLabelStyle(size)).SetBestFit(true, 24.0f);
    // The helper returned the label, so the button is its parent; MakeButton has put the component
    // there, so the pointer is not null.
    return *label.parent()->GetComponent<Button>();
}

// Returns the label rather than the button, for callers that change the text later.
TextLabel& ValueTextButton(ViewObject& parent, const std::string& name, const std::string& text, ButtonKind kind,
                           Vec2 anchor, Vec2 size, Vec2 offset, std::function<void()> action) {
    ViewObject& label = ButtonWithLabelSpace(parent, name, kind, anchor, size, offset, std::move(action));
    TextLabel& value = ValueLabel(label, text, ButtonLabelStyle(size));
    value.SetBestFit(true, 24.0f);
    return value;
}

Button& IconButton(ViewObject& parent, const std::string& name, const Sprite& icon, ButtonKind kind, Vec2 anchor,
                   float size, Vec2 offset, std::function<void()> action) {
    ViewObject& o = parent.AddChild(name);
    o.rect().Place(anchor, kCentre, {size, size}, offset);
    // The border grows with the button, 40 at size 120 and 20 at size 60, so the corners keep
    // their proportion on small buttons.
    SlicedPicture(o, ButtonSprite(kind), kButtonBorder * size / 120.0f, true);
    Button& button = MakeButton(o, std::move(action));
    ViewObject& iconObject = Centred(o, "Icon", {size * 0.62f, size * 0.62f}, {0.0f, size * 0.04f});
    Picture(iconObject, icon).SetPreserveAspect(true);
    return button;
}

// Picture and button share one object because Button looks for the Image to shade on its own
// object.
Button& PictureButton(ViewObject& o, const Sprite& sprite, std::function<void()> action) {
    Picture(o, sprite, true);
    return MakeButton(o, std::move(action));
}

std::vector<ViewObject*> StarRow(ViewObject& parent, const std::string& name, int count, float starSize, Vec2 anchor,
                                 Vec2 offset) {
    // A tenth of a star's size separates neighbours. Three stars of 100 make a row 330 wide with
    // left edges at 5, 115 and 225, so 5 is left over at either end.
    const float pitch = starSize * 1.1f;
    ViewObject& row = parent.AddChild(name);
    row.rect().Place(anchor, kCentre, {pitch * count, starSize}, offset);
    std::vector<ViewObject*> stars;
    for (int i = 0; i < count; ++i) {
        // Placed pins the star by its left edge, hence the half star taken off the centre of its
        // slot. Names count from 1.
        ViewObject& star = Placed(row, "Star" + std::to_string(i + 1), {0.0f, 0.5f}, {starSize, starSize},
                                  {pitch * (i + 0.5f) - starSize * 0.5f, 0.0f});
        // Stars start as the lit picture under a tint, so recolouring is enough to light one.
        Picture(star, "starLit").SetColor(kUnlitStar);
        stars.push_back(&star);
    }
    return stars;
}

Counter IconCounter(ViewObject& parent, const std::string& name, const Sprite& icon, Vec2 anchor, Vec2 size,
                    Vec2 offset, const std::string& value, LabelStyle style) {
    ViewObject& box = parent.AddChild(name);
    box.rect().Place(anchor, kCentre, size, offset);
    // The icon's square is as wide as the box is high, so the box must be wider than 1.15 times
    // its height to leave room for the number.
    const float iconSize = size.y;
    ViewObject& iconObject = Placed(box, "Icon", {0.0f, 0.5f}, {iconSize, iconSize});
    Picture(iconObject, icon).SetPreserveAspect(true);
    // The number starts a small gap after the icon and never runs under it.
    const float gap = iconSize * 0.15f;
    // Pinned to the box's right edge: in a 200 x 60 box the icon takes 60, the gap 9 and the label
    // the remaining 131.
    ViewObject& labelObject = Placed(box, "Label", {1.0f, 0.5f}, {size.x - iconSize - gap, size.y});
    TextLabel& label = ValueLabel(labelObject, value, style);
    return {&box, &label};
}

}  // namespace plat::kit
