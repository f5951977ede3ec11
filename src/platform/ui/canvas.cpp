/*
 * Stores the drawing order and, if an engine exists, requests a redraw.
 */
#include "platform/ui/canvas.h"

#include "platform/scene/engine.h"

namespace plat {

void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    if (Engine::Exists()) Engine::Get().MarkDirty();
}

}  // namespace plat
