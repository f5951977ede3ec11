#pragma once
// Seedable random numbers that give the same sequence on every compiler and
// platform: our own generator (xoshiro256**) and our own range mapping.
#include <cstdint>

#include "platform/core/math.h"

namespace plat {

class Clock;

class Rng {
public:
    explicit Rng(uint64_t seed);

    uint64_t NextU64();
    uint32_t NextU32();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between min and max, both ends included.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform inside the unit ball (length <= 1).
    Vec3 InsideUnitSphere();

private:
    uint64_t state_[4];
};

// The app-wide source of random numbers: one hidden Rng. Start-up seeds it with
// --seed N or from the clock; one still unseeded at first use seeds itself from
// the system clock. Not thread-safe: game code runs on one thread.
class Random {
public:
    static void Seed(uint64_t seed);
    // Seeds from the clock's wall time and logs the seed so a run can be
    // replayed; returns the seed.
    static uint64_t SeedFromClock(Clock& clock);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    static Vec3 InsideUnitSphere();
};

}  // namespace plat
