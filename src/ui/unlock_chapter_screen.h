#pragma once
// The chapter unlock pop-up: the player's stars against those the next chapter asks for, and one
// button, green when there are enough and red when there are not.
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace game {

class UnlockChapterScreen : public plat::Component {
public:
    plat::TextLabel* buttonText = nullptr;  // the template's own label
    plat::TextLabel* starsText = nullptr;
    plat::Sprite greenButton;
    plat::Sprite redButton;
    plat::Button* unlockButton = nullptr;
};

}  // namespace game
