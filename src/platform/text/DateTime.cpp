/*
 * Converts between instants counted from 1970 and calendar fields. FromUnixMilliseconds splits the
 * count into whole seconds and milliseconds, gets the fields through the C library for local time
 * or by day arithmetic for UTC, and passes them to the checking constructor. Now takes the same
 * path from the system clock, and DayOfWeek turns the date back into a day count.
 */
#include "platform/text/DateTime.h"

#include <time.h>

#include <stdexcept>

#include "platform/text/FormatError.h"

namespace stalwyn::text {
namespace {

bool IsLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Proleptic Gregorian date of a day count from 1970-01-01 (H. Hinnant's civil_from_days).
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths follow one formula. Day 0 becomes 719468: era 4, year 369 of the era, day 306 of the
    // year, mp 10, which is 1 January 1970.
    days += 719468;
    // Division truncates towards zero, so negative counts are shifted first to round down.
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // Rounds down for negative values too: -1 ms gives second -1, leaving 999 ms, where plain
    // division would leave a negative remainder.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields UtcFields(int64_t seconds) {
    Fields f{};
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t inDay = seconds - days * 86400;
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(inDay / 3600);
    f.minute = static_cast<int>(inDay / 60 % 60);
    f.second = static_cast<int>(inDay % 60);
    return f;
}

// Every log line reads the local time, and localtime_r takes the C library's time-zone lock; zone
// offsets only change on whole seconds, so each thread converts a given second once.
Fields LocalFields(int64_t seconds) {
    // No real request matches this start value, since the caller limits seconds to about 4e11
    // either way.
    thread_local int64_t cachedSecond = INT64_MIN;
    thread_local Fields cached{};
    if (seconds == cachedSecond) return cached;
    const time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    if (localtime_r(&t, &tm) == nullptr) throw std::out_of_range("DateTime: time out of range");
    // tm counts years from 1900 and months from 0. A leap second 60 is shown as 59, because the
    // constructor rejects 60.
    cached = Fields{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                    tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
    // Set only after the conversion worked, so a throw leaves the cached pair consistent.
    cachedSecond = seconds;
    return cached;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    // The month test must stay ahead of DaysInMonth, which uses the month as a table index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        throw std::out_of_range("DateTime: field out of range");
    }
    year_ = static_cast<int16_t>(year);
    month_ = static_cast<int8_t>(month);
    day_ = static_cast<int8_t>(day);
    hour_ = static_cast<int8_t>(hour);
    minute_ = static_cast<int8_t>(minute);
    second_ = static_cast<int8_t>(second);
    millisecond_ = static_cast<int16_t>(millisecond);
}

DateTime DateTime::Now() {
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    return FromUnixMilliseconds(static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000,
                                true);
}

DateTime DateTime::FromUnixMilliseconds(int64_t unixMilliseconds, bool local) {
    // Years 1..9999 span about +-2.5e14 ms around the epoch; outside that the result cannot exist.
    constexpr int64_t kLimit = 400000000000000;
    // A coarse bound only: 300000000000000 passes here, and the constructor then rejects its year.
    if (unixMilliseconds < -kLimit || unixMilliseconds > kLimit) {
        throw std::out_of_range("DateTime: time out of range");
    }
    const int64_t seconds = FloorDiv(unixMilliseconds, 1000);
    const int ms = static_cast<int>(unixMilliseconds - seconds * 1000);
    const Fields f = local ? LocalFields(seconds) : UtcFields(seconds);
    return DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, ms);
}

int DateTime::DayOfWeek() const {
    // Days from 1970-01-01 (a Thursday) by the inverse of CivilFromDays.
    const int y = year_ - (month_ <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = month_ > 2 ? month_ - 3 : month_ + 9;
    const int doy = (153 * mp + 2) / 5 + day_ - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    // The 4 stands for Thursday, day 0. Adding 7 keeps the remainder from going negative: day -1
    // gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    const int64_t dow = (days % 7 + 7 + 4) % 7;
    return static_cast<int>(dow);
}

std::string DateTime::ToString(std::string_view format) const {
    std::string out;
    AppendTo(out, format);
    return out;
}

}  // namespace stalwyn::text
