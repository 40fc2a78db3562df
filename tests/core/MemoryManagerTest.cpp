// Memory clean-up: coalesced requests, callback order and errors, the routine host.
#include <gtest/gtest.h>

#include "core/runtime/MemoryManager.h"
#include "platform/device/Console.h"
#include "platform/engine/GC.h"
#include "platform/engine/Node.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Carries no behaviour; the manager only needs some live component to start its routine on.
class Host : public Component {};

class MemoryManagerTest : public test::EngineTest {
protected:
    // The host is handed over as a function, so the manager can be given a different answer later,
    // as the test without a host does. The null unloader is the default here; the test that needs
    // a package step installs its own.
    void SetUp() override {
        EngineTest::SetUp();
        host = Node::Create("StartGame")->AddComponent<Host>();
        MemoryManager::SetRoutineHost([this]() -> Component* { return host.get(); });
        MemoryManager::SetPackageUnloader(nullptr);
        Console::SetEchoToStderr(false);
    }
    // The host function captures this fixture, so it must be cleared before the fixture is gone.
    void TearDown() override {
        MemoryManager::SetRoutineHost(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<Host> host;
};

// Four requests come before any frame runs: three with callbacks and one without. They must share
// one routine and one engine unload pass, with the callbacks raised in the order they were asked
// for.
TEST_F(MemoryManagerTest, RequestsInOneFrameShareOneRoutineAndCallBackInOrderAfterCollection) {
    std::vector<std::string> calls;
    int64_t collectionsAtCallback = -1;
    MemoryManager::RequestUnloadUnusedAssets([&] {
        calls.push_back("a");
        // Reads the count inside the callback, which shows what had already been collected at that
        // moment; a check after Step could not tell the order.
        collectionsAtCallback = GC::collectionCount();
    });
    MemoryManager::RequestUnloadUnusedAssets([&] { calls.push_back("b"); });
    // A request without a callback joins the pending pass too: it adds no routine and leaves no
    // gap in the callback order.
    MemoryManager::UnloadUnusedAssets();
    MemoryManager::RequestUnloadUnusedAssets([&] { calls.push_back("c"); });
    EXPECT_EQ(Engine::Get().routineCount(), 1u);
    EXPECT_TRUE(MemoryManager::unloadRequested());
    Step(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(collectionsAtCallback, 2);  // the second full collection ran first
    EXPECT_EQ(Resources::unloadPassCount(), 1);
    EXPECT_FALSE(MemoryManager::unloadRequested());
}

// Each callback is guarded on its own: the exception from the first becomes a console line ending
// in its what() text, and the loop goes on to the second.
TEST_F(MemoryManagerTest, ThrowingCallbackIsLoggedAndTheNextStillRuns) {
    std::vector<std::string> console;
    auto id = Console::Subscribe([&](const std::string& c, const std::string&, LogType) { console.push_back(c); });
    bool second = false;
    MemoryManager::RequestUnloadUnusedAssets([] { throw std::runtime_error("boom"); });
    MemoryManager::RequestUnloadUnusedAssets([&] { second = true; });
    Step(4);
    Console::Unsubscribe(id);
    EXPECT_TRUE(second);
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.front(), "[MemoryManager] Unload complete callback error: boom");
}

// The inner request is made while callbacks are being raised. It is queued and served by the pass
// already running, so the unload count stays at 1. The second Step(4) shows that no further pass
// was left waiting.
TEST_F(MemoryManagerTest, CallbackRequestingAgainRunsInTheSamePassWithoutANewRoutine) {
    int inner = 0;
    MemoryManager::RequestUnloadUnusedAssets([&] { MemoryManager::RequestUnloadUnusedAssets([&] { ++inner; }); });
    Step(4);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(Resources::unloadPassCount(), 1);
    Step(4);
    EXPECT_EQ(Resources::unloadPassCount(), 1);
}

// The request gives no loop count, so the 10 seen by the unloader is the manager's default. While
// the package operation is pending, neither the engine unload nor the callback may happen, however
// many frames pass; completing it lets both follow.
TEST_F(MemoryManagerTest, DefaultPackageUnloadIsAwaitedBeforeTheEngineUnload) {
    auto packageOp = std::make_shared<CompletionSource<bool>>();
    int loops = 0;
    MemoryManager::SetPackageUnloader([&](int loopCount) -> std::shared_ptr<AsyncOperation> {
        loops = loopCount;
        return packageOp;
    });
    bool done = false;
    MemoryManager::RequestUnloadUnusedAssets([&] { done = true; });
    Step(5);
    EXPECT_EQ(loops, 10);
    EXPECT_FALSE(done);
    EXPECT_EQ(Resources::unloadPassCount(), 0);
    packageOp->SetResult(true);
    Step(3);
    EXPECT_TRUE(done);
}

// With no host there is nothing to run a routine on. The request flag must then fall back to
// false, or later requests would believe a pass was on its way and never start one. The callback
// itself stays queued, so the next request that finds a host raises both.
TEST_F(MemoryManagerTest, WithoutAHostTheCallbackWaitsForTheNextRoutine) {
    MemoryManager::SetRoutineHost([]() -> Component* { return nullptr; });
    bool first = false, second = false;
    MemoryManager::RequestUnloadUnusedAssets([&] { first = true; });
    Step(3);
    EXPECT_FALSE(first);
    EXPECT_FALSE(MemoryManager::unloadRequested());
    MemoryManager::SetRoutineHost([this]() -> Component* { return host.get(); });
    MemoryManager::RequestUnloadUnusedAssets([&] { second = true; });
    Step(4);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

}  // namespace
