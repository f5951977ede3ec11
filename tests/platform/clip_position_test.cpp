/*
 * Holds SkipPositions, which moves a clip position over many frames at once, to the result of
 * calling StepPosition once per frame. Walk produces the reference result and ExpectSkipEqualsWalk
 * compares the two, first over hand-picked cases and then over 400 pseudo-random ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

#include "platform/audio/clip_position.h"

namespace plat {
namespace {

struct Walked {
    double position;
    bool playing;
    size_t steps;  // taken before a clip that does not loop ran out
};

Walked Walk(double position, double step, double end, bool loop, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        if (!StepPosition(position, step, end, loop)) return {position, false, i + 1};
    }
    return {position, true, frames};
}

void ExpectSkipEqualsWalk(double start, double step, double end, bool loop, size_t frames) {
    const Walked walked = Walk(start, step, end, loop, frames);
    double skipped = start;
    const bool playing = SkipPositions(skipped, step, end, loop, frames);
    EXPECT_EQ(playing, walked.playing);
    // Past the end the source is stopped and rewound: where exactly it ran out does not count.
    if (walked.playing) {
        // Exact equality on purpose: a tolerance would hide rounding that differs from repeated
        // stepping.
        EXPECT_EQ(skipped, walked.position);
    }
}

TEST(ClipPositionSkipping, LandsOnTheSameDoubleAsStepping) {
    struct Case {
        const char* what;
        double start, step, end;
        bool loop;
        size_t frames;
    };
    const double cd = 44100.0 / 48000.0;
    // The halfway case starts where neighbouring doubles lie 2^-32 apart, so adding 1 + 2^-33
    // always falls on a tie. Rounding to even makes the first addition gain 1 + 2^-32 and the
    // following ones exactly 1, so multiplying the step by the frame count would give a different
    // position.
    const Case cases[] = {
        {"from the start of a clip", 0.0, cd, 44100.0, false, 30000},
        {"to one frame short of the end", 0.0, 1.0, 48000.0, false, 47999},
        {"to exactly the end", 0.0, 1.0, 48000.0, false, 48000},
        {"past the end", 0.0, cd, 44100.0, false, 60000},
        {"through many powers of two", 0.0, 22050.0 * 0.77 / 48000.0, 4.0e6, false, 3000000},
        {"a music loop at a slowed tempo", 0.0, cd * 0.5f, 441000.0, true, 2000000},
        {"a short loop wrapping often", 0.0, cd * 1.3f, 4410.0, true, 100000},
        {"a loop whose length is a whole number of steps", 0.0, 0.5, 1000.0, true, 10001},
        {"a step halfway between two doubles", 0x1p20 + 0x1p-32, 1.0 + 0x1p-33, 3.0e6, true, 100000},
        {"the slowest pitch", 3.0, 0.01 * cd, 100.0, false, 20000},
        {"the fastest pitch", 0.0, 8.0 * cd, 44100.0, true, 50000},
        {"nothing to skip", 17.25, cd, 44100.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSkipEqualsWalk(c.start, c.step, c.end, c.loop, c.frames);
    }
}

TEST(ClipPositionSkipping, RandomClipsPitchesAndStretches) {
    std::mt19937_64 random(20261224);
    std::uniform_real_distribution<double> pitch(0.01, 8.0), unit(0.0, 1.0);
    const double rates[] = {22050.0, 44100.0, 48000.0};
    for (int round = 0; round < 400; ++round) {
        // The pitch goes through float before widening, so the step carries float rounding; it
        // ranges from about 0.0046 to 8 frames.
        const double step = rates[random() % 3] * static_cast<double>(static_cast<float>(pitch(random))) / 48000.0;
        const double end = std::floor(1.0 + unit(random) * 2.0e6);
        const bool loop = random() % 2 == 0;
        // The 0.999 factor and floor keep the start a whole frame below end, even when end is 1
        // and the start becomes 0.
        const double start = std::floor(unit(random) * end * 0.999);
        const size_t frames = random() % 40000;
        SCOPED_TRACE(testing::Message() << "round " << round << ": step " << step << ", end " << end);
        ExpectSkipEqualsWalk(start, step, end, loop, frames);
        // Stops at the first failing round, whose trace gives its step and end.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace plat
