#pragma once
// A button: click actions of two kinds, those bound in a view template (they stay) and those bound
// at run time with the component they belong to (ClearListeners removes them); template actions run
// first. Not interactable: clicks do nothing and the picture is greyed.
#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace plat {

class Button : public Component, public PointerHandler {
public:
    using Action = std::function<void()>;

    // Bound when a template builds the button.
    void AddTemplateListener(Action a) { onClick_.AddTemplateListener(std::move(a)); }
    // Bound at run time: runs only while `owner` is enabled, never once it is destroyed.
    void AddListener(Component& owner, Action a) { onClick_.AddListener(owner, std::move(a)); }
    void ClearListeners() { onClick_.ClearRuntime(); }
    size_t listenerCount() const { return onClick_.listenerCount(); }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    // Runs the click actions as a tap would.
    void Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

protected:
    void OnEnabled() override { UpdateTint(); }

private:
    void UpdateTint();

    UiEvent<> onClick_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace plat
