/*
 * Turns 4-bit codes back into 16-bit samples. Each channel carries a predictor and a step index
 * that every code updates, so codes must be decoded in order, starting from the block's header.
 * Nothing carries over from one block to the next, so a block can be decoded on its own.
 */
#include "platform/audio/ima_adpcm.h"

#include <algorithm>

namespace plat {
namespace {

// The standard IMA ADPCM step sizes, and how each code magnitude moves the index into them.
constexpr int16_t kImaSteps[ImaAdpcmChannel::kMaxStepIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kImaIndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

}  // namespace

ImaAdpcmChannel::ImaAdpcmChannel(int16_t predictor, int stepIndex)
    : predictor_(predictor), stepIndex_(std::clamp(stepIndex, 0, kMaxStepIndex)) {}

int ImaAdpcmChannel::Step() const { return kImaSteps[stepIndex_]; }

int16_t ImaAdpcmChannel::Decode(unsigned code) {
    const int step = Step();
    // Each shift drops its own fraction, so the terms must stay separate to match the encoder:
    // with step 7, code 7 gives 0 + 7 + 3 + 1 = 11.
    int diff = step >> 3;
    if (code & 4) diff += step;
    if (code & 2) diff += step >> 1;
    if (code & 1) diff += step >> 2;
    predictor_ = std::clamp(predictor_ + ((code & 8) ? -diff : diff), -32768, 32767);
    // Moved only after the sample is made: a code is scaled by the step that the codes before it
    // left.
    stepIndex_ = std::clamp(stepIndex_ + kImaIndexChange[code & 7], 0, kMaxStepIndex);
    return Predictor();
}

// For stereo, 24 bytes are an 8-byte header and two 8-byte groups: 1 + 16 * 2 / 2 = 17 frames.
size_t ImaAdpcmBlockFrames(size_t bytes, int channels) {
    const size_t header = 4 * static_cast<size_t>(channels);
    if (bytes < header || (bytes - header) % header != 0) return 0;
    return 1 + (bytes - header) * 2 / static_cast<size_t>(channels);
}

size_t DecodeImaAdpcmBlock(const unsigned char* block, size_t bytes, int channels, int16_t* out) {
    const size_t ch = static_cast<size_t>(channels);
    const size_t frames = ImaAdpcmBlockFrames(bytes, channels);
    if (frames == 0) return 0;
    // Room for two channels, so callers must pass 1 or 2.
    ImaAdpcmChannel state[2] = {{0, 0}, {0, 0}};
    for (size_t c = 0; c < ch; ++c) {
        state[c] = ImaAdpcmChannel(static_cast<int16_t>(block[4 * c] | (block[4 * c + 1] << 8)), block[4 * c + 2]);
        out[c] = state[c].Predictor();
    }
    const size_t header = 4 * ch;
    for (size_t g = header; g < bytes; g += header) {
        // The header already gave frame 0, so the first group starts at frame 1 and the next at 9.
        const size_t groupFrame = 1 + (g - header) * 2 / ch;
        for (size_t c = 0; c < ch; ++c) {
            for (size_t i = 0; i < 8; ++i) {
                const unsigned byte = block[g + 4 * c + i / 2];
                const unsigned code = i % 2 == 0 ? byte & 0xF : byte >> 4;
                out[(groupFrame + i) * ch + c] = state[c].Decode(code);
            }
        }
    }
    return frames;
}

}  // namespace plat
