// Script callbacks: plain functions and (table, function) pairs, typed callbacks and the release
// of references.
#include <gtest/gtest.h>

#include "LuaFixture.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

using engine::Node;

class LuaCallbackTest : public LuaTest {};

// RaisePair passes its text and a fixed 7 to the callback, which is where the 2nd value seen here
// comes from. A nil table still makes a pair when a function follows it, and the function then
// gets nil as self; a nil function makes the raise do nothing.
TEST_F(LuaCallbackTest, PairIsCalledWithTheTableFirst) {
    Run(R"(
        local owner = {seen = {}}
        Probe.RaisePair(owner, function(self, text, n) self.seen = {text, n} end, 'hi')
        assert(owner.seen[1] == 'hi' and owner.seen[2] == 7)
        Probe.RaisePair(nil, function(self, text) assert(self == nil and text == 'x') end, 'x')
        Probe.RaisePair(nil, nil, 'nothing to call')
    )");
}

TEST_F(LuaCallbackTest, APlainFunctionIsCalledWithTheEventValuesOnly) {
    Run(R"(
        local seen
        Probe.RaisePair(function(text, n) seen = {text, n} end, 'hi')
        assert(seen[1] == 'hi' and seen[2] == 7)
        Probe.RaisePair(nil, 'nothing to call')
    )");
    // A first argument that is neither function, table nor nil is reported as a bad function.
    // After a table the function is expected next, so the error below names argument 2.
    EXPECT_NE(Error("Probe.RaisePair('f', 'x')").find("function expected, got string"),
              std::string::npos);
    EXPECT_NE(Error("Probe.RaisePair({}, 'x', 'y')").find("bad argument #2"), std::string::npos);
}

