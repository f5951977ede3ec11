#pragma once
// Calendar dates and the stored form of instants. Civil dates are proleptic
// Gregorian, years 1..9999; the arithmetic is our own so it never depends on the
// range of the C library's time_t.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/time/clock.h"

namespace plat {

// Days since 0001-01-01 for a civil date (no range check; see UtcTicksFromCivil).
int64_t DaysFromCivil(int year, int month, int day);

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
};
CivilDate CivilFromDays(int64_t daysSince0001);

// UTC ticks of a civil date and time; nothing when a field is out of range
// (month 13, 30 February, hour 24, year 0 or 10000, ...).
std::optional<int64_t> UtcTicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                         int fraction = 0);

// An instant as the player's calendar shows it.
struct LocalDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;  // 100 ns units, 0..9'999'999
    int offsetMinutes = 0;
    int64_t utcTicks = 0;  // the instant it was made from

    // Local time at utcTicks with that offset; the local time is kept inside
    // years 1..9999 at the ends of the range.
    static LocalDateTime FromUtcTicks(int64_t utcTicks, int offsetMinutes);
    // Now, in the clock's local time zone.
    static LocalDateTime Now(Clock& clock);
};

// "dd/MM/yyyy", e.g. "05/03/2027".
std::string FormatDate(const LocalDateTime& date);

// The 64-bit stored form of an instant: top bit set (local time), bit 62 clear,
// the UTC ticks in the low 62 bits; negative as a signed number.
int64_t ToBinaryLocal(int64_t utcTicks);
// The UTC ticks of a stored form; a value without the top bit is taken as plain ticks.
int64_t FromBinary(int64_t binary);

// The stored form as decimal text, and back. Parsing is strict: an optional '-'
// and digits only, within int64; anything else is false and *out is untouched.
std::string BinaryToText(int64_t binary);
bool TextToBinary(const std::string& text, int64_t* out);

// to - from in seconds, fractions kept.
double SecondsBetween(int64_t fromUtcTicks, int64_t toUtcTicks);

}  // namespace plat
