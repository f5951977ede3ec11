/*
 * Turns host events into queued input and releases it one frame at a time. The Push methods append
 * to the queues and tell the observer at once, so it hears of input before the game does. At the
 * frame's start EndFrame clears the old frame, then BeginFrame swaps the queues in; pointer state
 * itself changes only through SetPointer.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

void Input::PushPointer(PointerAction action, Vec2 position) {
    pointerQueue_.push_back({action, position});
    // The observer gets a reference into the queue, good only until the queue next changes.
    if (observer_) observer_->OnPointer(pointerQueue_.back());
}

void Input::CancelPointer() {
    activeFinger_ = -1;
    // The cancel carries the position last set by SetPointer, which may lag behind moves still
    // queued.
    PushPointer(PointerAction::Cancel, pointer_);
}

void Input::PushKeyDown(int32_t keycode) {
    keyQueue_.push_back(keycode);
    if (observer_) observer_->OnKeyDown(keycode);
}

void Input::PushText(const std::string& utf8) {
    // Texts arriving between two frames run together: "a" then "b" is read as "ab".
    textQueue_ += utf8;
    if (observer_) observer_->OnText(utf8);
}

bool Input::HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight, float pixelsPerUnit) {
    const float w = static_cast<float>(windowWidth) * pixelsPerUnit;
    const float h = static_cast<float>(windowHeight) * pixelsPerUnit;
    // SDL counts y downwards from the top, so it is flipped: with a height of 600 units at 2
    // pixels each, y = 100 becomes 1200 - 200 = 1000.
    auto fromWindow = [h, pixelsPerUnit](int x, int y) {
        return Vec2(static_cast<float>(x) * pixelsPerUnit, h - static_cast<float>(y) * pixelsPerUnit);
    };
    // Finger coordinates come as fractions of the window, so they scale by its full pixel size.
    auto fromFinger = [w, h](float x, float y) { return Vec2(x * w, (1.0f - y) * h); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as a mouse event; skipping those keeps one touch from
            // pressing twice. They still count as input, hence true.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            PushPointer(PointerAction::Press, fromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            PushPointer(PointerAction::Release, fromWindow(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            PushPointer(PointerAction::Move, fromWindow(e.motion.x, e.motion.y));
            return true;
        // Touch: the first finger down drives the pointer until it is lifted.
        case SDL_FINGERDOWN:
            // -1 means no finger drives the pointer; further fingers are swallowed while one does.
            if (activeFinger_ != -1) return true;
            activeFinger_ = e.tfinger.fingerId;
            PushPointer(PointerAction::Press, fromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == activeFinger_) PushPointer(PointerAction::Move, fromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // Also drops the late lift of a finger whose press was cancelled, so no stray release
            // follows. Another finger still down does not take over; a new touch must begin.
            if (e.tfinger.fingerId != activeFinger_) return true;
            activeFinger_ = -1;
            PushPointer(PointerAction::Release, fromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        // The release of a press held while the window goes away may never come.
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    CancelPointer();
                    return true;
                default:
                    return false;
            }
        case SDL_KEYDOWN:
            // Repeats from a held key are dropped, so GetKeyDown reports only the first press.
            if (!e.key.repeat) PushKeyDown(e.key.keysym.sym);
            return true;
        case SDL_TEXTINPUT:
            PushText(e.text.text);
            return true;
        default:
            return false;
    }
}

bool Input::GetKeyDown(int32_t keycode) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), keycode) != keysThisFrame_.end();
}

// Must run before BeginFrame, or it would wipe the new frame's keys and text. The held state of
// the pointer is kept, as a press can span many frames.
void Input::EndFrame() {
    pressedThisFrame_ = false;
    keysThisFrame_.clear();
    textThisFrame_.clear();
}

void Input::BeginFrame(std::vector<PointerInput>& pointerEvents) {
    // Whatever the caller's vector held is discarded; swapping lets both buffers keep their memory
    // for later frames.
    pointerEvents.swap(pointerQueue_);
    pointerQueue_.clear();
    keysThisFrame_.swap(keyQueue_);
    keyQueue_.clear();
    textThisFrame_.swap(textQueue_);
    textQueue_.clear();
}

}  // namespace plat
