#include "oscillator.h"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

double Wrap(double phase) { return phase - std::floor(phase); }

// The correction that rounds off a unit jump at phase 0 over one sample either side.
double PolyBlep(double phase, double increment) {
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1;
    }
    if (phase > 1 - increment) {
        const double t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double pulseWidth, uint32_t seed)
    : wave_(wave), pulseWidth_(pulseWidth), noise_(seed == 0 ? 0x9E3779B9u : seed) {}

double Oscillator::Next(double increment, double phaseShift) {
    const double p = phase_;
    phase_ = Wrap(phase_ + increment);
    switch (wave_) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * (p + phaseShift));
        case Wave::Triangle:
            // Starts at 0 rising, like the sine; its overtones fall fast enough not to alias.
            return 1 - 4 * std::abs(Wrap(p + 0.25) - 0.5);
        case Wave::Saw: {
            // Starts at 0 too: the jump sits half a cycle in.
            const double s = Wrap(p + 0.5);
            return 2 * s - 1 - PolyBlep(s, increment);
        }
        case Wave::Square: {
            const double high = p < pulseWidth_ ? 1 : -1;
            const double rise = PolyBlep(p, increment);
            const double fall = PolyBlep(Wrap(p - pulseWidth_), increment);
            // A narrow pulse spends longer low: remove that offset so it carries no DC.
            return high + rise - fall - (2 * pulseWidth_ - 1);
        }
        case Wave::Noise:
            noise_ ^= noise_ << 13;
            noise_ ^= noise_ >> 17;
            noise_ ^= noise_ << 5;
            return noise_ / 2147483648.0 - 1;
    }
    return 0;
}

}  // namespace synth
