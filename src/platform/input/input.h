#pragma once
// Input as the game sees it: one pointer (mouse or touch) in screen pixels with y up, keys pressed
// this frame, and typed text. The host feeds events in; the engine hands them out at the input
// phase of the next frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;

namespace plat {

// Cancel: the press ends without a release (the window lost focus or was minimised, the app went
// to the background); whatever the press started is let go without taking effect.
enum class PointerAction { Press, Release, Move, Cancel };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    Vec2 position;  // screen pixels, y up
};

// Sees the input the host hands over, as it is handed over: a recorder of play listens here.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnPointer(const PointerInput& input) = 0;
    virtual void OnKeyDown(int32_t keycode) = 0;
    virtual void OnText(const std::string& utf8) = 0;
    virtual void OnAppPause(bool paused) = 0;
};

class Input {
public:
    // Host side.
    void PushPointer(PointerAction action, Vec2 position);
    // Ends a press without a release; the finger that drove the pointer drives it no longer.
    void CancelPointer();
    void PushKeyDown(int32_t keycode);
    void PushText(const std::string& utf8);
    // Translates an SDL event (mouse, touch, keys, text; a window losing focus, minimised or
    // hidden cancels the press), given the window's size in window units
    // and how many pixels a window unit has (high-density screens); true when it was an input event.
    bool HandleSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight, float pixelsPerUnit = 1.0f);
    bool HasPending() const { return !pointerQueue_.empty() || !keyQueue_.empty() || !textQueue_.empty(); }
    // One observer at most; none to stop. The engine also tells it of app pauses.
    void SetObserver(InputObserver* observer) { observer_ = observer; }
    InputObserver* observer() const { return observer_; }

    // Game side.
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }
    // True in the frame in which the pointer went down (even when it also came up in that frame).
    bool pointerPressedThisFrame() const { return pressedThisFrame_; }
    // True in the frame in which the key went down (SDL keycodes, e.g. SDLK_a).
    bool GetKeyDown(int32_t keycode) const;
    const std::string& textThisFrame() const { return textThisFrame_; }

    // Engine side: forgets the last frame's keys, text and press at the start of a frame, then
    // moves the queued events into this frame.
    void EndFrame();
    void BeginFrame(std::vector<PointerInput>& pointerEvents);
    void SetPointer(Vec2 p, bool down) {
        if (down && !pointerDown_) pressedThisFrame_ = true;
        pointer_ = p;
        pointerDown_ = down;
    }

private:
    std::vector<PointerInput> pointerQueue_;
    std::vector<int32_t> keyQueue_;
    std::string textQueue_;
    std::vector<int32_t> keysThisFrame_;
    std::string textThisFrame_;
    Vec2 pointer_;
    bool pointerDown_ = false;
    bool pressedThisFrame_ = false;
    int64_t activeFinger_ = -1;
    InputObserver* observer_ = nullptr;
};

}  // namespace plat
