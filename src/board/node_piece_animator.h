#pragma once
// Sends a piece view's animation triggers: "Swing" (idle), "Pulsate" (bombs), "Exploding".
#include "platform/scene/component.h"

namespace plat {
class Animator;
}

namespace game {

class NodePieceAnimator : public plat::Component {
public:
    plat::Animator* anim = nullptr;

    void StartSwing();
    void StartPulsating();
    void StartExplosion();

protected:
    void OnFirstRun() override;

private:
    void Send(const char* trigger);
};

}  // namespace game
