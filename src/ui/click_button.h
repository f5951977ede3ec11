#pragma once
// A component that makes its object's own button do one thing: when it first runs, the button is
// bound to its OnClick and to the UI click sound.
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace game {

class ClickButton : public plat::Component {
public:
    virtual void OnClick() = 0;

protected:
    void OnFirstRun() override;

    plat::Button* button = nullptr;
};

}  // namespace game
