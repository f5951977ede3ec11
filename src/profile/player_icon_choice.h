#pragma once
// The change-icon pop-up: a slot for each of the player's icons, a preview of the one picked, and a
// confirm that makes it the player's icon. The four icons sold in the store stay locked, saying so
// when tapped, until they are bought.
#include <string>

#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/pop_up_content.h"

namespace game {

class PlayerIconChoiceScreen : public plat::Component, public PopUpContent {
public:
    plat::ViewObject* playerIcon = nullptr;  // its image is the preview
    plat::Sprite selectedIcon;
    plat::Button* button = nullptr;

    // Saves the picked icon and shows it on the profile and the map, then closes with a message. An
    // icon that is not one of the player's icons is not saved, and the pop-up stays.
    void ConfirmChangeOfIcon();
    void Select(const plat::Sprite& icon);

    // Each opening starts from the player's icon, not from a pick left unconfirmed.
    void OnPopUpOpened() override;
    void OnPopUpHiding() override {}
};

// One icon slot: its first child shows the icon and that child's first child is the lock overlay.
class ProfileImageButton : public plat::Component {
public:
    PlayerIconChoiceScreen* playerIconChoiceScreen = nullptr;
    std::string icon;  // empty for a free icon, else the name of the cat sold in the store

    // The picked icon goes to the preview.
    void ChangeProfileImage();
    // Tells the player to buy the icon in the store.
    void ProfileImageLocked();

protected:
    // Bound each time the slot is shown, so an icon bought meanwhile is open now.
    void OnEnabled() override;

private:
    plat::Button* button = nullptr;
};

}  // namespace game
