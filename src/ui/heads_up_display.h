#pragma once
// A scene's heads-up display of the player's resources: the heart slots (each with an image), the
// heart countdown and the coin label. The scene-load handler hands it to the pop-up manager.
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text_label.h"

namespace game {

class HeadsUpDisplay : public plat::Component {
public:
    std::vector<plat::ViewObject*> hearts;
    plat::TextLabel* heartsTimer = nullptr;
    plat::TextLabel* coins = nullptr;
};

}  // namespace game
