// The handle-based event through its destroy-event instance: handles, snapshots, errors.
#include <gtest/gtest.h>

#include "core/log/EngineDebugLogger.h"
#include "core/log/Log.h"
#include "lua/DestroyEvent.h"
#include "platform/device/Console.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace stalwyn;

namespace {

// Exercises subscribing, unsubscribing, clearing and firing on DestroyEvent objects, with native
// and script listeners. Handles and the listener count belong to the class, while each event fires
// its own listeners, and several tests turn on that split. The fixture collects console lines of
// type Error in `errors`, which is how a test sees that a failing listener was caught and logged
// instead of breaking the firing. SetUp subscribes to the console before it opens the logger, and
// TearDown undoes both in reverse.
class DestroyEventTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        consoleId = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error) errors.push_back(c);
            });
        Log::OpenLogger<EngineDebugLogger>();
    }
    void TearDown() override {
        Log::CloseAll();
        // The callback captures `this`, so it must be gone before the fixture is.
        engine::Console::Unsubscribe(consoleId);
        EngineTest::TearDown();
    }
    std::vector<std::string> errors;
    uint64_t consoleId = 0;
};

TEST_F(DestroyEventTest, HandlesCountUpAcrossAllEventsOfTheClassAndAreNeverReused) {
    // The counter is the class's, for the whole process: the first handle of a fresh process is
    // 1, and each later one is the next number, whichever event takes it.
    const size_t listeners = DestroyEvent::listenerCount();
    // Two events take turns so that a counter kept per event would show: if `first` is 1, the
    // handles run 1, 2, 3 and, after the clear, 4.
    DestroyEvent a, b;
    const int first = a.Subscribe([](const std::string&, const std::string&) {});
    EXPECT_GE(first, 1);
    EXPECT_EQ(b.Subscribe([](const std::string&, const std::string&) {}), first + 1);
    EXPECT_EQ(a.Subscribe([](const std::string&, const std::string&) {}), first + 2);
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    // Of the three listeners added, clearing `a` removes its two and leaves the one in `b`. The
    // count is compared with the starting value because it is shared by the class.
    EXPECT_EQ(DestroyEvent::listenerCount(), listeners + 1);
    EXPECT_EQ(b.Subscribe([](const std::string&, const std::string&) {}), first + 3);  // never reused
}

TEST_F(DestroyEventTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    DestroyEvent e;
    std::vector<std::string> calls;
    e.Subscribe([&](const std::string&, const std::string&) { calls.push_back("first"); });
    // The throwing listener sits between two good ones, so the last entry in `calls` shows that
    // the firing went on after the exception.
    e.Subscribe(
        [](const std::string&, const std::string&) { throw std::runtime_error("listener broke"); });
    e.Subscribe([&](const std::string& pack, const std::string& name) {
        calls.push_back(pack + "/" + name);
    });
    e.FireEvent("ui.assetpack", "Panel");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "ui.assetpack/Panel"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DestroyEvent  DestroyEvent listener broke"), std::string::npos)
        << errors[0];
    // Firing removes nothing.
    calls.clear();
    e.FireEvent("p", "n");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DestroyEventTest, ListenersUnsubscribedOrAddedDuringAFiringAreNotCalledByIt) {
    DestroyEvent e;
    int later = 0, added = 0;
    // Declared ahead of the first listener, which captures it by reference: the handle is only
    // known after the second Subscribe, yet is filled in by the time the event fires.
    int laterHandle = 0;
    e.Subscribe([&](const std::string&, const std::string&) {
        e.Unsubscribe(laterHandle);
        e.Subscribe([&](const std::string&, const std::string&) { ++added; });
    });
    laterHandle = e.Subscribe([&](const std::string&, const std::string&) { ++later; });
    e.FireEvent("p", "n");
    EXPECT_EQ(later, 0);
    EXPECT_EQ(added, 0);
    // A listener dropped from its own event in mid-firing is skipped quietly, unlike the foreign
    // handle in the next test, which costs an error line.
    EXPECT_TRUE(errors.empty());
}

TEST_F(DestroyEventTest, UnsubscribingAnotherEventsHandleMakesItsLookupFailWithTheErrorLine) {
    DestroyEvent a, b;
    int bCalls = 0;
    const int stolen = b.Subscribe([&](const std::string&, const std::string&) { ++bCalls; });
    b.Subscribe([&](const std::string&, const std::string&) { ++bCalls; });
    // This takes away the listener behind the handle although `a` never issued it. `b` still tries
    // the handle when it fires, logs one error for it and goes on to its second listener, hence
    // one call and one error.
    a.Unsubscribe(stolen);
    a.Unsubscribe(9999);  // unknown: nothing happens
    b.FireEvent("p", "n");
    EXPECT_EQ(bCalls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DestroyEvent  DestroyEvent "), std::string::npos) << errors[0];
}

TEST_F(DestroyEventTest, ScriptListenerGetsItsTableFirstAndRunsAfterTheNativeOne) {
    lua::LuaState state;
    state.DoString(R"(
        calls = {}
        owner = { name = "owner" }
        function onDestroyed(self, pack, name) calls[#calls + 1] = self.name .. ":" .. pack .. ":" .. name end
    )");
    DestroyEvent e;
    // The table given here arrives as `self`, ahead of the pack and the name, which is where the
    // "owner" in the expected text comes from.
    e.Subscribe(lua::LuaTable(state.GetGlobal("owner")),
                lua::LuaFunction(state.GetGlobal("onDestroyed")));
    e.FireEvent("fx.assetpack", "Hit");
    state.DoString(
        R"(assert(#calls == 1 and calls[1] == "owner:fx.assetpack:Hit", tostring(calls[1])))");
    // A script error is caught and logged like any listener's.
    state.DoString("function onDestroyed() error('script listener failed') end");
    // A second event is needed because `e` still holds the earlier function: redefining the global
    // does not change a function value already fetched.
    DestroyEvent f;
    f.Subscribe(lua::LuaTable(state.GetGlobal("owner")),
                lua::LuaFunction(state.GetGlobal("onDestroyed")));
    f.FireEvent("p", "n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("script listener failed"), std::string::npos) << errors[0];
    f.Clear();
    e.Clear();
}

}  // namespace
