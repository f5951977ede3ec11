/*
 * Finds the chapter page an object belongs to by climbing its parents, starting at the object
 * itself.
 */
#include "flow/chapter.h"

namespace game {

Chapter* Chapter::Containing(plat::ViewObject& o) {
    for (plat::ViewObject* p = &o; p; p = p->parent()) {
        if (auto* page = p->GetComponent<Chapter>()) return page;
    }
    return nullptr;
}

}  // namespace game
