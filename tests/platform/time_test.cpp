/*
 * Checks calendar arithmetic, the signed binary and text forms of an instant, and the manual and
 * system clocks. Instants are counts of ticks, ten million to the second, starting at 0 for
 * midnight UTC on 1 January of year 1; local fields come from adding an offset in minutes. Tables
 * feed the conversion functions directly, while ManualClock supplies time that moves on request.
 * The system clock's offset depends on the process-wide TZ variable, so a fixture restores it
 * after each test that sets it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"

namespace plat {
namespace {

struct KnownInstant {
    // The fraction is in ticks within the second, from 0 to 9,999,999.
    int year, month, day, hour, minute, second, fraction;
    int64_t ticks;
    int64_t binary;  // ticks with the top bit set, as a signed number
};

// Expected values worked out independently of this code.
const KnownInstant kKnownInstants[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, INT64_MIN},
    {1600, 3, 1, 0, 0, 0, 0, 504'646'848'000'000'000, -8'718'725'188'854'775'808},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, -8'624'054'980'854'775'808},
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, -8'602'016'068'854'775'808},
    {2000, 2, 29, 12, 34, 56, 0, 630'874'244'960'000'000, -8'592'497'791'894'775'808},
    {2026, 12, 31, 23, 59, 59, 9'999'999, 639'343'583'999'999'999, -8'584'028'452'854'775'809},
    {9999, 12, 31, 0, 0, 0, 0, 3'155'378'112'000'000'000, -6'067'993'924'854'775'808},
    {9999, 12, 31, 23, 59, 59, 9'999'999, 3'155'378'975'999'999'999, -6'067'993'060'854'775'809},
};

TEST(DateTime, KnownInstantsConvertBothWays) {
    for (const KnownInstant& k : kKnownInstants) {
        SCOPED_TRACE(testing::Message() << k.year << "-" << k.month << "-" << k.day << " " << k.hour << ":"
                                        << k.minute << ":" << k.second << "." << k.fraction);
        // The function returns an optional, so this comparison also fails when the fields are
        // refused.
        EXPECT_EQ(UtcTicksFromCivil(k.year, k.month, k.day, k.hour, k.minute, k.second, k.fraction), k.ticks);

        // With offset 0 the local fields must equal the UTC ones.
        LocalDateTime d = LocalDateTime::FromUtcTicks(k.ticks, 0);
        EXPECT_EQ(d.year, k.year);
        EXPECT_EQ(d.month, k.month);
        EXPECT_EQ(d.day, k.day);
        EXPECT_EQ(d.hour, k.hour);
        EXPECT_EQ(d.minute, k.minute);
        EXPECT_EQ(d.second, k.second);
        EXPECT_EQ(d.fraction, k.fraction);
        EXPECT_EQ(d.utcTicks, k.ticks);

        // Setting the top bit is the same as subtracting 2^63: for 1970, 621,355,968,000,000,000
        // becomes -8,602,016,068,854,775,808.
        int64_t binary = ToBinaryLocal(k.ticks);
        EXPECT_EQ(binary, k.binary);
        EXPECT_LT(binary, 0);
        // Bit 62 has to stay clear. The largest tick count, about 3.16e18, is below 2^62, about
        // 4.61e18, so the ticks themselves do not reach that bit.
        EXPECT_EQ(static_cast<uint64_t>(binary) & (uint64_t{1} << 62), 0u);
        EXPECT_EQ(FromBinary(binary), k.ticks);
        EXPECT_EQ(FromBinary(k.ticks), k.ticks);  // plain UTC ticks are accepted too
    }
    EXPECT_EQ(kUnixEpochTicks, *UtcTicksFromCivil(1970, 1, 1));
    EXPECT_EQ(kMaxTicks, *UtcTicksFromCivil(9999, 12, 31, 23, 59, 59, 9'999'999));
}

// Every day from 0001-01-01 to 9999-12-31 is the calendar successor of the one
// before, and converts back to its own day number.
TEST(DateTime, EveryDayFollowsTheCalendar) {
    // Written out here, apart from the code under test, so that a wrong leap rule there cannot
    // confirm itself.
    auto isLeap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    CivilDate expected{1, 1, 1};
    // The division drops the time of day, giving 3,652,058 as the number of the last day, with
    // 0001-01-01 as day 0.
    const int64_t lastDay = kMaxTicks / kTicksPerDay;
    for (int64_t day = 0; day <= lastDay; ++day) {
        CivilDate got = CivilFromDays(day);
        if (got.year != expected.year || got.month != expected.month || got.day != expected.day) {
            // FAIL leaves the test at the first wrong day; otherwise one slip could be reported
            // for each of millions of days.
            FAIL() << "day " << day << " is " << got.year << "-" << got.month << "-" << got.day << ", expected "
                   << expected.year << "-" << expected.month << "-" << expected.day;
        }
        if (DaysFromCivil(got.year, got.month, got.day) != day) {
            FAIL() << "day " << day << " does not convert back";
        }
        // February has 29 days in 2000 and 28 in 1900. The month is 1-based, hence the index minus
        // one.
        int monthLength = expected.month == 2 && isLeap(expected.year) ? 29 : kMonthDays[expected.month - 1];
        if (++expected.day > monthLength) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
    // The step taken after 9999-12-31 carries through day and month into year 10000, which shows
    // that the loop reached the end of the range.
    EXPECT_EQ(expected.year, 10000);
}

TEST(DateTime, InvalidCivilFieldsGiveNothing) {
    struct Case {
        int year, month, day, hour, minute, second, fraction;
    };
    // Each row breaks one field and keeps the others valid, so no second error can hide a missing
    // check. Hour 24, second 60 and a fraction of a whole second are refused rather than carried
    // over.
    const Case invalid[] = {
        {0, 12, 31, 0, 0, 0, 0},  {10000, 1, 1, 0, 0, 0, 0}, {2001, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 1, 1, 0, 0, 0, 10'000'000}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : invalid) {
        EXPECT_EQ(UtcTicksFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.fraction), std::nullopt)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second
            << "." << c.fraction;
    }
    // The valid counterparts of the refused 29 February rows: 2000 is a leap year by the 400 rule,
    // 2024 by the plain rule of four.
    EXPECT_TRUE(UtcTicksFromCivil(2000, 2, 29).has_value());
    EXPECT_TRUE(UtcTicksFromCivil(2024, 2, 29).has_value());
}

TEST(DateTime, FormatDateIsDayMonthFourDigitYear) {
    struct Case {
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {
        {2027, 3, 5, "05/03/2027"},   {2026, 12, 31, "31/12/2026"}, {999, 12, 1, "01/12/0999"},
        {1, 1, 1, "01/01/0001"},      {9999, 12, 31, "31/12/9999"}, {2000, 2, 29, "29/02/2000"},
    };
    for (const Case& c : cases) {
        // The last second of the day, at offset 0, shows that the time of day does not spill into
        // the date. Year 999 is padded to 0999.
        LocalDateTime d = LocalDateTime::FromUtcTicks(*UtcTicksFromCivil(c.year, c.month, c.day, 23, 59, 59), 0);
        EXPECT_EQ(FormatDate(d), c.text);
    }
}

TEST(DateTime, LocalOffsetCanMoveTheDate) {
    struct Case {
        int64_t utcTicks;
        int offsetMinutes;
        const char* date;
        int hour, minute;
    };
    // 23:30 UTC plus 60 minutes is 00:30 on the next day, while 22:59 plus 60 is still 23:59.
    // 20:00 plus 330 minutes is 01:30, which in 2024 falls on 29 February.
    const Case cases[] = {
        {*UtcTicksFromCivil(2026, 12, 31, 23, 30), 60, "01/01/2027", 0, 30},
        {*UtcTicksFromCivil(2026, 12, 31, 22, 59), 60, "31/12/2026", 23, 59},
        {*UtcTicksFromCivil(2027, 1, 1, 3, 0), -300, "31/12/2026", 22, 0},
        {*UtcTicksFromCivil(2027, 1, 1, 5, 0), -300, "01/01/2027", 0, 0},
        {*UtcTicksFromCivil(2024, 2, 28, 20, 0), 330, "29/02/2024", 1, 30},
        // At the ends of the range the local time stays inside years 1..9999.
        {0, -300, "01/01/0001", 0, 0},
        {kMaxTicks, 60, "31/12/9999", 23, 59},
    };
    for (const Case& c : cases) {
        ManualClock clock(c.utcTicks, c.offsetMinutes);
        LocalDateTime d = LocalDateTime::Now(clock);
        EXPECT_EQ(FormatDate(d), c.date) << c.utcTicks << " at " << c.offsetMinutes;
        EXPECT_EQ(d.hour, c.hour);
        EXPECT_EQ(d.minute, c.minute);
        // The UTC instant is kept as given, even in the last two rows, where the local time is
        // held inside the calendar.
        EXPECT_EQ(d.utcTicks, c.utcTicks);
        EXPECT_EQ(d.offsetMinutes, c.offsetMinutes);
    }
}

TEST(DateTime, BinaryTextRoundTripsAndIsStrict) {
    for (int64_t value : {INT64_MIN, INT64_MAX, int64_t{0}, int64_t{-1}, ToBinaryLocal(kUnixEpochTicks),
                          ToBinaryLocal(kMaxTicks)}) {
        // A start value that no row uses, so an output left untouched differs from a parsed one, 0
        // included.
        int64_t parsed = 12345;
        ASSERT_TRUE(TextToBinary(BinaryToText(value), &parsed)) << BinaryToText(value);
        EXPECT_EQ(parsed, value);
    }
    EXPECT_EQ(BinaryToText(ToBinaryLocal(kUnixEpochTicks)), "-8602016068854775808");

    struct Good {
        const char* text;
        int64_t value;
    };
    // Leading zeros and a minus before zero are accepted, and both ends of the 64-bit range must
    // parse without overflow.
    for (const Good& g : {Good{"0", 0}, Good{"-0", 0}, Good{"007", 7}, Good{"-9223372036854775808", INT64_MIN},
                          Good{"9223372036854775807", INT64_MAX}}) {
        int64_t parsed = 12345;
        EXPECT_TRUE(TextToBinary(g.text, &parsed)) << g.text;
        EXPECT_EQ(parsed, g.value) << g.text;
    }

    // An optional minus followed by digits is all that passes. The last three go past the range:
    // INT64_MAX plus one, INT64_MIN minus one, and a twenty-digit number.
    const char* bad[] = {"",     "-",   "+5",  " 5",   "5 ",   "12a", "0x10",
                         "1e5",  "--5", "5-",  "1.5",  "\t7",  "9223372036854775808",
                         "-9223372036854775809", "99999999999999999999"};
    for (const char* text : bad) {
        int64_t parsed = 12345;
        EXPECT_FALSE(TextToBinary(text, &parsed)) << "'" << text << "'";
        // A failed parse leaves the caller's value as it was.
        EXPECT_EQ(parsed, 12345) << "'" << text << "'";
    }
    int64_t parsed = 12345;
    // Four characters with a zero byte in the middle; a parser that stopped at that byte would
    // accept 12. The literal is split so that the 3 is not read as part of the octal escape.
    EXPECT_FALSE(TextToBinary(std::string("12\0" "3", 4), &parsed));
}

TEST(DateTime, SecondsBetweenKeepsFractionsAndSign) {
    struct Case {
        int64_t from, to;
        double seconds;
    };
    // The row from 19,999,999 to 10,000,001 has the same whole second at both ends, so subtracting
    // whole seconds would give 0; the tick difference of -9,999,998 gives -0.9999998.
    const Case cases[] = {
        {0, kTicksPerSecond, 1.0},
        {kTicksPerSecond, 0, -1.0},
        {0, 15'000'000, 1.5},
        {5, 0, -0.0000005},
        {19'999'999, 10'000'001, -0.9999998},
        {kUnixEpochTicks, kUnixEpochTicks + 3 * kTicksPerDay + 2'500'000, 259'200.25},
        {123'456'789, 123'456'789, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SecondsBetween(c.from, c.to), c.seconds, 1e-9) << c.from << " -> " << c.to;
    }
    // The whole range, where the tick difference alone needs all 62 bits.
    EXPECT_NEAR(SecondsBetween(kMaxTicks, 0), -315'537'897'599.9999999, 1e-3);
    // The tolerance is wider here because doubles near 3.2e11 lie about 0.00006 apart.
    EXPECT_NEAR(SecondsBetween(0, kMaxTicks), 315'537'897'599.9999999, 1e-3);
}

TEST(ManualClock, AdvanceMovesBothClocksAndSetUtcTicksOnlyTheWallClock) {
    // Empties the captured log, so the message looked for below can come from this test alone.
    Log::ClearCaptured();
    const int64_t start = *UtcTicksFromCivil(2026, 6, 1, 12, 0);
    ManualClock clock(start, 120);
    EXPECT_EQ(clock.MonotonicSeconds(), 0.0);
    EXPECT_EQ(clock.LocalOffsetMinutes(start), 120);

    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.25);
    EXPECT_EQ(clock.UtcTicks(), start + 2'500'000);

    // The player sets the date back a day: frame time goes on regardless.
    clock.SetUtcTicks(start - kTicksPerDay);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.25);
    EXPECT_EQ(clock.UtcTicks(), start - kTicksPerDay);

    // A negative step is refused as a whole: neither clock moves, and the log says why.
    clock.Advance(-1.0);
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 0.25);
    EXPECT_EQ(clock.UtcTicks(), start - kTicksPerDay);
    EXPECT_TRUE(Log::Contains("ManualClock cannot go back in time (asked to advance -1 seconds)"));

    clock.SetOffsetMinutes(-300);
    EXPECT_EQ(clock.LocalOffsetMinutes(start), -300);

    // Sixty frames make a second of wall time, to within the rounding of each step.
    clock.SetUtcTicks(start);
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1.0 / 60.0);
    }
    // A sixtieth of a second is 166,666.67 ticks. Rounding to a whole tick is off by less than one
    // each time, so sixty steps stay within 60 ticks.
    EXPECT_NEAR(static_cast<double>(clock.UtcTicks() - start), static_cast<double>(kTicksPerSecond), 60.0);

    // The wall clock stays inside the calendar.
    clock.SetUtcTicks(-5);
    EXPECT_EQ(clock.UtcTicks(), 0);
    clock.SetUtcTicks(kMaxTicks);
    // Far more ticks than 64 bits can hold, so the sum must stop at the maximum instead of
    // wrapping round.
    clock.Advance(1e30);
    EXPECT_EQ(clock.UtcTicks(), kMaxTicks);
}

TEST(ManualClock, CrossingMidnightChangesTheLocalDate) {
    // 23:59:59.5 local at +60 minutes.
    ManualClock clock(*UtcTicksFromCivil(2026, 3, 4, 22, 59, 59, 5'000'000), 60);
    EXPECT_EQ(FormatDate(LocalDateTime::Now(clock)), "04/03/2026");
    // Half a second more is exactly 00:00:00 local time, which already belongs to the new day.
    clock.Advance(0.5);
    EXPECT_EQ(FormatDate(LocalDateTime::Now(clock)), "05/03/2026");
}

// Restores TZ after a test that sets it, so other tests see the machine's zone.
class SystemClockTimeZone : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) {
            saved_ = tz;
        }
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library take up the restored TZ at once.
        tzset();
    }
    std::optional<std::string> saved_;
};

TEST_F(SystemClockTimeZone, OffsetFollowsTheZoneAndDaylightSaving) {
    struct Case {
        const char* tz;  // POSIX rules, so no time zone database is needed
        int64_t utcTicks;
        int offsetMinutes;
    };
    // POSIX zone strings count hours west of Greenwich as positive, so CET-1 means +60 minutes and
    // EST5 means -300. The two March rows lie one second apart, on either side of the change.
    const Case cases[] = {
        {"UTC0", *UtcTicksFromCivil(2026, 7, 1), 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", *UtcTicksFromCivil(2026, 1, 15, 12, 0), 60},
        {"CET-1CEST,M3.5.0,M10.5.0/3", *UtcTicksFromCivil(2026, 7, 15, 12, 0), 120},
        // Clocks go forward at 01:00 UTC on the last Sunday of March (29 March 2026).
        {"CET-1CEST,M3.5.0,M10.5.0/3", *UtcTicksFromCivil(2026, 3, 29, 0, 59, 59), 60},
        {"CET-1CEST,M3.5.0,M10.5.0/3", *UtcTicksFromCivil(2026, 3, 29, 1, 0, 0), 120},
        {"EST5EDT,M3.2.0,M11.1.0", *UtcTicksFromCivil(2026, 1, 15, 12, 0), -300},
        {"EST5EDT,M3.2.0,M11.1.0", *UtcTicksFromCivil(2026, 7, 15, 12, 0), -240},
        {"IST-5:30", *UtcTicksFromCivil(2026, 7, 15, 12, 0), 330},
        // An instant before 1970 works too (negative time_t).
        {"EST5EDT,M3.2.0,M11.1.0", *UtcTicksFromCivil(1960, 1, 15, 12, 0), -300},
    };
    // One clock serves all rows, so an offset remembered from an earlier zone would make a later
    // row fail.
    SystemClock clock;
    for (const Case& c : cases) {
        // No tzset follows here: the clock has to notice the new TZ by itself.
        setenv("TZ", c.tz, 1);
        EXPECT_EQ(clock.LocalOffsetMinutes(c.utcTicks), c.offsetMinutes) << c.tz << " at " << c.utcTicks;
    }
}

TEST(SystemClock, ReadsTheDevicesClocks) {
    Clock& clock = SystemClockInstance();
    int64_t now = clock.UtcTicks();
    // The bounds are wide because the device's date is not known; they catch a wrong epoch or
    // unit.
    EXPECT_GT(now, *UtcTicksFromCivil(2024, 1, 1));
    EXPECT_LT(now, *UtcTicksFromCivil(2200, 1, 1));
    double a = clock.MonotonicSeconds();
    double b = clock.MonotonicSeconds();
    EXPECT_GE(a, 0.0);
    // Two quick readings may be equal, so the later one just must not be smaller.
    EXPECT_GE(b, a);
    int offset = clock.LocalOffsetMinutes(now);
    // Civil zones run from -12 to +14 hours, so this range has room for each of them.
    EXPECT_GE(offset, -14 * 60);
    EXPECT_LE(offset, 14 * 60);
}

}  // namespace
}  // namespace plat
