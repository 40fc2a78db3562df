// The binder's rest-of-the-arguments parameter and the (table, function) -> std::function adapter.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LuaFixture.h"
#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaVarargs.h"

namespace stalwyn::test {
namespace {

/// "tag:n:first" for the values after the tag; the first read as an integer when there is one.
std::string Describe(std::string_view tag, lua::LuaVarargs rest) {
    // The size counts nil values too: after the tag, 7, 'x', nil, {} make 4.
    std::string text = std::string(tag) + ":" + std::to_string(rest.size());
    // Only index 0 is read, so values of other kinds after it cause no error.
    if (!rest.empty()) text += ":" + std::to_string(rest.Get<int>(0));
    return text;
}
// The factor 10 makes the argument order visible: (1, 2) gives 12, swapped it would be 21.
int Exact(int a, int b) { return a * 10 + b; }
std::string Loose(int a, lua::LuaVarargs rest) {
    return std::to_string(a) + "+" + std::to_string(rest.size());
}

// Holds a Lua callback beyond the call that stored it, and beyond a single test unless it is
// cleared.
std::function<void(int, const std::string&)> gSlot;
void Keep(lua::LuaCallback callback) {
    gSlot = lua::ToFunction<std::function<void(int, const std::string&)>>(std::move(callback));
}

class LuaVarargsTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        // L() reads the state that LuaTest::SetUp makes, so the base must run first.
        auto& registry = lua::LuaClassRegistry::Of(L());
        lua::LuaClassMeta& cls = registry.Class("Rest");
        registry.AddFunction(cls, "Describe", lua::binder::ThunkFor<&Describe>(), true);
        // Both functions share one Lua name, and the thunk picks between them on each call.
        registry.AddFunction(cls, "Pick", lua::binder::ThunkFor<&Exact, &Loose>(), true);
        registry.AddFunction(cls, "Keep", lua::binder::ThunkFor<&Keep>(), true);
    }
    void TearDown() override {
        // The slot is emptied while the Lua state behind its callback still exists; the base
        // TearDown comes after.
        gSlot = nullptr;
        LuaTest::TearDown();
    }
};

TEST_F(LuaVarargsTest, TheRestTakesAnyNumberOfTrailingValuesAndChecksThemOnRead) {
    // The kind is checked when Describe reads the value, and the error still has to name the bound
    // function.
    Run(R"(
        assert(Rest.Describe('t') == 't:0')
        assert(Rest.Describe('t', 7) == 't:1:7')
        assert(Rest.Describe('t', 7, 'x', nil, {}) == 't:4:7')
        local ok, message = pcall(Rest.Describe, 't', 'not a number')
        assert(not ok and message:find('Rest.Describe', 1, true), message)
    )");
}

TEST_F(LuaVarargsTest, AnExactOverloadWinsAndTheRestTakesWhatItLeaves) {
    // Two integers fit both overloads, and 12 shows that Exact ran. One or three arguments fit
    // only Loose, which reports how many it was left: 0 or 2. With none, even the fixed first
    // parameter is missing.
    Run(R"(
        assert(Rest.Pick(1, 2) == 12)
        assert(Rest.Pick(1) == '1+0')
        assert(Rest.Pick(1, 2, 3) == '1+2')
        assert(not pcall(Rest.Pick))
    )");
}

TEST_F(LuaVarargsTest, APairBecomesTheSlotAndNilEmptiesIt) {
    // owner is a global so that the later chunk can look at it.
    Run("owner = {}; Rest.Keep(owner, function(self, n, s) self.got = s .. n end)");
    // Stops the test here if the slot is empty, since calling an empty std::function throws.
    ASSERT_TRUE(gSlot);
    // The table of the pair arrives as self, followed by 3 and "x", so got becomes 'x3'.
    gSlot(3, "x");
    Run("assert(owner.got == 'x3')");
    // A nil pair must give an empty std::function, not a callable one that does nothing.
    Run("Rest.Keep(nil, nil)");
    EXPECT_FALSE(gSlot);
}

}  // namespace
}  // namespace stalwyn::test
