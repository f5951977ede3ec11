#pragma once
// Marks a root object as a UI canvas: 1080 x 1920 reference units, scaled to fit the screen and
// letterboxed. Canvases are drawn in order of sortingOrder, then in the order of the roots.
#include "platform/scene/component.h"

namespace plat {

class Canvas : public Component {
public:
    explicit Canvas(int sortingOrder = 0) : sortingOrder_(sortingOrder) {}
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

protected:
    void OnAttached() override { rect().SetScreenRoot(true); }

private:
    int sortingOrder_;
};

}  // namespace plat
