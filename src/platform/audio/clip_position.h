#pragma once
// Where a source is in its clip, in frames of the clip (fractional), as output frames go by.
// Mixing moves it one output frame at a time; a source nobody listens to skips a stretch at once
// and must land on the very same double, so headless runs end clips on the same frames as a
// sound card would.
#include <cstddef>

namespace plat {

// Moves `position` on by one output frame of `step` clip frames: a looping clip wraps at `end`;
// false (position left past the end) when a clip that does not loop has run out.
bool StepPosition(double& position, double step, double end, bool loop);

// The same as `frames` calls of StepPosition, bit for bit, stopping at the first false, but in
// runs: while the position stays within one power of two, every step adds the same rounded
// amount, so a run is one multiplication. Only the steps at a power of two, a wrap or near the
// end are taken one by one.
bool SkipPositions(double& position, double step, double end, bool loop, size_t frames);

}  // namespace plat
