// TimeStamp reached from a Lua chunk: date tables, the movable origin and stamps as integers.
#include <string>

#include "core/LuaScript.h"
#include "core/ids/TimeStamp.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class TimeStampLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lua_ = std::make_unique<LuaScript>();
    }
    void TearDown() override {
        lua_.reset();
        TimeStamp::_DateTime.store(TimeStamp::DateTime{});
        EngineTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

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
    EXPECT_EQ(lua_->Global<int64_t>("moved"), 2000);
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
