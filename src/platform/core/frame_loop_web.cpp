#include "platform/core/frame_loop.h"

#include <emscripten.h>

#include <utility>

namespace plat {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void RunBrowserFrame() {
    if (!Frame()()) emscripten_cancel_main_loop();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, const std::function<void()>&) {
    Frame() = std::move(frame);
    // 0 frames a second: the browser's animation callback, at the display's rate. The last
    // argument unwinds the caller, so main() never returns and the game lives on.
    emscripten_set_main_loop(RunBrowserFrame, 0, 1);
}

}  // namespace plat
