#pragma once
// IMA ADPCM, the 4-bit format the game's music is kept in, on disk and in memory: a quarter of
// 16-bit PCM, an eighth of float samples, and cheap enough to decode as it plays.
//
// A block starts with each channel's first sample and step index (4 bytes per channel); the
// codes follow in groups of 4 bytes (8 samples) per channel in turn, low nibble first. The last
// block may be cut short after any group.
#include <cstddef>
#include <cstdint>

namespace plat {

// One channel: each 4-bit code moves the predicted sample by a step that grows after large codes
// and shrinks after small ones. The player decodes with it and the sound synthesiser encodes with
// it, so both agree exactly.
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

// The frames a block of `bytes` bytes holds (a header and whole groups, else 0).
size_t ImaAdpcmBlockFrames(size_t bytes, int channels);

// Decodes one block into interleaved samples (room for ImaAdpcmBlockFrames of it); returns the
// frames written.
size_t DecodeImaAdpcmBlock(const unsigned char* block, size_t bytes, int channels, int16_t* out);

}  // namespace plat
