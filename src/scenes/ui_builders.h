#pragma once
// Small helpers for building view templates in code.
#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace plat {
class ViewObject;
class Button;
}

namespace game::ui {

// A child placed at an anchor of its parent, with the pivot at the same spot.
plat::ViewObject& Placed(plat::ViewObject& parent, const std::string& name, plat::Vec2 anchor, plat::Vec2 size,
                         plat::Vec2 offset = {});
// A child filling its parent.
plat::ViewObject& Filling(plat::ViewObject& parent, const std::string& name);
plat::Image& Picture(plat::ViewObject& o, const plat::Sprite& sprite, bool takesInput = false);
plat::TextLabel& Label(plat::ViewObject& o, const std::string& text, float size, plat::Color color,
                       plat::TextAnchor alignment = plat::TextAnchor::MiddleCenter, bool bold = true);
// A button with a picture and a label filling it; `action` is bound in the template.
plat::Button& PictureButton(plat::ViewObject& o, const plat::Sprite& sprite, std::function<void()> action);

}  // namespace game::ui
