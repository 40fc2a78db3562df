#pragma once
// A calendar date-time with millisecond resolution, in whatever zone it was read in (the log lines
// use local time). It carries no zone: two values compare field by field.
//
// ToString follows the custom date and time format strings of the runtime the system's texts were
// first produced with (invariant culture): "MM/dd/yyy HH:mm:ss.fff" gives "07/03/2026
// 14:05:09.042". A one-character format is a standard format ("d", "D", "t", "T", "g", "G", "s");
// use "%d" for the single custom specifier. An empty format is "G".
#include <cstdint>
#include <string>
#include <string_view>

namespace stalwyn::text {

class DateTime {
public:
    /// 0001-01-01 00:00:00.000.
    constexpr DateTime() = default;
    /// Throws std::out_of_range when a field is outside its calendar range (year 1-9999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    /// The current local time.
    static DateTime Now();
    /// The instant `unixMilliseconds` after 1970-01-01 00:00:00 UTC, as local time when `local`,
    /// otherwise as UTC. Throws std::out_of_range outside years 1-9999.
    static DateTime FromUnixMilliseconds(int64_t unixMilliseconds, bool local);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int Millisecond() const { return millisecond_; }
    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    /// Throws FormatError for a malformed or unsupported format.
    std::string ToString(std::string_view format = {}) const;
    /// Appends ToString(format) to `out`; on error `out` may hold part of the text.
    void AppendTo(std::string& out, std::string_view format) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    int16_t year_ = 1;
    int8_t month_ = 1;
    int8_t day_ = 1;
    int8_t hour_ = 0;
    int8_t minute_ = 0;
    int8_t second_ = 0;
    int16_t millisecond_ = 0;
};

}  // namespace stalwyn::text