// Several delegates in one call take either form each; a nil is a pair's table only when the
// call has a spare argument for the pair.
TEST_F(LuaCallbackTest, DelegatesMixBothFormsInOneCall) {
    // RaiseBoth takes two delegates and a number, and raises them with 1 and 2. Two plain
    // functions make 3 arguments, and each pair adds one. (nil, plain, 9) has no spare argument,
    // so nil is an empty first delegate and only 'plain2' is recorded. (nil, pair, plain, 9) has
    // one, so nil is the table of the pair and 'nil1' appears. The returned 9 shows that the value
    // after the delegates was read from the right position.
    Run(R"(
        local got = {}
        local function plain(v) got[#got + 1] = 'plain' .. v end
        local owner = {name = 'o'}
        local function pair(self, v) got[#got + 1] = tostring(self and self.name) .. v end
        local cases = {
            {function() return Probe.RaiseBoth(plain, plain, 9) end, 'plain1,plain2'},
            {function() return Probe.RaiseBoth(owner, pair, plain, 9) end, 'o1,plain2'},
            {function() return Probe.RaiseBoth(plain, owner, pair, 9) end, 'plain1,o2'},
            {function() return Probe.RaiseBoth(owner, pair, owner, pair, 9) end, 'o1,o2'},
            {function() return Probe.RaiseBoth(nil, plain, 9) end, 'plain2'},
            {function() return Probe.RaiseBoth(nil, pair, plain, 9) end, 'nil1,plain2'},
            {function() return Probe.RaiseBoth(nil, nil, 9) end, ''},
        }
        for i, case in ipairs(cases) do
            got = {}
            local last = case[1]()
            local text = table.concat(got, ',')
            assert(last == 9, 'case ' .. i .. ': last ' .. tostring(last))
            assert(text == case[2], 'case ' .. i .. ': ' .. text)
        end
        assert(Probe.PickDelegate(plain) == 'delegate')
        assert(Probe.PickDelegate(owner, pair) == 'delegate')
        assert(Probe.PickDelegate(plain, 'x') == 'delegate+text')
        assert(Probe.PickDelegate(owner, pair, 'x') == 'delegate+text')
    )");
}

// The widget holds the pair after the chunk that set it has ended, so the callback is raised with
// no script call around it.
TEST_F(LuaCallbackTest, HeldPairIsRaisedFromCpp) {
    auto widget = Node::Create("n")->AddComponent<Widget>();
    lua::LuaType<std::shared_ptr<Widget>>::Push(L(), widget);
    lua_setglobal(L(), "w");
    Run("owner = {}; w:SetOnClick(owner, function(self, v) self.got = v end)");
    widget->Fire(5);
    Run("assert(owner.got == 5)");
}

TEST_F(LuaCallbackTest, ScriptErrorInACallbackCarriesTheTraceback) {
    auto widget = Node::Create("n")->AddComponent<Widget>();
    lua::LuaType<std::shared_ptr<Widget>>::Push(L(), widget);
    lua_setglobal(L(), "w");
    // The error is raised one function below the callback, in a named local function. Finding that
    // name shows that the traceback was taken while the failed calls were still on the stack.
    Run("local function explode() error('boom') end\n"
        "w:SetOnClick({}, function(self, v) explode() end)");
    try {
        widget->Fire(1);
        FAIL() << "no exception";
    } catch (const lua::LuaException& e) {
        EXPECT_NE(e.message().find("boom"), std::string::npos) << e.message();
        EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(e.traceback().find("explode"), std::string::npos) << e.traceback();
    }
}

TEST_F(LuaCallbackTest, ErrorRaisedThroughABoundFunctionReachesTheScript) {
    // The error crosses from script to C++ and back to script. What pcall receives has to hold the
    // inner text, the name of the bound function it passed through and a traceback.
    Run(R"(
        local ok, message = pcall(Probe.RaisePair, {}, function() error('inner') end, 'x')
        assert(not ok and message:find('inner', 1, true) and message:find('Probe.RaisePair', 1, true))
        assert(message:find('stack traceback', 1, true))
    )");
}

TEST_F(LuaCallbackTest, TypedCallbackFromALuaFunction) {
    Run("Probe.slot = function(v) return v * 2 end; assert(Probe.RaiseSlot(21) == 42)");
    Run("local f = Probe.slot; assert(f(2) == 4)");
    // Reading the slot gives back the very function that was stored, not a new wrapper around it.
    Run("local f = function(v) return v end; Probe.slot = f; assert(Probe.slot == f)");
    // Assigning nil empties the slot; RaiseSlot answers -1 for an empty one.
    Run("Probe.slot = nil; assert(Probe.RaiseSlot(1) == -1 and Probe.slot == nil)");
    Run("Probe.slot = function(v) return 'text' end");
    // The slot must return an int, and the callback returns text. Searching from position 0 and
    // expecting 0 requires the message to begin with this text, including the script position.
    EXPECT_EQ(
        Error("Probe.RaiseSlot(1)")
            .rfind("test:1: Probe.RaiseSlot: bad result of a script callback (got string)", 0),
        0u);
}

TEST_F(LuaCallbackTest, TickReleasesReferencesCppDropped) {
    lua_newtable(L());
    // The reference is made while the table is on the stack; after the pop it is what keeps the
    // table reachable.
    auto ref = std::make_unique<lua::LuaRef>(L(), -1);
    lua_pop(L(), 1);
    auto copy = *ref;
    // Dropping a reference in C++ releases nothing at once. The release happens in Tick, which
    // returns how many it made: none while the copy lives, one after it is gone, then none, as
    // each is released once.
    ref.reset();
    EXPECT_EQ(state_->Tick(), 0u) << "a copy still holds it";
    copy.reset();
    EXPECT_EQ(state_->Tick(), 1u);
    EXPECT_EQ(state_->Tick(), 0u);
}

TEST_F(LuaCallbackTest, ReferencesOutlivingTheStateAreHarmless) {
    lua_newtable(L());
    lua::LuaRef ref(L(), -1);
    lua_pop(L(), 1);
    // Closes the state while `ref` is still in scope, so its destructor also runs without a state.
    // TearDown then resets an empty pointer, which does nothing.
    state_.reset();
    EXPECT_EQ(ref.state(), nullptr);
    EXPECT_EQ(ref.type(), LUA_TNIL);
}

}  // namespace
}  // namespace stalwyn::test
