#pragma once
// The small decoration that jumps off a cleared cell and falls off the screen, shrinking and
// fading as it goes so that it reads as gone and never hides the live pieces it passes over.
// Reused once it has left the screen; input waits until every decoration is a second old.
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
    void ShowAge();

    plat::InvokeHandle decay_;
    float age_ = 0.0f;  // game seconds since it started
};

}  // namespace game
