#pragma once
// One oscillator of a note. Square and saw are band-limited with polyBLEP, so their jumps do not
// alias; noise is a seeded generator, so every render is the same.
#include <cstdint>

#include "description.h"

namespace synth {

class Oscillator {
public:
    Oscillator(Wave wave, double pulseWidth, uint32_t seed);

    // The next sample, -1..1, moving on by `increment` cycles (frequency / rate). `phaseShift`,
    // in cycles, is where frequency modulation pushes a sine.
    double Next(double increment, double phaseShift = 0);

private:
    Wave wave_;
    double pulseWidth_;
    double phase_ = 0;  // 0..1
    uint32_t noise_;
};

}  // namespace synth
