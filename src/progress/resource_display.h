#pragma once
// What the player profile shows on the heads-up display of the scene in use: the heart slots, the
// refill countdown and the coin label. The pop-up manager, which holds the display, provides it.
#include "platform/core/provided.h"

namespace game {

class ResourceDisplay : public plat::Provided<ResourceDisplay> {
public:
    static constexpr const char* kProviderName = "UIManager";

    virtual void RefreshHeartsUI() = 0;
    virtual void RefreshHeartsTimer(int time) = 0;
    virtual void SetHeartsTimerMax() = 0;
    virtual void RefreshCoinsUI(int i) = 0;

protected:
    ~ResourceDisplay() = default;
};

}  // namespace game
