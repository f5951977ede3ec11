#pragma once
// What a coin reward asks of the world map's display, which sits above the reward buttons (the map's
// pop-ups hold them) and provides this while its scene is shown.
#include "platform/core/provided.h"

namespace game {

class WorldMapDisplay : public plat::Provided<WorldMapDisplay> {
public:
    static constexpr const char* kProviderName = "WorldMapUI";

    // Redraws the map's page and its heads-up display from the saved progress.
    virtual void RefreshUI() = 0;

protected:
    ~WorldMapDisplay() = default;
};

}  // namespace game
