// Routines hosted on components: waits, nesting, async operations and ending with the host.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Drives coroutines through a component on a live node and checks when each one advances, finishes
// or is torn down. Each test starts a routine on the fixture's host, where it runs at once up to
// its first wait, and calls Step to let frames pass. The routines report through a Probe or a bool
// that lives in the test body and is held by reference, so those locals must outlive the coroutine
// frame.
class Host : public Component {};

struct Probe {
    std::vector<std::string> steps;
    bool finished = false;
};

// Its destructor runs when the coroutine frame holding it is destroyed, which lets a test tell a
// routine that was torn down from one that is merely never resumed.
struct LocalGuard {
    bool* flag;
    ~LocalGuard() { *flag = true; }
};

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::Create("host");
        host = node->AddComponent<Host>();
    }
    Node::Ptr node;
    std::shared_ptr<Host> host;
};

Routine Frames(Probe& p) {
    p.steps.push_back("start");
    co_await NextFrame{};
    p.steps.push_back("frame1");
    co_await NextFrame{};
    p.steps.push_back("frame2");
    p.finished = true;
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOnceEachFrame) {
    Probe p;
    host->StartCoroutine(Frames(p));
    EXPECT_EQ(p.steps, (std::vector<std::string>{"start"}));
    Step();
    EXPECT_EQ(p.steps.size(), 2u);
    Step();
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(Engine::Get().routineCount(), 0u);
}

Routine Seconds(Probe& p, float s, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{s};
    else
        co_await WaitForSeconds{s};
    p.finished = true;
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndRealtimeIgnoresTimeScale) {
    Time::setTimeScale(0.5f);
    Probe scaled, real;
    host->StartCoroutine(Seconds(scaled, 1.0f, false));
    host->StartCoroutine(Seconds(real, 1.0f, true));
    Step(10, 0.1f);  // 1 s unscaled, 0.5 s scaled
    EXPECT_TRUE(real.finished);
    EXPECT_FALSE(scaled.finished);
    // Twenty steps of 0.1 s at scale 0.5 bring the scaled clock to the 1 s waited for.
    Step(10, 0.1f);
    EXPECT_TRUE(scaled.finished);
}

Routine Until(Probe& p, const int& counter) {
    // Capturing by reference makes each test of the condition read the caller's counter as it is
    // then, not as it was at the start.
    co_await WaitUntil{[&] { return counter >= 3; }};
    p.finished = true;
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrame) {
    Probe p;
    int counter = 0;
    host->StartCoroutine(Until(p, counter));
    // The counter goes up before each Step, so the third frame sees 3 and ends the routine; at the
    // top of that pass it is still 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(p.finished);
        ++counter;
        Step();
    }
    EXPECT_TRUE(p.finished);
}

Routine Child(Probe& p) {
    p.steps.push_back("child-start");
    co_await NextFrame{};
    p.steps.push_back("child-end");
}

Routine Parent(Probe& p) {
    p.steps.push_back("parent-start");
    co_await Child(p);
    p.steps.push_back("parent-end");
    p.finished = true;
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    Probe p;
    host->StartCoroutine(Parent(p));
    EXPECT_EQ(p.steps, (std::vector<std::string>{"parent-start", "child-start"}));
    // Three frames are more than the child's single wait needs, so this fixes the order of the
    // steps, not the frame in which the parent goes on.
    Step(3);
    EXPECT_EQ(p.steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

// Taking the pointer by value gives the coroutine frame a share in the operation, which keeps it
// alive across the wait.
Routine AwaitOp(Probe& p, std::shared_ptr<CompletionSource<int>> op) {
    co_await op;
    p.steps.push_back(std::to_string(op->result()));
    p.finished = true;
}

TEST_F(RoutineTest, AwaitsAnOperationCompletedOnAnotherThread) {
    Probe p;
    auto op = std::make_shared<CompletionSource<int>>();
    host->StartCoroutine(AwaitOp(p, op));
    Step();
    EXPECT_FALSE(p.finished);
    // Joining at once means the result is set before the next Step, so a single frame must be
    // enough to resume the routine.
    std::thread([op] { op->SetResult(42); }).join();
    Step();
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.steps.back(), "42");
}

Routine Forever(bool& cleaned) {
    LocalGuard guard{&cleaned};
    // The loop has no exit, so the guard can fire only when the suspended frame is destroyed from
    // outside.
    for (;;) co_await NextFrame{};
}

TEST_F(RoutineTest, EndsWithItsHostComponentAndRunsLocalDestructors) {
    bool cleaned = false;
    host->StartCoroutine(Forever(cleaned));
    Step(2);
    Object::DestroyImmediate(host);
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(Engine::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenTheHostNodeIsDeactivatedAndCannotStartOnAnInactiveNode) {
    bool cleaned = false;
    host->StartCoroutine(Forever(cleaned));
    node->SetActive(false);
    Step();
    EXPECT_TRUE(cleaned);
    bool other = false;
    EXPECT_FALSE(host->StartCoroutine(Forever(other)).valid());
}

Routine SelfDestroy(std::shared_ptr<Host> host, bool& cleaned) {
    LocalGuard guard{&cleaned};
    co_await NextFrame{};
    // The frame's own shared pointer keeps the component object in memory during this call.
    // Control then reaches the next wait, and the routine must not be resumed from there.
    Object::DestroyImmediate(host->nodeShared());
    co_await NextFrame{};
    ADD_FAILURE() << "resumed after its host was destroyed";
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnHostEndsSafely) {
    bool cleaned = false;
    host->StartCoroutine(SelfDestroy(host, cleaned));
    Step(3);
    EXPECT_TRUE(cleaned);
    EXPECT_FALSE(node->IsAlive());
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    bool a = false, b = false;
    auto ha = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    // No Step comes between the stop and the checks, so the routine's frame has to be destroyed
    // within the call.
    host->StopCoroutine(ha);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    host->StopAllCoroutines();
    EXPECT_TRUE(b);
}

}  // namespace
