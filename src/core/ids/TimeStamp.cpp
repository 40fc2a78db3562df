#include "core/ids/TimeStamp.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace stalwyn {

namespace {

using std::chrono::milliseconds;

// The date-time range the scripts' date-times can hold.
constexpr int64_t kMinUnixSeconds = -62135596800;  // 0001-01-01 00:00:00 UTC
constexpr int64_t kMaxUnixSeconds = 253402300799;  // 9999-12-31 23:59:59 UTC

int64_t OriginMillis() {
    return TimeStamp::_DateTime.load().time_since_epoch().count();
}

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string(what) + " is out of the range of a date-time.");
}

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Unix milliseconds of the instant `offsetMillis` after the origin, checked against the range.
int64_t FromOrigin(int64_t offsetMillis, const char* what) {
    int64_t unixMillis = 0;
    if (__builtin_add_overflow(OriginMillis(), offsetMillis, &unixMillis) ||
        unixMillis < kMinUnixSeconds * 1000 || unixMillis > kMaxUnixSeconds * 1000 + 999) {
        OutOfRange(what);
    }
    return unixMillis;
}

int64_t MillisOfSeconds(int64_t seconds, const char* what) {
    int64_t millis = 0;
    if (__builtin_mul_overflow(seconds, int64_t(1000), &millis)) OutOfRange(what);
    return millis;
}

struct LocalParts {
    std::tm tm{};
    int millis = 0;
};

LocalParts ToLocal(int64_t unixMillis) {
    LocalParts parts;
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(unixMillis, 1000));
    parts.millis = static_cast<int>(unixMillis - FloorDiv(unixMillis, 1000) * 1000);
    if (::localtime_r(&seconds, &parts.tm) == nullptr) OutOfRange("stamp");
    return parts;
}

// The local wall-clock date-time of a stamp's whole seconds. The zone's offset is the one in force
// at that moment, so stamps in summer time show summer-time hours.
LocalParts LocalOfStamp(int64_t stamp) {
    const int64_t wholeSecondsMillis = MillisOfSeconds(stamp / 1000, "stamp");
    return ToLocal(FromOrigin(wholeSecondsMillis, "stamp"));
}

// Unix seconds of a local wall-clock time (day and time fields may overflow into the next day).
int64_t FromLocal(std::tm tm) {
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

int64_t NowUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string DatePart(const std::tm& tm, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d", tm.tm_year + 1900, separator,
                  tm.tm_mon + 1, separator, tm.tm_mday);
    return text;
}

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t DaysInMonth(int64_t year, int64_t month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void CheckRange(int64_t value, int64_t min, int64_t max, const char* what) {
    if (value < min || value > max) OutOfRange(what);
}

}  // namespace

std::atomic<TimeStamp::DateTime> TimeStamp::_DateTime{TimeStamp::DateTime{}};

int64_t TimeStamp::GetTimeSpanNow(int32_t i) {
    using namespace std::chrono;
    const __int128 nowNanos =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const __int128 spanNanos = nowNanos - static_cast<__int128>(OriginMillis()) * 1000000;
    const double totalMillis = static_cast<double>(spanNanos) / 1e6;
    double value = 0;
    if (i == -1) {
        value = totalMillis;
    } else if (i <= 0) {
        value = totalMillis * 1000.0;
    } else {
        value = totalMillis / 1000.0;
    }
    // The default rounding mode is to nearest, ties to even.
    return static_cast<int64_t>(std::nearbyint(value));
}

std::string TimeStamp::GetTimeStamp(int64_t stamp) {
    const LocalParts local = LocalOfStamp(stamp);
    char time[16];
    std::snprintf(time, sizeof time, "/%02d:%02d:%02d", local.tm.tm_hour, local.tm.tm_min,
                  local.tm.tm_sec);
    return DatePart(local.tm, '/') + time;
}

std::string TimeStamp::GetConvertTimeStamp(int64_t stamp) {
    const LocalParts local = LocalOfStamp(stamp);
    const int hour12 = local.tm.tm_hour % 12 == 0 ? 12 : local.tm.tm_hour % 12;
    char time[16];
    std::snprintf(time, sizeof time, " %02d:%02d:%02d", hour12, local.tm.tm_min, local.tm.tm_sec);
    return DatePart(local.tm, '-') + time;
}

