#pragma once
// A button of a scene that has one of the cats say a random sentence.
#include "ui/click_button.h"

namespace game {

class OpenDialogueButton : public ClickButton {
public:
    void OnClick() override;
};

}  // namespace game
