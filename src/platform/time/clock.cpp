/*
 * Supplies time from the device or by hand, as ticks clamped to 0..kMaxTicks. SystemClock measures
 * frame time from its own construction and asks the C library for the zone offset at a given
 * instant. ManualClock holds its values in fields: Advance moves both its times, while the setters
 * leave monotonic time alone.
 */
#include "platform/time/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/log.h"
#include "platform/core/strfmt.h"
#include "platform/time/date_time.h"

namespace plat {
namespace {

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, kMaxTicks); }

// Seconds since 1970 for the C library, floored, limited to what its time_t can hold.
std::time_t UnixSecondsFromTicks(int64_t utcTicks) {
    int64_t ticks = utcTicks - kUnixEpochTicks;
    int64_t seconds = ticks / kTicksPerSecond;
    // Division rounds towards zero, so instants before 1970 need one less: -1 tick gives 0
    // remainder -1, hence second -1.
    if (ticks % kTicksPerSecond < 0) {
        --seconds;
    }
    if constexpr (sizeof(std::time_t) < sizeof(int64_t)) {
        seconds = std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX);
    }
    return static_cast<std::time_t>(seconds);
}

}  // namespace

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

int64_t SystemClock::UtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    auto sinceUnix = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return ClampTicks(kUnixEpochTicks + sinceUnix.count());
}

int SystemClock::LocalOffsetMinutes(int64_t utcTicks) {
    std::time_t t = UnixSecondsFromTicks(utcTicks);
    tzset();  // localtime_r need not notice a changed TZ by itself
    std::tm local{};
    if (!localtime_r(&t, &local)) {
        Log::Write(Format("The local time zone is unknown for %lld; using UTC", static_cast<long long>(t)));
        return 0;
    }
    // The offset is local civil time minus UTC; worked out from the fields rather
    // than tm_gmtoff, which not every C library has.
    int64_t localSeconds = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * 86'400 +
                           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // Uses the floored and limited t that localtime_r was given, so the difference holds nothing
    // but the zone offset: 19,800 seconds gives 330 minutes.
    int64_t utcSeconds = (kUnixEpochTicks / kTicksPerSecond) + static_cast<int64_t>(t);
    return static_cast<int>((localSeconds - utcSeconds) / 60);
}

ManualClock::ManualClock(int64_t utcTicks, int offsetMinutes)
    : utcTicks_(ClampTicks(utcTicks)), offsetMinutes_(offsetMinutes) {}

void ManualClock::Advance(double seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0.0)) {
        Log::Write(Format("ManualClock cannot go back in time (asked to advance %g seconds)", seconds));
        return;
    }
    monotonic_ += seconds;
    // Capped while still a double, because casting an out-of-range double to int64_t is undefined.
    // Two values up to kMaxTicks then add without overflow.
    double ticks = std::min(std::round(seconds * kTicksPerSecond), static_cast<double>(kMaxTicks));
    utcTicks_ = std::min(kMaxTicks, utcTicks_ + static_cast<int64_t>(ticks));
}

void ManualClock::SetUtcTicks(int64_t t) { utcTicks_ = ClampTicks(t); }

void ManualClock::SetOffsetMinutes(int m) { offsetMinutes_ = m; }

Clock& SystemClockInstance() {
    // Made on the first call, which is therefore the zero of its MonotonicSeconds.
    static SystemClock clock;
    return clock;
}

}  // namespace plat
