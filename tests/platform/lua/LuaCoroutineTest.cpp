// Bound calls give the same results whichever Lua thread makes them: the main thread, a coroutine,
// or a coroutine that the host resumes from one of its callbacks.
#include <gtest/gtest.h>

#include "LuaFixture.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaStack.h"

namespace stalwyn::test {
namespace {

// One bound call with its own assertions. `kind` labels a failure; `chunk` is complete Lua that
// uses the globals w, holder and g from SetUp, and it must not return, since two of the tests
// append a return of their own.
struct Case {
    const char* kind;
    const char* chunk;
};

// Each chunk keeps a local of its own around the call, so a value pushed onto another thread's
// stack shows up as a wrong result or a clobbered local.
const Case kReturns[] = {
    {"object from a static function",
     "local keep = 'k'; local n = Probe.MakeNode('made'); assert(keep == 'k');"
     "assert(getmetatable(n).__name == 'Node' and n.name == 'made')"},
    {"object passed through", "local n = Probe.MakeNode('a'); assert(Probe.NameOf(g) == 'Gadget')"},
    {"object from a static variable",
     "local n = Probe.MakeNode('held'); Probe.held = n; local h = Probe.held; assert(h == n and h.name == 'held')"},
    {"object from an instance property", "local keep = 1; local o = w.owner; assert(keep == 1 and o == holder)"},
    {"object from a reflected field", "g.target = holder; local t = g.target; assert(t == holder, tostring(t))"},
    {"same userdata twice", "local a = Probe.MakeNode('x'); Probe.held = a; assert(Probe.held == Probe.held)"},
    {"value type", "local v = Probe.V3(Vector3.New(1, 2, 3)); assert(v.x == 2 and v.z == 6)"},
    {"value type with an object inside",
     "local h = Probe.Hit({point = Vector3.New(1, 2, 3), normal = Vector3.New(0, 1, 0), distance = 2});"
     "assert(h.distance == 4 and h.collider == nil)"},
    {"array table", "local t = Probe.List({4, 5}); assert(#t == 3 and t[3] == 2)"},
    {"table reference", "local mine = {tag = 'mine'}; local t = Probe.Table(mine); assert(t == mine)"},
    {"out-values", "local q, r = Probe.Divide(7, 2); assert(q == 3 and r == 1)"},
    {"out-values of a reflected method",
     "local ok, whole, fraction = g:Split(3.25); assert(ok and whole == 3 and fraction == 0.25)"},
    {"string and number", "assert(Probe.String('a') == 'a!' and Probe.Int(-5) == -5)"},
    {"C++ callback", "local f = Probe.Doubler(); assert(type(f) == 'function' and f(21) == 42)"},
    {"script callback given back",
     "local f = function(v) return v + 1 end; Probe.slot = f; assert(Probe.slot == f and Probe.RaiseSlot(1) == 2)"},
    {"pair callback raised inside the call",
     "local seen; Probe.RaisePair({}, function(self, text, n) seen = text .. n end, 'x'); assert(seen == 'x7')"},
};

// Builds one node that carries both a Gadget and a Widget and publishes all three to the scripts.
// The chunks compare results with these globals, so an object that comes back has to equal the one
// pushed here.
class LuaCoroutineTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        holder_ = engine::Node::Create("holder");
        auto gadget = holder_->AddComponent<Gadget>();
        auto widget = holder_->AddComponent<Widget>();
        lua::LuaType<std::shared_ptr<Widget>>::Push(L(), widget);
        lua_setglobal(L(), "w");
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(L(), holder_);
        lua_setglobal(L(), "holder");
        lua::LuaType<std::shared_ptr<Gadget>>::Push(L(), gadget);
        lua_setglobal(L(), "g");
    }

    // Keeps the node owned from C++ for the whole test, whatever the scripts do with their
    // references.
    std::shared_ptr<engine::Node> holder_;
};

TEST_F(LuaCoroutineTest, EveryKindOfResultOnTheMainThread) {
    for (const auto& c : kReturns) {
        SCOPED_TRACE(c.kind);
        // The stack height has to be the same before and after, which catches values that a bound
        // call leaves on the main thread even when its result was right.
        const int top = lua_gettop(L());
        Run(c.chunk);
        EXPECT_EQ(lua_gettop(L()), top);
    }
}

TEST_F(LuaCoroutineTest, EveryKindOfResultInsideACoroutine) {
    for (const auto& c : kReturns) {
        SCOPED_TRACE(c.kind);
        const int top = lua_gettop(L());
        // The chunk becomes the body of a coroutine, so its bound calls run on that coroutine's
        // Lua thread. coroutine.resume reports an error as a result and does not raise it, hence
        // the first assert; the second requires the body to have reached its end, as a body that
        // yielded would also give ok.
        Run(std::string("local co = coroutine.create(function() ") + c.chunk +
            " return 'done' end)\n"
            "local ok, result = coroutine.resume(co)\n"
            "assert(ok, result); assert(result == 'done', tostring(result))");
        // Measured on the main thread: a result pushed there and not on the coroutine's stack
        // would raise this height.
        EXPECT_EQ(lua_gettop(L()), top);
    }
}

TEST_F(LuaCoroutineTest, EveryKindOfResultInACoroutineResumedFromAHostCallback) {
    // The coroutine waits at a yield; the host resumes it through a function it holds, the way
    // the frame callbacks reach the scripts.
    for (const auto& c : kReturns) {
        SCOPED_TRACE(c.kind);
        // The first resume stops at the yield, before the tested call. `tick` keeps the coroutine
        // in an upvalue after this chunk has ended and resumes it later. `outcome` is cleared
        // first, because it is a global and the 'done' of the previous case would otherwise hide a
        // tick that did nothing.
        Run(std::string("outcome = nil\n"
                        "local co = coroutine.create(function() coroutine.yield() ") +
            c.chunk +
            " return 'done' end)\n"
            "assert(coroutine.resume(co))\n"
            "function tick() local ok, result = coroutine.resume(co); outcome = ok and result or ('error: ' .. tostring(result)) end");
        lua::LuaFunction tick(state_->GetGlobal("tick"));
        // Fatal, unlike the other checks, because there is nothing to call without the function.
        ASSERT_TRUE(tick);
        // Taken after the function was fetched, so only the call itself is measured.
        const int top = lua_gettop(L());
        tick.Call();
        EXPECT_EQ(lua_gettop(L()), top);
        // An error inside the coroutine does not reach the host through Call; `tick` stores it as
        // text in `outcome`, and this line turns it into a test failure.
        Run("assert(outcome == 'done', tostring(outcome))");
    }
}

}  // namespace
}  // namespace stalwyn::test
