/*
 * Holds a value inside a range and lays out the fill and handle from it. Changes from code, range
 * setters and dragging all end in Set, which rounds, clamps and notifies. A press starts a drag
 * that OnFrame carries on by polling the pointer until it is up.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace plat {

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    // Also works for a reversed range: with minimum 10, maximum 0 and value 4, -6 / -10 gives 0.6.
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Clamp01(n)); }

void Slider::SetMinValue(float v) {
    if (min_ == v) return;
    min_ = v;
    Set(value_, true);
    // The same value can sit elsewhere in the new range, and Set returns early when the value
    // stays: 5 moves from 0.5 in 0..10 to 0 in 5..10.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (max_ == v) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) dragging_ = false;
}

void Slider::SetVertical(bool on) {
    vertical_ = on;
    UpdateVisuals();
}

void Slider::SetFillRect(ViewObject* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(ViewObject* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;
    if (wholeNumbers_) v = std::round(v);
    // Clamp gets the smaller bound first, even when the range is reversed.
    v = Clamp(v, std::min(min_, max_), std::max(min_, max_)) + 0.0f;  // + 0: no "-0" from rounding
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Fire(value_);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!interactable_) return;
    dragging_ = true;
    SetFromPointer(e.position);
}

void Slider::OnFrame() {
    if (!dragging_) return;
    const Input& input = Engine::Get().input();
    if (!input.pointerDown()) {
        dragging_ = false;
        return;
    }
    SetFromPointer(input.pointerPosition());
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    Rect area = rect().WorldRect();
    // A slider without width has no position to divide by.
    if (area.width <= 0.0f) return;
    // With the left edge at 100 and width 200, a pointer at 150 gives 0.25.
    SetNormalizedValue((screenPoint.x - area.x) / area.width);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (ViewObject* fill = fillRect_.get()) {
        RectTransform& r = fill->rect();
        r.SetAnchors(r.anchorMin(), vertical_ ? Vec2{r.anchorMax().x, n} : Vec2{n, r.anchorMax().y});
    }
    if (ViewObject* handle = handleRect_.get()) {
        RectTransform& r = handle->rect();
        if (vertical_) {
            r.SetAnchors({r.anchorMin().x, n}, {r.anchorMax().x, n});
        } else {
            r.SetAnchors({n, r.anchorMin().y}, {n, r.anchorMax().y});
        }
    }
}

}  // namespace plat