std::string TimeStamp::GetStringTime(int64_t stamp, int32_t unit) {
    const LocalParts local = LocalOfStamp(stamp);
    char time[32];
    if (unit <= 0) {
        std::snprintf(time, sizeof time, "/%02d/%02d/%02d/%03d/%d", local.tm.tm_hour,
                      local.tm.tm_min, local.tm.tm_sec, local.millis, local.tm.tm_wday);
    } else {
        std::snprintf(time, sizeof time, "/%02d/%02d/%02d/%d", local.tm.tm_hour, local.tm.tm_min,
                      local.tm.tm_sec, local.tm.tm_wday);
    }
    return DatePart(local.tm, '/') + time;
}

int64_t TimeStamp::GetTimeByDate(const DateTable& table) {
    if (!table.year || !table.mon || !table.day) {
        throw std::invalid_argument("The date table needs the members year, mon and day.");
    }
    const int64_t year = *table.year, mon = *table.mon, day = *table.day;
    const int64_t hour = table.hour.value_or(0), min = table.min.value_or(0),
                  sec = table.sec.value_or(0), offset = table.offset.value_or(0);
    CheckRange(year, 1, 9999, "year");
    CheckRange(mon, 1, 12, "mon");
    CheckRange(day, 1, DaysInMonth(year, mon), "day");
    CheckRange(hour, 0, 23, "hour");
    CheckRange(min, 0, 59, "min");
    CheckRange(sec, 0, 59, "sec");
    // UTC offsets reach at most 14 hours either way.
    constexpr int64_t kMaxOffsetMinutes = 14 * 60;
    int64_t offsetMinutes = 0;
    if (offset <= -60000 || offset >= 60000) {
        CheckRange(offset, -(kMaxOffsetMinutes + 1) * 60000, (kMaxOffsetMinutes + 1) * 60000,
                   "offset");
        offsetMinutes = static_cast<int64_t>(std::nearbyint(static_cast<double>(offset) / 60000.0));
        CheckRange(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes, "offset");
    }
    using namespace std::chrono;
    const sys_days date =
        year_month_day{std::chrono::year(static_cast<int>(year)), month(static_cast<unsigned>(mon)),
                       std::chrono::day(static_cast<unsigned>(day))};
    const int64_t wallSeconds =
        date.time_since_epoch().count() * 86400 + hour * 3600 + min * 60 + sec;
    const int64_t unixMillis = (wallSeconds - offsetMinutes * 60) * 1000;
    return unixMillis - OriginMillis();
}

int64_t TimeStamp::GetTo24LeftTime() {
    const int64_t now = NowUnixSeconds();
    std::tm tm = ToLocal(now * 1000).tm;
    tm.tm_mday += 1;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    return FromLocal(tm) - now;
}

int64_t TimeStamp::GetTimeZone() {
    return static_cast<int64_t>(ToLocal(NowUnixSeconds() * 1000).tm.tm_gmtoff);
}

int64_t TimeStamp::ParseTime(int32_t hour, int32_t min, int32_t sec) {
    CheckRange(hour, 0, 23, "hour");
    CheckRange(min, 0, 59, "min");
    CheckRange(sec, 0, 59, "sec");
    std::tm tm = ToLocal(NowUnixSeconds() * 1000).tm;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    return FromLocal(tm) * 1000 - OriginMillis();
}

std::string TimeStamp::GetSystemCurTime() {
    const std::tm tm = ToLocal(NowUnixSeconds() * 1000).tm;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d/%d/%d/%d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

TimeStamp::DateTime TimeStamp::ConvertUnixDateTime(int64_t seconds) {
    return DateTime(milliseconds(FromOrigin(MillisOfSeconds(seconds, "seconds"), "seconds")));
}

int64_t TimeStamp::ConvertUnixTimeStamp(DateTime dateTime) {
    return (dateTime.time_since_epoch().count() - OriginMillis()) / 1000;
}

int64_t TimeStamp::ConvertUnixTimeStamp(LocalDateTime dateTime) {
    using namespace std::chrono;
    const local_days days = floor<std::chrono::days>(dateTime);
    const year_month_day date{days};
    const int64_t millisOfDay = (dateTime - days).count();
    std::tm tm{};
    tm.tm_year = static_cast<int>(date.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    tm.tm_sec = static_cast<int>(millisOfDay / 1000);
    const int64_t unixMillis = FromLocal(tm) * 1000 + millisOfDay % 1000;
    return (unixMillis - OriginMillis()) / 1000;
}

int64_t TimeStamp::ConvertDayStartStamp(int64_t seconds) {
    std::tm tm = ToLocal(FromOrigin(MillisOfSeconds(seconds, "seconds"), "seconds")).tm;
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    return (FromLocal(tm) * 1000 - OriginMillis()) / 1000;
}

}  // namespace stalwyn
