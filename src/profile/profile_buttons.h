#pragma once
// The way into the profile from a scene's heads-up display, and a label that shows the player's name.
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace game {

// Its own button opens the profile pop-up.
class PlayerProfileButton : public plat::Component {
protected:
    void OnFirstRun() override;

private:
    plat::Button* button = nullptr;
};

// On a text label: the saved name, each time the label is shown.
class ShowUsername : public plat::Component {
protected:
    void OnEnabled() override;
};

}  // namespace game
