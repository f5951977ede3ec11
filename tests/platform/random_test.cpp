/*
 * Tests the random number generator, both as separate Rng objects and as the shared Random source.
 * Exact sequences are compared with fixed numbers or with a second generator of the same seed,
 * while bounds and evenness are judged over thousands of draws. The generators for those
 * statistics have fixed seeds, so a run gives the same counts each time and the tolerances cannot
 * fail by chance from one run to the next.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/time/clock.h"

namespace plat {
namespace {

std::vector<uint32_t> Draws(uint64_t seed, int count) {
    Rng rng(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(rng.NextU32());
    }
    return out;
}

TEST(Rng, SequenceDependsOnlyOnTheSeed) {
    EXPECT_EQ(Draws(42, 1000), Draws(42, 1000));
    EXPECT_NE(Draws(1, 8), Draws(2, 8));
    // Saved replays rely on these exact numbers on every platform (xoshiro256**
    // seeded through splitmix64, checked against a separate implementation).
    EXPECT_EQ(Draws(42, 5), (std::vector<uint32_t>{0x15780b2e, 0x6104d986, 0xae175332, 0xecb8ad47, 0xfde6dc7f}));
    EXPECT_EQ(Draws(0, 3), (std::vector<uint32_t>{0x99ec5f36, 0xbf6e1f78, 0x1a5f849d}));
}

TEST(Rng, IntRangeStaysInBoundsAndReachesBothEnds) {
    // The upper end is exclusive: 0 to 1 can give just 0, and INT_MAX - 1 to INT_MAX just INT_MAX
    // - 1.
    struct Case {
        int min, max;
        bool expectEnds;  // small enough that 4000 draws hit min and max - 1
    };
    const Case cases[] = {
        {0, 1, true},       {-3, 3, true},          {-10, -5, true},           {INT_MAX - 1, INT_MAX, true},
        {INT_MIN, INT_MIN + 2, true}, {0, 100, true}, {INT_MIN, INT_MAX, false}, {-1'000'000, 1'000'000'000, false},
    };
    Rng rng(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        if (c.expectEnds) {
            EXPECT_TRUE(seen.count(c.min)) << c.min << ".." << c.max;
            EXPECT_TRUE(seen.count(c.max - 1)) << c.min << ".." << c.max;
        } else {
            // Ranges this wide cannot be covered, so the test asks for variety instead: nearly all
            // of the 4000 draws must differ.
            EXPECT_GT(seen.size(), 3900u) << c.min << ".." << c.max;
            // Halving before adding avoids overflow and stays within one of the true middle. For
            // INT_MIN to INT_MAX it gives -1073741824 + 1073741823 = -1.
            EXPECT_LT(*seen.begin(), c.min / 2 + c.max / 2) << "no draw in the lower half";
            EXPECT_GT(*seen.rbegin(), c.min / 2 + c.max / 2) << "no draw in the upper half";
        }
    }
}

TEST(Rng, EmptyIntRangeGivesMinWithoutDrawing) {
    struct Case {
        int min, max;
    };
    // Covers equal and reversed ends. INT_MAX to INT_MIN is there because max - min does not fit
    // an int.
    for (const Case& c : {Case{5, 5}, Case{7, 3}, Case{INT_MAX, INT_MIN}, Case{-4, -9}}) {
        Rng rng(3);
        EXPECT_EQ(rng.Range(c.min, c.max), c.min);
        // After the empty range the generator must still give the first number of its seed, so
        // such a call does not shift the sequence for later callers.
        EXPECT_EQ(rng.NextU32(), Rng(3).NextU32()) << "an empty range used up a number";
    }
}

// Chi-square over 5 buckets, 4 degrees of freedom: 18.47 is the 0.1% tail.
double ChiSquare(const std::vector<int>& counts, int total) {
    // With 50000 draws in 5 buckets, 10000 are expected in each. Buckets of 10100 and 9900 beside
    // three exact ones add 100 * 100 / 10000 = 1 apiece, a sum of 2.
    double expected = static_cast<double>(total) / static_cast<double>(counts.size());
    double sum = 0.0;
    for (int n : counts) {
        sum += (n - expected) * (n - expected) / expected;
    }
    return sum;
}

TEST(Rng, RangesAreRoughlyUniform) {
    const int kDraws = 50'000;
    Rng rng(2024);
    std::vector<int> ints(5), values(5), floats(5);
    for (int i = 0; i < kDraws; ++i) {
        ints[rng.Range(0, 5)]++;
        // Value() may return exactly 1.0, which gives 5, one past the last bucket; min puts it
        // into bucket 4.
        values[std::min(4, static_cast<int>(rng.Value() * 5.0f))]++;
        // The cast covers the shifted draw, 0 to 25, and the division by 5 is then done on
        // integers: 24.9 becomes 24 and lands in bucket 4, while a draw at the upper end gives 25
        // / 5 = 5 and is held to 4.
        floats[std::min(4, static_cast<int>(rng.Range(-10.0f, 15.0f) + 10.0f) / 5)]++;
    }
    EXPECT_LT(ChiSquare(ints, kDraws), 18.47);
    EXPECT_LT(ChiSquare(values, kDraws), 18.47);
    EXPECT_LT(ChiSquare(floats, kDraws), 18.47);
}

// A span of 3 * 2^30 leaves a quarter of the 32-bit draws over; folding them in
// without redrawing would put half of all results in the lowest third.
TEST(Rng, LargeSpansAreNotBiasedTowardsTheLowEnd) {
    const int64_t span = int64_t{3} << 30;
    const int min = INT_MIN;
    // The sum is made in 64 bits, as the span of 3221225472 does not fit an int; the result,
    // 1073741824, does.
    const int max = static_cast<int>(INT_MIN + span);
    Rng rng(11);
    int thirds[3] = {0, 0, 0};
    const int kDraws = 30'000;
    for (int i = 0; i < kDraws; ++i) {
        // Widened before subtracting, since the offset can reach 3221225471. Divided by a third of
        // the span, 2^30, it gives 0, 1 or 2.
        int64_t offset = static_cast<int64_t>(rng.Range(min, max)) - min;
        thirds[offset / (span / 3)]++;
    }
    for (int n : thirds) {
        EXPECT_NEAR(n / static_cast<double>(kDraws), 1.0 / 3.0, 0.02);
    }
}

TEST(Rng, FloatRangeIncludesItsEndsAndNothingBeyond) {
    struct Case {
        float min, max;
    };
    // Reversed ends are allowed here, which is why the bounds are sorted below. From -FLT_MAX to
    // FLT_MAX the difference max - min overflows to infinity, and the isfinite check catches a
    // result computed that way.
    const Case cases[] = {{0.0f, 1.0f}, {-5.0f, -2.0f}, {2.0f, 1.0f}, {3.5f, 3.5f}, {-FLT_MAX, FLT_MAX},
                          {0.1f, 0.3f}};
    Rng rng(5);
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max);
        float hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float v = rng.Range(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Rng, InsideUnitSphereFillsTheBall) {
    Rng rng(99);
    const int kPoints = 20'000;
    int innerHalf = 0;
    int outerShell = 0;
    double sumX = 0.0, sumY = 0.0, sumZ = 0.0;
    for (int i = 0; i < kPoints; ++i) {
        Vec3 p = rng.InsideUnitSphere();
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        ASSERT_LE(length, 1.0f);
        // Each comparison adds 1 when true and 0 when false.
        innerHalf += length <= 0.5f;
        outerShell += length > 0.9f;
        sumX += p.x;
        sumY += p.y;
        sumZ += p.z;
    }
    // Uniform in volume: 1/8 of points within radius 0.5, 27.1% beyond 0.9.
    EXPECT_NEAR(innerHalf / static_cast<double>(kPoints), 0.125, 0.01);
    EXPECT_NEAR(outerShell / static_cast<double>(kPoints), 0.271, 0.015);
    // Points spread evenly around the centre cancel out on each axis, so a mean away from 0 would
    // mean the ball is filled lopsidedly.
    EXPECT_NEAR(sumX / kPoints, 0.0, 0.02);
    EXPECT_NEAR(sumY / kPoints, 0.0, 0.02);
    EXPECT_NEAR(sumZ / kPoints, 0.0, 0.02);
}

TEST(Random, SeedMakesTheSharedSourceRepeatable) {
    Random::Seed(1234);
    Rng same(1234);
    for (int i = 0; i < 50; ++i) {
        // Both sides must make the same calls in the same order, because each draw moves its
        // generator on. A shared source that used up more or fewer numbers for one kind of call
        // would fall out of step and fail in the lines after it.
        EXPECT_EQ(Random::Range(-100, 100), same.Range(-100, 100));
        EXPECT_EQ(Random::Range(0.0f, 2.0f), same.Range(0.0f, 2.0f));
        EXPECT_EQ(Random::Value(), same.Value());
        Vec3 a = Random::InsideUnitSphere();
        Vec3 b = same.InsideUnitSphere();
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
}

TEST(Random, SeedFromClockUsesTheWallClockAndLogsTheSeed) {
    Log::ClearCaptured();
    ManualClock clock(637'000'000'000'000'000);
    EXPECT_EQ(Random::SeedFromClock(clock), 637'000'000'000'000'000u);
    EXPECT_TRUE(Log::Contains(
        "Random numbers seeded from the clock with 637000000000000000 (replay with --seed 637000000000000000)"));
    // Shows that the returned seed was really put to use: the shared source continues as a new
    // generator with that seed does.
    EXPECT_EQ(Random::Range(0, 1'000'000), Rng(637'000'000'000'000'000).Range(0, 1'000'000));
}

}  // namespace
}  // namespace plat
