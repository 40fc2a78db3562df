// TimeStamp reached from a Lua chunk: date tables, the movable origin and stamps as integers.
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/LuaScript.h"
#include "core/ids/TimeStamp.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Runs each chunk in a Lua state of its own, so globals set by one test are not there in the next.
class TimeStampLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua_ = std::make_unique<LuaScript>();
    }
    void TearDown() override {
        // The Lua state goes before the engine teardown, so what its values still refer to is
        // released while the engine is up.
        lua_.reset();
        // The origin is static and the chunks below move it; left at 1000 ms it would shift each
        // stamp that later tests convert.
        TimeStamp::_DateTime.store(TimeStamp::DateTime{});
        EngineTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(TimeStampLuaTest, ALocalDateTimeTableConvertsAsLocalTime) {
    const char* saved = std::getenv("TZ");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv
    // below.
    const std::string savedTz = saved ? saved : "";
    ::setenv("TZ", "CST-8", 1);
    ::tzset();
    lua_->Run(R"(
        eight = TimeStamp.ConvertUnixTimeStamp({year = 1970, mon = 1, day = 1, hour = 8})
        later = TimeStamp.ConvertUnixTimeStamp({year = 2026, mon = 3, day = 7, hour = 9, min = 5, sec = 2, ms = 999})
        utc = TimeStamp.ConvertUnixTimeStamp(8 * 3600 * 1000)
        ok, bad = pcall(TimeStamp.ConvertUnixTimeStamp, {year = 2026, mon = 2, day = 30})
        ok2, range = pcall(TimeStamp.ConvertUnixTimeStamp, {year = 2026, mon = 13})
    )");
    if (saved) ::setenv("TZ", savedTz.c_str(), 1); else ::unsetenv("TZ");
    ::tzset();
    // CST-8 lies eight hours east of UTC, so 08:00 local on the first day is second 0.
    EXPECT_EQ(lua_->Global<int64_t>("eight"), 0);
    // 09:05:02 local is 01:05:02 UTC, 3902 seconds after the midnight stamp 1772841600; the 999 ms
    // are dropped, not rounded up.
    EXPECT_EQ(lua_->Global<int64_t>("later"), 1772845502);
    // An integer is a UTC date-time: no zone applies.
    EXPECT_EQ(lua_->Global<int64_t>("utc"), 8 * 3600);
    EXPECT_NE(lua_->Global<std::string>("bad").find("no such date"), std::string::npos);
    EXPECT_NE(lua_->Global<std::string>("range").find("field 'mon' out of range"), std::string::npos);
}

TEST_F(TimeStampLuaTest, DatesAndStampsCrossAsTablesAndIntegers) {
    lua_->Run(R"(
        stamp = TimeStamp.GetTimeByDate({year = 2026, mon = 3, day = 7, hour = 1, offset = 3600000})
        origin = TimeStamp._DateTime
        seconds = TimeStamp.ConvertUnixTimeStamp(TimeStamp.ConvertUnixDateTime(90))
        TimeStamp._DateTime = 1000
        moved = TimeStamp.ConvertUnixDateTime(1)
    )");
    EXPECT_EQ(lua_->Global<int64_t>("stamp"), 1772841600000);  // 2026-03-07 00:00 UTC
    EXPECT_EQ(lua_->Global<int64_t>("origin"), 0);
    EXPECT_EQ(lua_->Global<int64_t>("seconds"), 90);
    // The origin now stands at 1000 ms, so one second after it is 2000. The 90-second round trip
    // ran before the move.
    EXPECT_EQ(lua_->Global<int64_t>("moved"), 2000);
    // The assignment in the chunk reaches the C++ static itself, not a copy held by Lua.
    EXPECT_EQ(TimeStamp::_DateTime.load().time_since_epoch().count(), 1000);
}

TEST_F(TimeStampLuaTest, ADateWithoutItsDayIsAScriptError) {
    EXPECT_NE(lua_->Error("TimeStamp.GetTimeByDate({year = 2026, mon = 3})")
                  .find("TimeStamp.GetTimeByDate: "),
              std::string::npos);
    EXPECT_NE(lua_->Error("TimeStamp.GetTimeByDate()")
                  .find("bad argument #1 to 'TimeStamp.GetTimeByDate' (table expected, got nil)"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
