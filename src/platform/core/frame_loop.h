#pragma once
// Who drives the frames. On the desktop the loop runs here; in a browser nothing may block, so
// the page's animation callback calls each frame and the loop's caller never gets control back.
#include <functional>

namespace plat {

// Calls `frame` once per displayed frame until it returns false, then returns. On the desktop
// `pace` runs after each frame and waits for the next one. In a browser the page paces the frames:
// `pace` is never called, and RunFrameLoop does not return to its caller (the frames go on from
// the page; everything they use must outlive the call, so keep it off the caller's stack).
void RunFrameLoop(std::function<bool()> frame, const std::function<void()>& pace);

}  // namespace plat
