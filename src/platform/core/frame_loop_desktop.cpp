/*
 * Blocks its caller, alternating frame and pace until a frame returns false.
 */
#include "platform/core/frame_loop.h"

namespace plat {

void RunFrameLoop(std::function<bool()> frame, const std::function<void()>& pace) {
    while (frame()) pace();
}

}  // namespace plat
