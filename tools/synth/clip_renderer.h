#pragma once
// Plays a description's voices into one clip and masters it: effects end with a short fade;
// music wraps every tail and echo that rings past its end around to its start, so the loop
// joins seamlessly.
#include <vector>

#include "description.h"

namespace synth {

struct RenderedClip {
    std::vector<float> samples;  // interleaved, exactly description.Frames() frames
    int channels = 1;
    int rate = 0;
};

// Deterministic: the same description always gives the same samples. Throws SynthError when
// the clip cannot be mastered (silent, or too spiky to reach its loudness).
RenderedClip RenderClip(const ClipDescription& description);

}  // namespace synth
