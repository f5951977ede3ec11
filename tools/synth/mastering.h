#pragma once
// What happens to a clip after its notes are played: echoes, removing DC, the fade at an
// effect's end, and bringing every clip to its loudness without letting a peak clip.
#include <cstddef>
#include <vector>

#include "description.h"

namespace synth {

// Loudness is the RMS over the whole clip, in dB of full scale. Effects stand out over the
// music by a fixed margin; no sample of either passes the ceiling.
constexpr double kEffectLoudnessDb = -17;
constexpr double kMusicLoudnessDb = kEffectLoudnessDb - 8;
constexpr double kPeakCeilingDb = -1;

double RmsDb(const std::vector<float>& samples);
double PeakDb(const std::vector<float>& samples);

// Adds repeats `echo.time` apart, each `echo.feedback` times the one before, at `echo.mix`.
// A loop's repeats run on past its end into its start.
void AddEcho(std::vector<double>& samples, const Echo& echo, int rate, bool loop);

// A gentle high-pass far below hearing, so no clip carries a DC offset.
void RemoveDc(std::vector<double>& samples, int rate, bool loop);

// Fades the last few milliseconds to silence, so an effect cut at its length does not click.
void FadeOutEnd(std::vector<double>& samples, int rate);

// Scales interleaved samples to `loudnessDb`; if peaks would then pass `ceilingDb`, a smooth
// look-ahead limiter lowers just them and the scaling is done again. Throws SynthError when the
// clip is silent or the limiter cannot settle.
void Normalise(std::vector<float>& samples, int channels, int rate, bool loop, double loudnessDb,
               double ceilingDb);

}  // namespace synth
