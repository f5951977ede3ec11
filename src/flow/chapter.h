#pragma once
// A chapter page: its level buttons in order; the last is the chapter's last level.
#include <vector>

#include "flow/level.h"
#include "platform/scene/component.h"

namespace game {

class Chapter : public plat::Component {
public:
    std::vector<Level*> levels;

    // The page that holds this object, or none.
    static Chapter* Containing(plat::ViewObject& o);
};

}  // namespace game
