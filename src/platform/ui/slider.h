#pragma once
// A slider: a value between minValue and maxValue (optionally whole numbers), shown by a fill
// rectangle that grows from the left (or, vertical, from the bottom) and a handle that sits at the
// value. A press on the
// slider sets the value from the pointer's x and drags it while the pointer stays down.
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace plat {

class Slider : public Component, public PointerHandler {
public:
    using Listener = std::function<void(float)>;

    float value() const { return value_; }
    // Clamped to the range and rounded when whole numbers; listeners hear only real changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value's position in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // A minimum above the maximum makes the slider run from right to left. Changing the range or
    // the rounding re-clamps the value (and notifies when it moves).
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    void AddTemplateValueChangedListener(Listener l) { onValueChanged_.AddTemplateListener(std::move(l)); }
    // Heard only while `owner` is enabled, never once it is destroyed.
    void AddValueChangedListener(Component& owner, Listener l) { onValueChanged_.AddListener(owner, std::move(l)); }
    void ClearListeners() { onValueChanged_.ClearRuntime(); }
    size_t listenerCount() const { return onValueChanged_.listenerCount(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isDragging() const { return dragging_; }

    // Vertical: the fill's top anchor and the handle's vertical anchors follow the value instead.
    void SetVertical(bool on);
    // Child view objects laid out from the value: the fill's right anchor and the handle's
    // horizontal anchors follow the normalised value.
    void SetFillRect(ViewObject* fill);
    void SetHandleRect(ViewObject* handle);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { dragging_ = false; }

protected:
    void OnEnabled() override { UpdateVisuals(); }
    void OnFrame() override;
    void OnDisabled() override { dragging_ = false; }

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screenPoint);
    void UpdateVisuals();

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    bool vertical_ = false;
    bool interactable_ = true;
    bool dragging_ = false;
    Handle<ViewObject> fillRect_;
    Handle<ViewObject> handleRect_;
    UiEvent<float> onValueChanged_;
};

}  // namespace plat
