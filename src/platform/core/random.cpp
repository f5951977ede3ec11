#include "platform/core/random.h"

#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/time/clock.h"

namespace plat {
namespace {

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Spreads one seed over the whole state, so nearby seeds give unrelated sequences
// and no seed leaves the state all zero.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E37'79B9'7F4A'7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    return z ^ (z >> 31);
}

std::optional<Rng>& SharedRng() {
    static std::optional<Rng> rng;
    return rng;
}

Rng& Shared() {
    std::optional<Rng>& rng = SharedRng();
    if (!rng) {
        Random::SeedFromClock(SystemClockInstance());
    }
    return *rng;
}

}  // namespace

Rng::Rng(uint64_t seed) {
    for (uint64_t& word : state_) {
        word = SplitMix64(seed);
    }
}

uint64_t Rng::NextU64() {
    uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint32_t Rng::NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below the threshold would make the low results more likely; redraw them.
    uint32_t threshold = (0u - span) % span;
    uint32_t draw = NextU32();
    while (draw < threshold) {
        draw = NextU32();
    }
    return static_cast<int>(static_cast<int64_t>(minInclusive) + draw % span);
}

float Rng::Range(float min, float max) {
    float t = Value();
    // Weighted this way the ends come out exact and nothing overflows for huge
    // ranges. One product per statement so no compiler fuses them into an FMA,
    // which would change the last bit on some processors.
    float fromMin = (1.0f - t) * min;
    float fromMax = t * max;
    float v = fromMin + fromMax;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Rng::Value() {
    // 24 bits: every result is an exact float, 0 and 1 included.
    constexpr float kTop = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(NextU32() >> 8) / kTop;
}

Vec3 Rng::InsideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Unfused, as in Range(float), so every platform accepts the same points.
        float xx = p.x * p.x;
        float yy = p.y * p.y;
        float zz = p.z * p.z;
        float lengthSquared = xx + yy;
        lengthSquared += zz;
        if (lengthSquared <= 1.0f) {
            return p;
        }
    }
}

void Random::Seed(uint64_t seed) { SharedRng().emplace(seed); }

uint64_t Random::SeedFromClock(Clock& clock) {
    uint64_t seed = static_cast<uint64_t>(clock.UtcTicks());
    Seed(seed);
    // For replaying a bug report from the log file; on standard error it would head every message.
    Log::Record(Format("Random numbers seeded from the clock with %llu (replay with --seed %llu)",
                      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed)));
    return seed;
}

int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }

float Random::Range(float min, float max) { return Shared().Range(min, max); }

float Random::Value() { return Shared().Value(); }

Vec3 Random::InsideUnitSphere() { return Shared().InsideUnitSphere(); }

}  // namespace plat
