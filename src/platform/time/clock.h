#pragma once
// The source of time for the whole game. Everything that asks "what time is it"
// goes through a Clock so tests and the headless harness can drive time by hand.
#include <chrono>
#include <cstdint>

namespace plat {

// Wall-clock instants are 100 ns ticks since 0001-01-01 00:00:00 UTC.
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00 UTC
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds for frame timing; never goes backwards.
    virtual double MonotonicSeconds() = 0;
    // The wall clock in ticks (UTC).
    virtual int64_t UtcTicks() = 0;
    // Local time zone offset from UTC at that instant, daylight saving included.
    virtual int LocalOffsetMinutes(int64_t utcTicks) = 0;
};

// The device's clocks: steady_clock for frames, system_clock and the C library's
// time zone for the wall clock.
class SystemClock : public Clock {
public:
    SystemClock();
    double MonotonicSeconds() override;  // seconds since this clock was made
    int64_t UtcTicks() override;
    int LocalOffsetMinutes(int64_t utcTicks) override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(int64_t utcTicks, int offsetMinutes = 0);

    // Moves both monotonic and wall time forward; a negative step is refused
    // (with a log line) because monotonic time never goes backwards.
    void Advance(double seconds);
    // Jumps the wall clock only, as when the player changes the device's date.
    // Kept inside 0..kMaxTicks.
    void SetUtcTicks(int64_t t);
    void SetOffsetMinutes(int m);

    double MonotonicSeconds() override { return monotonic_; }
    int64_t UtcTicks() override { return utcTicks_; }
    int LocalOffsetMinutes(int64_t) override { return offsetMinutes_; }

private:
    double monotonic_ = 0.0;
    int64_t utcTicks_;
    int offsetMinutes_;
};

// The one SystemClock the app uses.
Clock& SystemClockInstance();

}  // namespace plat
