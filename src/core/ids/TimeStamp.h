#pragma once
// Unix time conversions for the scripts and the tracking records. Stamps count milliseconds, and
// every stamp-producing or stamp-reading operation measures from _DateTime (the Unix epoch unless
// a script moves it). Local date texts use the phone's time zone as it is at the moment shown.
//
// Arguments that name no date-time (out of the years 1 to 9999, a month 13, a minute 60) raise
// std::out_of_range, a missing date member std::invalid_argument; the binding layer turns both into
// script errors.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace stalwyn {

class TimeStamp {
public:
    /// A UTC date-time.
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;
    /// A wall-clock date-time of no particular zone; read as local time where a zone is needed.
    using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

    /// The integer members a script's date table may hold. offset is in milliseconds east of
    /// UTC. year, mon and day must be present; a missing hour, min, sec or offset counts as 0.
    struct DateTable {
        std::optional<int64_t> year, mon, day, hour, min, sec, offset;
    };

    /// The origin of every stamp; 1970-01-01 00:00:00 UTC.
    static std::atomic<DateTime> _DateTime;

    /// i = -1: milliseconds now; any other i <= 0: milliseconds now x 1000; i > 0: seconds now.
    /// Rounded to the nearest whole number, a half to the even neighbour.
    static int64_t GetTimeSpanNow(int32_t i);
    /// "yyyy/MM/dd/HH:mm:ss" of stamp's whole seconds, local time.
    static std::string GetTimeStamp(int64_t stamp);
    /// "yyyy-MM-dd hh:mm:ss" with a 12-hour hour (01 to 12) and no AM/PM mark, local time.
    static std::string GetConvertTimeStamp(int64_t stamp);
    /// "yyyy/MM/dd/HH/mm/ss/fff" (unit <= 0) or "yyyy/MM/dd/HH/mm/ss" (unit > 0), then "/" and the
    /// weekday (0 Sunday to 6 Saturday), local time. Only whole seconds of stamp count, so fff
    /// shows 000.
    static std::string GetStringTime(int64_t stamp, int32_t unit);
    /// The stamp of the table's wall-clock date and time at its UTC offset; the offset is rounded
    /// to whole minutes (a half to the even neighbour) and counts as 0 below one minute.
    static int64_t GetTimeByDate(const DateTable& table);
    /// Seconds from now until the next local midnight (1 to 86400, other values on days when the
    /// clocks change).
    static int64_t GetTo24LeftTime();
    /// The local zone's offset from UTC now, in whole seconds, positive east of UTC.
    static int64_t GetTimeZone();
    /// The stamp of today's local date at hour:min:sec.
    static int64_t ParseTime(int32_t hour, int32_t min, int32_t sec);
    /// The local date and time now as year/month/day/hour/minute/second without leading zeros,
    /// for example "2026/3/7/9/5/2".
    static std::string GetSystemCurTime();
    /// The UTC date-time seconds after _DateTime.
    static DateTime ConvertUnixDateTime(int64_t seconds);
    /// Seconds from _DateTime to dateTime, fraction cut off.
    static int64_t ConvertUnixTimeStamp(DateTime dateTime);
    /// The same for a wall-clock date-time, read as local time.
    static int64_t ConvertUnixTimeStamp(LocalDateTime dateTime);
    /// The seconds stamp of 00:00 local time of the local day that contains the given seconds
    /// stamp.
    static int64_t ConvertDayStartStamp(int64_t seconds);

    TimeStamp() = delete;
};

}  // namespace stalwyn
