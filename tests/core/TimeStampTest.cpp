/*
 * Checks TimeStamp's conversions between millisecond stamps, Unix seconds, date tables and local
 * date texts, with expected values worked out by hand. The results depend on two pieces of
 * process-wide state, the TZ variable and the movable origin TimeStamp::_DateTime. A test picks
 * its zone through the fixture before it converts, and TearDown puts both back. Tests that read
 * the real clock take it before and after the call and accept results between the two, since time
 * moves on while they run.
 */
#include "core/ids/TimeStamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace stalwyn {
namespace {

// Zones as POSIX rules, so the tests need no zone database.
constexpr const char* kUtc = "UTC0";
// POSIX offsets count westward, so the minus sign means eight hours east of UTC.
constexpr const char* kShanghai = "CST-8";
// Five hours west, with summer time from the second Sunday of March to the first Sunday of
// November, each change at the default 02:00.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

class TimeStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz != nullptr) savedTz_ = tz;
        hadTz_ = tz != nullptr;
    }
    void TearDown() override {
        // Back to the epoch; the origin is static and would otherwise carry over into the next
        // test.
        TimeStamp::_DateTime = TimeStamp::DateTime{};
        // An unset TZ and an empty one are different settings, so the flag decides between
        // restoring and removing.
        if (hadTz_) {
            ::setenv("TZ", savedTz_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // Sets the zone for the whole process. Without tzset the C library might go on using the zone
    // it read earlier.
    static void Zone(const char* tz) {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

// One stamp in one zone with the texts expected for it. The last part of the two string times is
// the weekday counted from Sunday as 0: 1 January 1970, a Thursday, ends in 4.
struct TextCase {
    const char* zone;
    int64_t stamp;
    const char* timeStamp;    // GetTimeStamp
    // Twelve-hour clock with no morning or afternoon mark, so midnight reads 12:00:00.
    const char* convert;      // GetConvertTimeStamp
    const char* stringTime;   // GetStringTime, unit 0
    // Unit 1 leaves out the millisecond part that unit 0 writes before the weekday.
    const char* stringTime1;  // GetStringTime, unit 1
};

TEST_F(TimeStampTest, LocalDateTextsAsATable) {
    // The last two rows are one second apart across the spring change: 1772953200 is 07:00 UTC,
    // where New York goes from 01:59:59 straight to 03:00:00. In the row for -1500 the cut gives
    // second -1, hence 23:59:59 with milliseconds 000.
    const std::vector<TextCase> cases = {
        {kUtc, 0, "1970/01/01/00:00:00", "1970-01-01 12:00:00", "1970/01/01/00/00/00/000/4",
         "1970/01/01/00/00/00/4"},
        {kShanghai, 1772845502000, "2026/03/07/09:05:02", "2026-03-07 09:05:02",
         "2026/03/07/09/05/02/000/6", "2026/03/07/09/05/02/6"},
        // 15:30 local shows 03:30 on the 12-hour clock.
        {kShanghai, 1772868600000, "2026/03/07/15:30:00", "2026-03-07 03:30:00",
         "2026/03/07/15/30/00/000/6", "2026/03/07/15/30/00/6"},
        // Only whole seconds count, cut toward zero.
        {kUtc, 1999, "1970/01/01/00:00:01", "1970-01-01 12:00:01", "1970/01/01/00/00/01/000/4",
         "1970/01/01/00/00/01/4"},
        {kUtc, -1500, "1969/12/31/23:59:59", "1969-12-31 11:59:59", "1969/12/31/23/59/59/000/3",
         "1969/12/31/23/59/59/3"},
        // A summer stamp shows summer time, not the offset the zone had in January 1970.
        {kNewYork, 1782907200000, "2026/07/01/08:00:00", "2026-07-01 08:00:00",
         "2026/07/01/08/00/00/000/3", "2026/07/01/08/00/00/3"},
        {kNewYork, 1772953199000, "2026/03/08/01:59:59", "2026-03-08 01:59:59",
         "2026/03/08/01/59/59/000/0", "2026/03/08/01/59/59/0"},
        {kNewYork, 1772953200000, "2026/03/08/03:00:00", "2026-03-08 03:00:00",
         "2026/03/08/03/00/00/000/0", "2026/03/08/03/00/00/0"},
    };
    for (const auto& c : cases) {
        Zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.stamp));
        EXPECT_EQ(TimeStamp::GetTimeStamp(c.stamp), c.timeStamp);
        EXPECT_EQ(TimeStamp::GetConvertTimeStamp(c.stamp), c.convert);
        EXPECT_EQ(TimeStamp::GetStringTime(c.stamp, 0), c.stringTime);
        // A negative unit gives the same text as unit 0.
        EXPECT_EQ(TimeStamp::GetStringTime(c.stamp, -5), c.stringTime);
        EXPECT_EQ(TimeStamp::GetStringTime(c.stamp, 1), c.stringTime1);
    }
}

TEST_F(TimeStampTest, StampsBeyondTheDateRangeAreRefused) {
    Zone(kUtc);
    EXPECT_THROW(TimeStamp::GetTimeStamp(std::numeric_limits<int64_t>::max()), std::out_of_range);
    EXPECT_THROW(TimeStamp::GetStringTime(std::numeric_limits<int64_t>::min(), 0),
                 std::out_of_range);
    // This argument is in seconds, so the largest value would already overflow when scaled to
    // milliseconds; it has to be refused, not wrapped.
    EXPECT_THROW(TimeStamp::ConvertUnixDateTime(std::numeric_limits<int64_t>::max()),
                 std::out_of_range);
    // The last second of the year 9999 is still accepted.
    EXPECT_EQ(TimeStamp::GetTimeStamp(253402300799000), "9999/12/31/23:59:59");
}

TEST_F(TimeStampTest, DateTablesAtTheirOffset) {
    using Table = TimeStamp::DateTable;
    struct Case {
        const char* name;
        Table table;
        int64_t expected;
    };
    const int64_t eightHours = 8 * 3600 * 1000;
    // The offset is in milliseconds, is rounded to whole minutes with halves going to the even
    // minute, and is then subtracted. So 90000 is 1.5 minutes, becomes 2 and gives -120000, while
    // 150000 is 2.5 minutes and also becomes 2. Half a minute becomes 0.
    const std::vector<Case> cases = {
        {"EightHoursEast", {1970, 1, 1, 8, 0, 0, eightHours}, 0},
        {"TwentySecondsCountAsZero", {1970, 1, 1, 0, 0, 0, 20000}, 0},
        {"HalfAMinuteCountsAsZero", {1970, 1, 1, 0, 0, 0, -30000}, 0},
        {"OneAndAHalfMinutesRoundToTwo", {1970, 1, 1, 0, 0, 0, 90000}, -120000},
        {"TwoAndAHalfMinutesRoundToTwo", {1970, 1, 1, 0, 0, 0, 150000}, -120000},
        {"WestOfUtc", {1970, 1, 1, 0, 0, 0, -90000}, 120000},
        {"MissingTimeCountsAsMidnight", {2024, 2, 29, {}, {}, {}, {}}, 1709164800000},
        {"Shanghai", {2026, 3, 7, 9, 5, 2, eightHours}, 1772845502000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeStamp::GetTimeByDate(c.table), c.expected) << c.name;
    }

    // A missing date part is a different error from a part that is there but out of range; only
    // the time parts and the offset may be left out.
    EXPECT_THROW(TimeStamp::GetTimeByDate(Table{{}, 1, 1, 0, 0, 0, 0}), std::invalid_argument);
    // 29 February fails here because 2023 is no leap year, while the 2024 row above passes. The
    // smallest int64_t has no positive counterpart, so it also covers a range check that would
    // negate the offset.
    for (const Table& bad : {Table{2023, 2, 29, 0, 0, 0, 0}, Table{2026, 13, 1, 0, 0, 0, 0},
                             Table{2026, 1, 1, 24, 0, 0, 0}, Table{2026, 1, 1, 0, 60, 0, 0},
                             Table{0, 1, 1, 0, 0, 0, 0}, Table{2026, 1, 1, 0, 0, 0, 15 * 3600000},
                             Table{2026, 1, 1, 0, 0, 0, std::numeric_limits<int64_t>::min()}}) {
        EXPECT_THROW(TimeStamp::GetTimeByDate(bad), std::out_of_range);
    }
}

TEST_F(TimeStampTest, NowInThreeUnits) {
    using namespace std::chrono;
    // The order of the five readings matters: each later one can only be equal or greater, apart
    // from rounding, as long as the clock is not set back.
    const int64_t before =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t millis = TimeStamp::GetTimeSpanNow(-1);
    const int64_t thousandths = TimeStamp::GetTimeSpanNow(0);
    const int64_t seconds = TimeStamp::GetTimeSpanNow(1);
    const int64_t after =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(millis, before);
    // The extra millisecond allows for a result rounded up, while the reading taken here is cut
    // down.
    EXPECT_LE(millis, after + 1);
    // Milliseconds x 1000, taken after the milliseconds (which may have been rounded up).
    EXPECT_GE(thousandths, millis * 1000 - 500);
    EXPECT_LE(thousandths, (after + 1) * 1000);
    // Only -1 asks for milliseconds; another negative unit gives the thousandths, as 0 does.
    EXPECT_GE(TimeStamp::GetTimeSpanNow(-7), millis * 1000 - 500);
    EXPECT_GE(seconds, before / 1000);
    // Seconds may be rounded up too, hence one more than the cut quotient.
    EXPECT_LE(seconds, after / 1000 + 1);
}

TEST_F(TimeStampTest, StampsMeasureFromTheMovableOrigin) {
    Zone(kUtc);
    // An origin with half a second in it shows whether the fraction is carried along or lost.
    TimeStamp::_DateTime = TimeStamp::DateTime(std::chrono::milliseconds(10500));
    EXPECT_EQ(TimeStamp::GetTimeStamp(0), "1970/01/01/00:00:10");
    // 10500 + 2000 is 12500 ms, so the 500 in the text comes from the origin and not from the
    // stamp.
    EXPECT_EQ(TimeStamp::GetStringTime(2000, 0), "1970/01/01/00/00/12/500/4");
    EXPECT_EQ(TimeStamp::ConvertUnixDateTime(5).time_since_epoch().count(), 15500);
    // The origin is added one way and taken off the other, so the round trip does not depend on
    // it.
    EXPECT_EQ(TimeStamp::ConvertUnixTimeStamp(TimeStamp::ConvertUnixDateTime(5)), 5);
    // Twenty seconds past the epoch is 20000 ms, and 20000 - 10500 leaves 9500.
    EXPECT_EQ(TimeStamp::GetTimeByDate({1970, 1, 1, 0, 0, 20, 0}), 9500);
}

TEST_F(TimeStampTest, UnixConversionsByKind) {
    using namespace std::chrono;
    Zone(kShanghai);
    EXPECT_EQ(TimeStamp::ConvertUnixDateTime(1772845502).time_since_epoch().count(), 1772845502000);
    EXPECT_EQ(TimeStamp::ConvertUnixTimeStamp(TimeStamp::DateTime(milliseconds(-1500))), -1)
        << "fraction cut off toward zero";
    // A wall-clock value counts as local time.
    const auto localEight = local_days{1970y / January / 1} + hours(8);
    // The argument's type selects the conversion: LocalDateTime goes through the zone, so 08:00 in
    // Shanghai is second 0, while DateTime is taken as UTC.
    EXPECT_EQ(TimeStamp::ConvertUnixTimeStamp(TimeStamp::LocalDateTime(localEight)), 0);
    EXPECT_EQ(TimeStamp::ConvertUnixTimeStamp(
                  TimeStamp::LocalDateTime(localEight + seconds(1) + milliseconds(999))),
              1);
}

TEST_F(TimeStampTest, DayStartIsTheLocalMidnightOfTheLocalDay) {
    Zone(kShanghai);
    // 04:00 on 7 March local is still 6 March in UTC; the day start is that of 7 March local.
    EXPECT_EQ(TimeStamp::ConvertDayStartStamp(1772827200), 1772812800);
    // Midnight belongs to the day it opens, so it is its own day start; one second earlier falls
    // to the day before, 86400 seconds back in a zone without summer time.
    EXPECT_EQ(TimeStamp::ConvertDayStartStamp(1772812800), 1772812800);
    EXPECT_EQ(TimeStamp::ConvertDayStartStamp(1772812799), 1772812800 - 86400);
}

TEST_F(TimeStampTest, SecondsLeftEndAtTheNextLocalMidnight) {
    // The last zone has its summer time across the turn of the year, so the zones do not all
    // change their clocks in the same season.
    for (const char* zone : {kUtc, kShanghai, kNewYork, "NZST-12NZDT,M9.5.0,M4.1.0/3"}) {
        Zone(zone);
        const auto now = [] { return static_cast<int64_t>(std::time(nullptr)); };
        const int64_t before = now();
        const int64_t left = TimeStamp::GetTo24LeftTime();
        const int64_t after = now();
        // Never 0: at midnight itself the count is already that of the whole new day.
        EXPECT_GE(left, 1) << zone;
        // A day on which the clock goes back lasts 25 hours.
        EXPECT_LE(left, 25 * 3600) << zone;
        // The second may change between the readings, so the count may have been taken from either
        // one; one of the two sums must land on midnight.
        const bool midnight =
            TimeStamp::GetTimeStamp((before + left) * 1000).ends_with("00:00:00") ||
            TimeStamp::GetTimeStamp((after + left) * 1000).ends_with("00:00:00");
        EXPECT_TRUE(midnight) << zone;
    }
}

TEST_F(TimeStampTest, TodayAtAGivenTime) {
    for (const char* zone : {kShanghai, kNewYork}) {
        Zone(zone);
        // The result is in milliseconds, as GetTimeStamp takes it. 10:20:30 lies well away from
        // the 02:00 clock changes, so it exists exactly once on each day.
        const int64_t stamp = TimeStamp::ParseTime(10, 20, 30);
        const std::string text = TimeStamp::GetTimeStamp(stamp);
        EXPECT_TRUE(text.ends_with("/10:20:30")) << text;
        // The same local day as now (unless midnight passes in between).
        const std::string today = TimeStamp::GetTimeStamp(TimeStamp::GetTimeSpanNow(-1));
        EXPECT_EQ(text.substr(0, 10), today.substr(0, 10));
    }
    // 24:00:00 is refused and not taken as the next midnight.
    EXPECT_THROW(TimeStamp::ParseTime(24, 0, 0), std::out_of_range);
    EXPECT_THROW(TimeStamp::ParseTime(0, -1, 0), std::out_of_range);
}

TEST_F(TimeStampTest, ZoneOffsetAndCurrentTimeText) {
    Zone(kShanghai);
    // Seconds east of UTC, the opposite sign to the POSIX text: CST-8 gives +28800 and AST4 gives
    // -14400. Neither zone has summer time, so the answer is the same all year.
    EXPECT_EQ(TimeStamp::GetTimeZone(), 8 * 3600);
    Zone("AST4");
    EXPECT_EQ(TimeStamp::GetTimeZone(), -4 * 3600);

    // Matches 2026/3/7/9/5/2 but not 2026/03/07/09/05/02, unlike the padded texts of GetTimeStamp.
    const std::regex noLeadingZeros(
        R"(^[1-9][0-9]{3}/([1-9]|1[0-2])/([1-9]|[12][0-9]|3[01])/([0-9]|1[0-9]|2[0-3])/)"
        R"(([0-9]|[1-5][0-9])/([0-9]|[1-5][0-9])$)");
    const std::string text = TimeStamp::GetSystemCurTime();
    EXPECT_TRUE(std::regex_match(text, noLeadingZeros)) << text;
}

}  // namespace
}  // namespace stalwyn
