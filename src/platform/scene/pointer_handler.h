#pragma once
// Implemented by components that take pointer input. A press goes to the nearest handler at or
// above the topmost hit object; its release goes to the same handler; a click is a release over
// the pressed object.
#include "platform/core/math.h"

namespace plat {

struct PointerEvent {
    Vec2 position;       // screen pixels, y up
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The press ended without a release (focus lost, app in the background): no click follows.
    virtual void OnPointerCancel(const PointerEvent&) {}
};

}  // namespace plat
