#pragma once
// The small decoration that jumps off a cleared cell and falls off the screen. Reused once it
// has left the screen; input waits until every decoration is a second old.
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace game {

class KilledPiece : public plat::Component {
public:
    bool falling = false;
    bool inactive = false;
    float speed = 16.0f;
    float gravity = 32.0f;
    plat::Vec2 moveDir;
    plat::RectTransform* rect = nullptr;
    plat::Image* img = nullptr;

    void Initialize(const plat::Sprite& piece, plat::Vec2 start);
    void Decay() { inactive = true; }

protected:
    void OnFrame() override;

private:
    plat::InvokeHandle decay_;
};

}  // namespace game
