#pragma once
// On the board: the first time the player starts a level, the tutorial opens over it. It is saved
// as shown at once, so it never comes again, even when that first level is left during it.
#include "platform/scene/component.h"

namespace game {

class FirstLevelTutorial : public plat::Component {
protected:
    // After the board's own start, which comes first on its object.
    void OnFirstRun() override;
};

}  // namespace game
