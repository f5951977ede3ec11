#pragma once
// A toggle: an on/off switch that shows its checkmark object while on; a click flips it. Toggles
// in a ToggleGroup are exclusive: turning one on turns the others off.
#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace plat {

class ToggleGroup;

class Toggle : public Component, public PointerHandler {
public:
    using Listener = std::function<void(bool)>;

    bool isOn() const { return isOn_; }
    // Listeners hear only real changes. Code may switch off the last toggle of a group that does
    // not allow it; only clicks are held to that rule.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void AddTemplateValueChangedListener(Listener l) { onValueChanged_.AddTemplateListener(std::move(l)); }
    // Heard only while `owner` is enabled, never once it is destroyed.
    void AddValueChangedListener(Component& owner, Listener l) { onValueChanged_.AddListener(owner, std::move(l)); }
    void ClearListeners() { onValueChanged_.ClearRuntime(); }
    size_t listenerCount() const { return onValueChanged_.listenerCount(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    // The checkmark: active while on, hidden while off.
    void SetGraphic(ViewObject* checkmark);
    // Joins a group (or leaves it with nullptr); joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    // Flips the toggle as a tap would.
    void Click();
    void OnPointerClick(const PointerEvent&) override { Click(); }

protected:
    void OnDestroyed() override { SetGroup(nullptr); }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    bool interactable_ = true;
    Handle<ViewObject> graphic_;
    Handle<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
};

class ToggleGroup : public Component {
public:
    // Whether a click may switch off the toggle that is on, leaving none on.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    // The toggle that is on, or none.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Each toggle turned off here notifies its own listeners when asked to.
    void TurnOthersOff(Toggle& keep, bool notify);

    bool allowSwitchOff_ = false;
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace plat
