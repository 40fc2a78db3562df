// TimeStamp for the scripts. A date-time crosses as an integer of milliseconds since 1970-01-01
// 00:00:00 UTC (_DateTime and ConvertUnixDateTime give one, ConvertUnixTimeStamp takes one); the
// date of GetTimeByDate is a table of integer members. ConvertUnixTimeStamp also takes a
// wall-clock date-time as such a table (year, mon, day, hour, min, sec, ms), read as local time.
#include <chrono>

#include "core/ids/Bindings.h"
#include "core/ids/TimeStamp.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn {

namespace {

using std::chrono::milliseconds;

int64_t ToMillis(TimeStamp::DateTime t) {
    return t.time_since_epoch().count();
}

TimeStamp::DateTime FromMillis(int64_t ms) {
    return TimeStamp::DateTime(milliseconds(ms));
}

int64_t GetDateTime() {
    return ToMillis(TimeStamp::_DateTime.load());
}

void SetDateTime(int64_t ms) {
    TimeStamp::_DateTime.store(FromMillis(ms));
}

int64_t GetTimeByDate(lua::LuaTable table) {
    if (!table) throw lua::ArgError{1, "table expected, got nil"};
    TimeStamp::DateTable date;
    date.year = table.Get<int64_t>("year");
    date.mon = table.Get<int64_t>("mon");
    date.day = table.Get<int64_t>("day");
    date.hour = table.Get<int64_t>("hour");
    date.min = table.Get<int64_t>("min");
    date.sec = table.Get<int64_t>("sec");
    date.offset = table.Get<int64_t>("offset");
    return TimeStamp::GetTimeByDate(date);
}

int64_t ConvertUnixDateTime(int64_t seconds) {
    return ToMillis(TimeStamp::ConvertUnixDateTime(seconds));
}

int64_t ConvertUnixTimeStamp(int64_t dateTimeMillis) {
    return TimeStamp::ConvertUnixTimeStamp(FromMillis(dateTimeMillis));
}

int64_t ConvertLocalUnixTimeStamp(lua::LuaTable table) {
    using namespace std::chrono;
    if (!table) throw lua::ArgError{1, "table expected, got nil"};
    auto field = [&](const char* name, int64_t fallback, int64_t low, int64_t high) {
        const int64_t v = table.Get<int64_t>(name).value_or(fallback);
        if (v < low || v > high)
            throw lua::ArgError{1, std::string("field '") + name + "' out of range"};
        return v;
    };
    const year_month_day date{year(static_cast<int>(field("year", 1970, 1, 9999))),
                              month(static_cast<unsigned>(field("mon", 1, 1, 12))),
                              day(static_cast<unsigned>(field("day", 1, 1, 31)))};
    if (!date.ok()) throw lua::ArgError{1, "no such date"};
    const auto time = hours(field("hour", 0, 0, 23)) + minutes(field("min", 0, 0, 59)) +
                      seconds(field("sec", 0, 0, 59)) + milliseconds(field("ms", 0, 0, 999));
    return TimeStamp::ConvertUnixTimeStamp(TimeStamp::LocalDateTime(local_days(date) + time));
}

}  // namespace

void InstallTimeStampLua(lua_State* L) {
    lua::LuaClass<TimeStamp>(L, "TimeStamp")
        .Property<&GetDateTime, &SetDateTime>("_DateTime")
        .Function<&TimeStamp::GetTimeSpanNow>("GetTimeSpanNow")
        .Function<&TimeStamp::GetTimeStamp>("GetTimeStamp")
        .Function<&TimeStamp::GetConvertTimeStamp>("GetConvertTimeStamp")
        .Function<&TimeStamp::GetStringTime>("GetStringTime")
        .Function<&GetTimeByDate>("GetTimeByDate")
        .Function<&TimeStamp::GetTo24LeftTime>("GetTo24LeftTime")
        .Function<&TimeStamp::GetTimeZone>("GetTimeZone")
        .Function<&TimeStamp::ParseTime>("ParseTime")
        .Function<&TimeStamp::GetSystemCurTime>("GetSystemCurTime")
        .Function<&ConvertUnixDateTime>("ConvertUnixDateTime")
        .Function<&ConvertUnixTimeStamp, &ConvertLocalUnixTimeStamp>("ConvertUnixTimeStamp")
        .Function<&TimeStamp::ConvertDayStartStamp>("ConvertDayStartStamp");
}

}  // namespace stalwyn
