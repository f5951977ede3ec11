#pragma once
// A button: click actions of two kinds, those bound in a view template (they stay) and those bound
// at run time (ClearListeners removes them); template actions run first. Not interactable: clicks
// do nothing and the picture is greyed.
#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/pointer_handler.h"

namespace plat {

class Button : public Component, public PointerHandler {
public:
    using Action = std::function<void()>;

    // Bound when a template builds the button.
    void AddTemplateListener(Action a) { templateActions_.push_back(std::move(a)); }
    // Bound at run time.
    void AddListener(Action a) { runtimeActions_.push_back(std::move(a)); }
    void ClearListeners() { runtimeActions_.clear(); }
    size_t listenerCount() const { return templateActions_.size() + runtimeActions_.size(); }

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

    std::vector<Action> templateActions_;
    std::vector<Action> runtimeActions_;
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace plat
