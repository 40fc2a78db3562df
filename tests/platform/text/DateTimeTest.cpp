/*
 * Checks how a DateTime is built, printed and made from Unix time or the clock. Most formatting
 * tests print the one fixed value kFriday through tables of format and expected text, so a new
 * case is a new row. Bad formats must raise FormatError, while fields or times outside years 1 to
 * 9999 must raise std::out_of_range. The tests that use local time go through the C library's zone
 * functions, and one of them changes the process's time zone.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <stdexcept>

#include "platform/text/DateTime.h"
#include "platform/text/FormatError.h"

namespace stalwyn::text {
namespace {

struct DateCase {
    DateTime time;
    const char* format;
    const char* expected;
};

// The fields are picked to tell formats apart: month, day, minute and second have one digit, so
// padding shows; hour 14 differs between 12 and 24 hour clocks; 42 milliseconds need a leading
// zero.
const DateTime kFriday(2026, 7, 3, 14, 5, 9, 42);

TEST(DateTime, CustomFormats) {
    // A single letter is read as a standard format, so "f" gives a long date, while "%f" forces
    // the custom reading and gives one fraction digit. "yyy" means at least three digits and does
    // not cut longer years. Capital F drops trailing zeros, and with nothing left the point before
    // it goes too: 500 ms gives "09.5" and 0 ms gives "09". Letters that are no specifier, such as
    // T, are copied.
    const DateCase cases[] = {
        {kFriday, "MM/dd/yyy HH:mm:ss.fff", "07/03/2026 14:05:09.042"},
        {DateTime(987, 1, 2), "MM/dd/yyy", "01/02/987"},
        {DateTime(42, 1, 2), "yyy", "042"},
        {DateTime(42, 1, 2), "yyyy", "0042"},
        {kFriday, "yyyyy", "02026"},
        {kFriday, "yy", "26"},
        {DateTime(2005, 1, 1), "yy", "05"},
        {DateTime(2005, 1, 1), "%y", "5"},
        {kFriday, "M/d/yyyy h:mm:ss tt", "7/3/2026 2:05:09 PM"},
        {DateTime(2026, 7, 3, 0, 30), "h:mm t", "12:30 A"},
        {DateTime(2026, 7, 3, 12, 0), "hh tt", "12 PM"},
        {kFriday, "H:m:s", "14:5:9"},
        {kFriday, "HHH", "14"},
        {kFriday, "%d", "3"},
        {kFriday, "%H", "14"},
        {kFriday, "fff", "042"},
        {kFriday, "ff", "04"},
        {kFriday, "%f", "0"},
        {kFriday, "f", "Friday, 03 July 2026 14:05"},
        {kFriday, "ffff", "0420"},
        {kFriday, "fffffff", "0420000"},
        {kFriday, "FFFFFFF", "042"},
        {DateTime(2026, 7, 3, 14, 5, 9, 500), "ss.FFF", "09.5"},
        {DateTime(2026, 7, 3, 14, 5, 9, 0), "ss.FFF", "09"},
        {DateTime(2026, 7, 3, 14, 5, 9, 0), "ss.fff", "09.000"},
        {DateTime(2026, 1, 1, 0, 0, 0, 0), "HH:mm:ss.fff", "00:00:00.000"},
        {DateTime(2026, 12, 31, 23, 59, 59, 999), "HH:mm:ss.fff", "23:59:59.999"},
        {kFriday, "ddd, dd MMM yyyy", "Fri, 03 Jul 2026"},
        {kFriday, "dddd MMMM", "Friday July"},
        {kFriday, "'Day' dd", "Day 03"},
        {kFriday, "\"at\" HH", "at 14"},
        {kFriday, "'it''s'", "its"},
        {kFriday, "'a\\'b'", "a'b"},
        {kFriday, "HH\\h", "14h"},
        {kFriday, "yyyy-MM-ddTHH", "2026-07-03T14"},
        {kFriday, "\u5e74yyyy", "\u5e742026"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(c.time.ToString(c.format), c.expected) << "format \"" << c.format << "\"";
    }
}

TEST(DateTime, StandardFormats) {
    // An empty format means the same as "G".
    const DateCase cases[] = {
        {kFriday, "", "07/03/2026 14:05:09"},
        {kFriday, "G", "07/03/2026 14:05:09"},
        {kFriday, "g", "07/03/2026 14:05"},
        {kFriday, "d", "07/03/2026"},
        {kFriday, "D", "Friday, 03 July 2026"},
        {kFriday, "t", "14:05"},
        {kFriday, "T", "14:05:09"},
        {kFriday, "s", "2026-07-03T14:05:09"},
        {kFriday, "M", "July 03"},
        {kFriday, "y", "2026 July"},
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(c.time.ToString(c.format), c.expected) << "format \"" << c.format << "\"";
    }
}

TEST(DateTime, BadFormatsRaise) {
    // "H" fails because a lone letter must be a standard format, although "%H" and "HHH" work.
    // "ffffffff" asks for eight fraction digits where seven is the most, and "zz" and "K" are
    // refused rather than copied through.
    for (const char* format :
         {"'unclosed", "HH\\", "%", "%%", "ffffffff", "q", "H", "zz", "yyyy K", "'a\\"}) {
        EXPECT_THROW(kFriday.ToString(format), FormatError) << format;
    }
}

TEST(DateTime, FieldsAreChecked) {
    // 2024 is a leap year, and so is 2000 because it divides by 400; 1900 divides only by 100, so
    // its 29 February is among the bad dates below.
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_NO_THROW(DateTime(9999, 12, 31, 23, 59, 59, 999));
    // Each row puts a single field just outside its range, in the order year, month, day, hour,
    // minute, second, millisecond. The upper limit of the day depends on the month and year, as 31
    // April shows.
    const int bad[][7] = {
        {2026, 2, 29, 0, 0, 0, 0},   {1900, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},   {2026, 13, 1, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0, 0},   {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0},
        {2026, 1, 1, 0, 0, 0, 1000}, {2026, 1, 0, 0, 0, 0, 0},  {2026, 1, 1, 0, 0, 0, -1}};
    for (const auto& f : bad) {
        EXPECT_THROW(DateTime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), std::out_of_range)
            << f[0] << "-" << f[1] << "-" << f[2];
    }
}

TEST(DateTime, DayOfWeek) {
    // Days count from Sunday as 0, so Friday is 5 and Monday is 1.
    EXPECT_EQ(kFriday.DayOfWeek(), 5);
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
    EXPECT_EQ(DateTime(987, 1, 1).DayOfWeek(), 1);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), 2);
}

TEST(DateTime, FromUnixMillisecondsUtc) {
    // One millisecond before the epoch must fall on the previous day. Division that rounds towards
    // zero would put -1 on 1 January 1970 with a negative millisecond, so the split into days has
    // to round down. The last two rows are the first and last representable milliseconds, and one
    // step beyond either raises.
    const struct {
        int64_t ms;
        DateTime expected;
    } cases[] = {
        {0, DateTime(1970, 1, 1)},
        {-1, DateTime(1969, 12, 31, 23, 59, 59, 999)},
        {1783087509042, kFriday},
        {951782400000, DateTime(2000, 2, 29)},
        {-62135596800000, DateTime(1, 1, 1)},
        {253402300799999, DateTime(9999, 12, 31, 23, 59, 59, 999)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime::FromUnixMilliseconds(c.ms, false), c.expected) << c.ms;
    }
    EXPECT_THROW(DateTime::FromUnixMilliseconds(253402300800000, false), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(-62135596800001, false), std::out_of_range);
}

TEST(DateTime, FromUnixMillisecondsLocalUsesTheZone) {
    // A zone eight hours east of UTC without daylight time; each test runs in its own process.
    setenv("TZ", "CST-8", 1);
    // In a POSIX TZ string the sign counts west of Greenwich, so "CST-8" is eight hours ahead of
    // UTC. tzset makes the C library read the changed variable; localtime_r is not required to do
    // so by itself.
    tzset();
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1783087509042, true),
              DateTime(2026, 7, 3, 22, 5, 9, 42));
    // 36000000 ms is ten hours, so 22:05 local time becomes 08:05 and the date moves on by a day.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1783087509042 + 36000000, true),
              DateTime(2026, 7, 4, 8, 5, 9, 42));
}

TEST(DateTime, NowIsTheLocalWallClock) {
    // The clock is read before and after, so the test still holds when a second ticks over in
    // between.
    const time_t before = time(nullptr);
    const DateTime now = DateTime::Now();
    const time_t after = time(nullptr);
    struct tm lo {
    }, hi{};
    localtime_r(&before, &lo);
    localtime_r(&after, &hi);
    // time() gives whole seconds, so the lower bound has 0 ms and the upper one 999 ms; otherwise
    // a value later in the same second would fail. tm counts years from 1900 and months from 0,
    // hence the two offsets.
    const DateTime low(lo.tm_year + 1900, lo.tm_mon + 1, lo.tm_mday, lo.tm_hour, lo.tm_min,
                       lo.tm_sec);
    const DateTime high(hi.tm_year + 1900, hi.tm_mon + 1, hi.tm_mday, hi.tm_hour, hi.tm_min,
                        hi.tm_sec, 999);
    // The fields are zero-padded and run from year to millisecond, so comparing the texts compares
    // the times.
    const auto key = [](const DateTime& t) { return t.ToString("yyyyMMddHHmmssfff"); };
    EXPECT_LE(key(low), key(now));
    EXPECT_LE(key(now), key(high));
}

}  // namespace
}  // namespace stalwyn::text
