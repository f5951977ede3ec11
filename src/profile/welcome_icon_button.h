#pragma once
// An icon slot of the player-name pop-up: a tap makes its icon (the picture of its first child)
// the player's icon and shows it in the pop-up's preview. Only free icons are offered there.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

class ProfileImageButtonWelcomeScreen : public plat::Component {
public:
    plat::Image* playerStartProfile = nullptr;  // the preview
    int id = 0;                                 // the icon's number among the pop-up manager's icons

    void ChangeProfileImage();

protected:
    void OnFirstRun() override;

private:
    plat::Button* button = nullptr;
};

}  // namespace game
