#pragma once
// A button of a scene that has one of the cats say a random sentence.
#include "platform/scene/component.h"
#include "platform/ui/button.h"

namespace game {

class OpenDialogueButton : public plat::Component {
public:
    void OnClick();

protected:
    void OnFirstRun() override;

private:
    plat::Button* button = nullptr;
};

}  // namespace game
