#pragma once
// The login prompt's login button: signed out, it signs the player in and closes the prompt;
// signed in (the prompt opened again by a leaderboard button), it signs the player out. Its
// action is chosen once, when it is created.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace game {

class LoginWithGPSButton : public plat::Component {
public:
    plat::TextLabel* buttonText = nullptr;

protected:
    void OnCreated() override;

private:
    plat::Button* button_ = nullptr;
};

}  // namespace game
