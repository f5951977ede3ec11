/*
 * Converts between tick counts, calendar dates and a text form of ticks. DaysFromCivil and
 * CivilFromDays are inverses over a day count starting at 0001-01-01, and the tick conversions
 * build on them. Instants stay UTC throughout; the zone offset is added only to work out the
 * calendar fields. Out-of-range ticks are clamped, while invalid dates and malformed text are
 * refused.
 */
#include "platform/time/date_time.h"

#include <algorithm>

#include "platform/core/strfmt.h"

namespace plat {
namespace {

constexpr uint64_t kLocalKindBit = 0x8000'0000'0000'0000ull;
// The low 62 bits. kMaxTicks is below 2^62, so a valid tick count never reaches the two bits
// cleared here.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// 0001-01-01 is day 0; the algorithm below counts from 0000-03-01.
constexpr int64_t kDaysFrom0000March = 306;
constexpr int64_t kDaysPerEra = 146'097;  // 400 Gregorian years

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Rounds down for a positive b, where plain division rounds towards zero: FloorDiv(-1, 400) is -1,
// which keeps the remainder within the era non-negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

}  // namespace

// Years are counted from March so the leap day falls at the end of each year.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    int64_t era = FloorDiv(y, 400);
    int64_t yearOfEra = y - era * 400;
    int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before a month counted from March: April is 1, (153 + 2) / 5 =
    // 31; May is 2, 308 / 5 = 61.
    int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 0001-01-01, y is 0 and monthFromMarch 10, so dayOfEra is 1532 / 5 = 306 and the result
    // is 0.
    return era * kDaysPerEra + dayOfEra - kDaysFrom0000March;
}

CivilDate CivilFromDays(int64_t daysSince0001) {
    int64_t z = daysSince0001 + kDaysFrom0000March;
    int64_t era = FloorDiv(z, kDaysPerEra);
    int64_t dayOfEra = z - era * kDaysPerEra;
    // Takes out the leap days so that 365 divides evenly into years. The last term matters on the
    // era's final day: (146096 - 100 + 4 - 1) / 365 is 399, where leaving it out would give 400.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

std::optional<int64_t> UtcTicksFromCivil(int year, int month, int day, int hour, int minute, int second,
                                         int fraction) {
    // The month test must come before DaysInMonth, which indexes its table with month - 1.
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                 second >= 0 && second < 60 && fraction >= 0 && fraction < kTicksPerSecond;
    if (!valid) {
        return std::nullopt;
    }
    int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
    return seconds * kTicksPerSecond + fraction;
}

LocalDateTime LocalDateTime::FromUtcTicks(int64_t utcTicks, int offsetMinutes) {
    int64_t instant = std::clamp<int64_t>(utcTicks, 0, kMaxTicks);
    // Clamped again after the offset, so the fields stay within years 1 to 9999 even at the ends
    // of the range.
    int64_t local = std::clamp<int64_t>(instant + offsetMinutes * kTicksPerMinute, 0, kMaxTicks);
    int64_t days = local / kTicksPerDay;
    int64_t ticksOfDay = local % kTicksPerDay;
    CivilDate date = CivilFromDays(days);
    int64_t secondOfDay = ticksOfDay / kTicksPerSecond;

    LocalDateTime out;
    out.year = date.year;
    out.month = date.month;
    out.day = date.day;
    out.hour = static_cast<int>(secondOfDay / 3600);
    out.minute = static_cast<int>(secondOfDay / 60 % 60);
    out.second = static_cast<int>(secondOfDay % 60);
    out.fraction = static_cast<int>(ticksOfDay % kTicksPerSecond);
    out.offsetMinutes = offsetMinutes;
    // Keeps the value passed in, not the clamped instant the fields come from.
    out.utcTicks = utcTicks;
    return out;
}

LocalDateTime LocalDateTime::Now(Clock& clock) {
    // Read once, so the offset belongs to the same instant as the fields.
    int64_t ticks = clock.UtcTicks();
    return FromUtcTicks(ticks, clock.LocalOffsetMinutes(ticks));
}

std::string FormatDate(const LocalDateTime& date) {
    return Format("%02d/%02d/%04d", date.day, date.month, date.year);
}

int64_t ToBinaryLocal(int64_t utcTicks) {
    uint64_t ticks = static_cast<uint64_t>(std::clamp<int64_t>(utcTicks, 0, kMaxTicks));
    // The top bit makes the result negative, so its text starts with a minus sign. The ticks
    // beneath it are still UTC, and FromBinary gets them back by masking.
    return static_cast<int64_t>(kLocalKindBit | ticks);
}

int64_t FromBinary(int64_t binary) { return static_cast<int64_t>(static_cast<uint64_t>(binary) & kTicksMask); }

std::string BinaryToText(int64_t binary) { return Format("%lld", static_cast<long long>(binary)); }

// Accepts an optional minus and decimal digits only; empty text, a lone "-", a plus sign or a
// space returns false. *out is written only on success.
bool TextToBinary(const std::string& text, int64_t* out) {
    bool negative = !text.empty() && text[0] == '-';
    size_t first = negative ? 1 : 0;
    if (first == text.size()) {
        return false;
    }
    // Accumulate the magnitude unsigned so INT64_MIN parses without overflow.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (size_t i = first; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so magnitude never passes the limit. For positive text,
        // 922337203685477580 may be followed by 7 but not by 8.
        if (magnitude > (limit - digit) / 10) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    *out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

double SecondsBetween(int64_t fromUtcTicks, int64_t toUtcTicks) {
    // Whole seconds and the remainders apart, so no subtraction overflows.
    int64_t whole = toUtcTicks / kTicksPerSecond - fromUtcTicks / kTicksPerSecond;
    // May be negative, and the sum still comes out right: from 1.9 s to 2.1 s, whole is 1 and rest
    // is -8,000,000, giving 0.2.
    int64_t rest = toUtcTicks % kTicksPerSecond - fromUtcTicks % kTicksPerSecond;
    return static_cast<double>(whole) + static_cast<double>(rest) / kTicksPerSecond;
}

}  // namespace plat
