/*
 * Pointer events and code both end in Click, which fires the actions only while the button is
 * interactable and active.
 */
#include "platform/ui/button.h"

#include "platform/ui/image.h"

namespace plat {

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    UpdateTint();
}

void Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick_.Fire();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    UpdateTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

// Disabled outranks pressed. The shade leaves the picture's own colour untouched.
void Button::UpdateTint() {
    if (auto* image = GetComponent<Image>()) image->SetShade(!interactable_ ? 0.55f : (pressed_ ? 0.85f : 1.0f));
}

}  // namespace plat
