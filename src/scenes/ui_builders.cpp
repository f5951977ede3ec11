/*
 * Makes the views and components that templates are put together from. Placed and Filling add a
 * named child and set its rect, while Picture and Label add a component to a view that already
 * exists. Each helper returns a reference to what it made, so the result of one can be passed
 * straight into another.
 */
#include "scenes/ui_builders.h"

#include "platform/scene/view_object.h"
#include "platform/ui/button.h"

namespace game::ui {

plat::ViewObject& Placed(plat::ViewObject& parent, const std::string& name, plat::Vec2 anchor, plat::Vec2 size,
                         plat::Vec2 offset) {
    plat::ViewObject& o = parent.AddChild(name);
    // The anchor is passed twice, as anchor and as pivot, so a corner anchor lines up the child's
    // own corner with the parent's.
    o.rect().Place(anchor, anchor, size, offset);
    return o;
}

plat::ViewObject& Filling(plat::ViewObject& parent, const std::string& name) {
    plat::ViewObject& o = parent.AddChild(name);
    o.rect().Stretch();
    return o;
}

plat::Image& Picture(plat::ViewObject& o, const plat::Sprite& sprite, bool takesInput) {
    plat::Image& image = o.AddComponent<plat::Image>(sprite);
    image.SetRaycastTarget(takesInput);
    return image;
}

plat::TextLabel& Label(plat::ViewObject& o, const std::string& text, float size, plat::Color color,
                       plat::TextAnchor alignment, bool bold) {
    plat::TextLabel& label = o.AddComponent<plat::TextLabel>(text, size, color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    return label;
}

plat::Button& PictureButton(plat::ViewObject& o, const plat::Sprite& sprite, std::function<void()> action) {
    // The picture takes input here, unlike the default, so that it catches the taps for the button
    // added to the same view.
    Picture(o, sprite, true);
    plat::Button& button = o.AddComponent<plat::Button>();
    button.AddTemplateListener(std::move(action));
    return button;
}

}  // namespace game::ui
