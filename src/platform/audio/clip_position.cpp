#include "platform/audio/clip_position.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

// Steps like 44100/48000 are not exact in binary: summed over a clip they can fall a hair
// short of its end, which would cost one extra output frame of playing.
constexpr double kEndTolerance = 1e-6;

// How many steps from `position` on each add exactly `increment` and none reaches a power of
// two, a wrap or the end's tolerance; 0 when the next step must be taken on its own.
size_t PlainRun(double position, double step, double end, bool loop, size_t frames, double& increment) {
    if (!(position > 0.0) || !(end > 0.0)) return 0;
    int exponent = 0;
    std::frexp(position, &exponent);
    // The position lies in [2^(exponent-1), 2^exponent), where doubles are `ulp` apart: the
    // rounded sum of a multiple of `ulp` and the step is that multiple plus the step rounded to
    // a multiple of `ulp`, the same every time, unless the step is exactly halfway between two.
    const double ulp = std::ldexp(1.0, exponent - 53);
    const double top = std::ldexp(1.0, exponent);
    const double units = step / ulp;
    if (!(units < 0x1p52)) return 0;
    const double whole = std::floor(units);
    const double fraction = units - whole;
    if (fraction == 0.5) return 0;
    increment = (fraction > 0.5 ? whole + 1.0 : whole) * ulp;
    if (increment <= 0.0) return 0;
    // Margins well clear of where the rounding of the end's checks could go either way.
    const double endUlp = std::ldexp(1.0, std::ilogb(end) - 52);
    const double lastPosition = loop ? end - 4.0 * endUlp : end - 2.0 * kEndTolerance - 4.0 * endUlp;
    const double lastStart = top - step - 2.0 * ulp;  // the run's last step starts at or below
    auto fits = [&](size_t k) {
        const double n = static_cast<double>(k);
        return position + n * increment <= lastPosition && position + (n - 1.0) * increment <= lastStart;
    };
    const double byEnd = std::floor((lastPosition - position) / increment);
    const double byTop = std::floor((lastStart - position) / increment) + 1.0;
    const double most = std::min({static_cast<double>(frames), byEnd, byTop});
    if (!(most >= 1.0)) return 0;
    auto run = static_cast<size_t>(most);
    while (run > 0 && !fits(run)) --run;
    return run;
}

}  // namespace

bool StepPosition(double& position, double step, double end, bool loop) {
    position += step;
    if (!loop && position + kEndTolerance >= end) return false;
    if (position >= end) position = std::fmod(position, end);
    return true;
}

bool SkipPositions(double& position, double step, double end, bool loop, size_t frames) {
    while (frames > 0) {
        double increment = 0.0;
        if (const size_t run = PlainRun(position, step, end, loop, frames, increment)) {
            position += static_cast<double>(run) * increment;
            frames -= run;
            continue;
        }
        if (!StepPosition(position, step, end, loop)) return false;
        --frames;
    }
    return true;
}

}  // namespace plat
