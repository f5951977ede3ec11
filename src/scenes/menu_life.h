#pragma once
// Keeps the main menu from standing still: clouds drift across the sky, the kitten blinks now and
// then, the start button breathes. Everything moves on one slow beat in real time (so a paused game
// time does not freeze the menu), and a menu at rest redraws only on that beat, not every frame.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace plat {
class Image;
}

namespace game {

class MenuLife : public plat::Component {
public:
    // The menu redraws this often at most while nothing else happens.
    static constexpr float kBeatSeconds = 1.25f;

    MenuLife(std::vector<plat::ViewObject*> clouds, plat::ViewObject& kitten, plat::ViewObject& button);

protected:
    void OnEnabled() override;

private:
    plat::Routine Beat();
    void Move(double seconds);

    std::vector<plat::Handle<plat::ViewObject>> clouds_;
    std::vector<float> cloudStart_;  // each cloud's own place in the drift
    plat::Handle<plat::ViewObject> kitten_;
    plat::Handle<plat::ViewObject> button_;
};

}  // namespace game
