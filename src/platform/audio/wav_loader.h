#pragma once
// Reads a WAV file into a clip: 16-bit PCM, 32-bit float or 4-bit IMA ADPCM, mono or stereo,
// any rate.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace plat {

// The clip is named after the file (without folder and extension). A missing or malformed
// file logs "Cannot load the sound <path>: <what is wrong>" and gives null.
AudioClipPtr LoadWav(const std::string& path);

// One channel of IMA ADPCM, the 4-bit format the game's music is kept in: each 4-bit code moves
// the predicted sample by a step that grows after large codes and shrinks after small ones.
// The loader decodes with it and the sound synthesiser encodes with it, so both agree exactly.
class ImaAdpcmChannel {
public:
    static constexpr int kMaxStepIndex = 88;

    ImaAdpcmChannel(int16_t predictor, int stepIndex);

    // Applies one code (its low 4 bits: a sign bit and three magnitude bits) and returns the
    // new predicted sample.
    int16_t Decode(unsigned code);
    int16_t Predictor() const { return static_cast<int16_t>(predictor_); }
    int StepIndex() const { return stepIndex_; }
    // The step the next code scales: a magnitude m (0..7) moves the sample by (m + 0.5) / 4
    // of it, rounded down.
    int Step() const;

private:
    int predictor_;
    int stepIndex_;
};

}  // namespace plat
