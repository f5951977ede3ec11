#pragma once
// One note of an instrument: its oscillators with pitch slide, vibrato and FM, then its filter,
// shaped by its envelope.
#include <cstdint>
#include <vector>

#include "description.h"

namespace synth {

// Mono samples at `rate` lasting the held time plus the release. `seed` feeds the noise.
std::vector<float> RenderNote(const Instrument& instrument, double frequency, double heldSeconds,
                              double velocity, int rate, uint32_t seed);

}  // namespace synth
