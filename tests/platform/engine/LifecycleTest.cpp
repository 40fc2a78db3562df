// Component lifecycle order, destroyed-object visibility and frame phases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Shared by all Traced components, so comparing one vector checks the order of callbacks across
// components as well as within one.
std::vector<std::string> g_trace;

// Component that records "tag.Callback" for each lifecycle call. The entry is written before the
// hook runs, so a hook that throws still leaves its trace, and whatever the hook triggers is
// listed after it.
class Traced : public Component {
public:
    explicit Traced(std::string tag) : tag_(std::move(tag)) {}
    // Optional hooks through which a test acts from inside a callback. An empty one is skipped.
    std::function<void(Traced&)> onUpdate;
    std::function<void(Traced&)> onStart;

protected:
    void Awake() override { g_trace.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_trace.push_back(tag_ + ".OnEnable"); }
    void Start() override {
        g_trace.push_back(tag_ + ".Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { g_trace.push_back(tag_ + ".FixedUpdate"); }
    void Update() override {
        g_trace.push_back(tag_ + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { g_trace.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace is a global and outlives a test, so leftovers of the previous one must go.
        g_trace.clear();
        // Fixes the step length that the frame times and FixedUpdate counts in these tests are
        // chosen for.
        Time::setFixedDeltaTime(0.02f);
    }
    // Hands over the trace and leaves it empty, so each comparison covers just what happened since
    // the last Take().
    std::vector<std::string> Take() { return std::exchange(g_trace, {}); }
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenThePhasesInOrder) {
    auto node = Node::Create("n");
    // Awake and OnEnable run inside AddComponent, before any frame, while Start waits for the
    // first frame.
    node->AddComponent<Traced>("a");
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable"}));
    // A frame of 0.02 s holds exactly one fixed step, which runs after Start and before Update.
    Step(1, 0.02f);
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Step(1, 0.01f);  // less than a fixed step: no FixedUpdate this frame
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
    auto node = Node::Create("n");
    node->SetActive(false);
    auto a = node->AddComponent<Traced>("a");
    Step();
    EXPECT_TRUE(Take().empty());
    node->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable"}));
    // Frames of 0.001 s are far shorter than the fixed step, which keeps FixedUpdate out of the
    // expected traces here and below.
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotEnabledOrStarted) {
    auto node = Node::Create("n");
    // Built by hand so that it can be disabled before it is attached. The AddComponent call that
    // constructs the component would enable it at once.
    auto a = std::make_shared<Traced>("a");
    a->setEnabled(false);
    node->AddComponent(a);
    Step(2, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.Awake"}));
    a->setEnabled(true);
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    a->setEnabled(false);
    // OnDisable ran inside setEnabled(false). The frame after it adds nothing to the trace.
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto node = Node::Create("n");
    auto a = node->AddComponent<Traced>("a");
    Step(1, 0.001f);
    Take();
    // Awake and OnEnable of b run nested inside a's Update. b then gets neither Update nor
    // LateUpdate in this frame, because its Start has not run yet.
    a->onUpdate = [](Traced& self) {
        self.node()->AddComponent<Traced>("b");
        self.onUpdate = nullptr;
    };
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyMidFrameTakesEffectAtEndOfFrame) {
    auto node = Node::Create("n");
    auto a = node->AddComponent<Traced>("a");
    auto b = node->AddComponent<Traced>("b");
    Step(1, 0.001f);
    Take();
    // Destroy only marks b, so both its Update and its LateUpdate still come before its OnDisable
    // and OnDestroy.
    a->onUpdate = [b](Traced&) { Object::Destroy(b); };
    Step(1, 0.001f);
    // b still updates this frame: Destroy waits for the end of the frame.
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    // To those who still hold it, the destroyed component reads as dead and detached, and the
    // node's lookup no longer finds it.
    EXPECT_FALSE(b->IsAlive());
    EXPECT_EQ(b->node(), nullptr);
    EXPECT_EQ(node->GetComponents<Traced>().size(), 1u);
    a->onUpdate = nullptr;
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateSkipsTheRestOfThatFrame) {
    auto node = Node::Create("n");
    auto a = node->AddComponent<Traced>("a");
    auto b = node->AddComponent<Traced>("b");
    Step(1, 0.001f);
    Take();
    a->onUpdate = [b](Traced& self) {
        // Here both teardown callbacks run inside the call. b comes after a in the update order,
        // so it loses its Update and LateUpdate, while a goes on to its own LateUpdate.
        Object::DestroyImmediate(b);
        self.onUpdate = nullptr;
    };
    Step(1, 0.001f);
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedNodeIsSeenAsDestroyedByHoldersNeverFreed) {
    auto parent = Node::Create("parent");
    auto child = Node::Create("child", parent);
    auto comp = child->AddComponent<Traced>("c");
    // Tells destroyed apart from freed: a weak pointer expires only when the last owner lets go.
    std::weak_ptr<Node> weakChild = child;
    Object::Destroy(parent);
    EXPECT_TRUE(parent->IsAlive());
    // Until the frame ends, the node is alive and pending at the same time.
    EXPECT_TRUE(parent->IsDestroyPending());
    Step(1, 0.001f);
    EXPECT_FALSE(parent->IsAlive());
    EXPECT_FALSE(child->IsAlive());
    EXPECT_FALSE(comp->IsAlive());
    // The weak pointer can still be locked here, since child owns the node. IsAlive answers for
    // the engine object, not for the memory.
    EXPECT_FALSE(IsAlive(weakChild));
    // The holder still has valid memory.
    EXPECT_EQ(child->name(), "child");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
    // This was the last owner. If the engine still kept a reference to the destroyed node, the
    // pointer would not expire.
    child.reset();
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    auto parent = Node::Create("p");
    auto child = Node::Create("c", parent);
    child->AddComponent<Traced>("c");
    // Added after the child's component, yet traced before it below: the order follows the
    // hierarchy, parent first, not the order of adding.
    parent->AddComponent<Traced>("p");
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"p.OnDisable", "c.OnDisable"}));
    // The child keeps its own flag. Only the combined state changes with the parent, which is why
    // reactivating the parent brings the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Step(1, 0.001f);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // Awake is not repeated on reactivation.
    EXPECT_EQ(Take(), (Trace{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    auto node = Node::Create("n");
    Object::Destroy(node, 0.5f);
    // 0.25 s is short of the 0.5 s delay. The next frame brings the total to 0.55 s and passes it.
    Step(1, 0.25f);
    EXPECT_TRUE(node->IsAlive());
    Step(1, 0.3f);
    EXPECT_FALSE(node->IsAlive());
}

TEST_F(LifecycleTest, ThrowingUpdateIsReportedAndOthersStillRun) {
    auto node = Node::Create("n");
    auto a = node->AddComponent<Traced>("a");
    node->AddComponent<Traced>("b");
    Step(1, 0.001f);
    Take();
    a->onUpdate = [](Traced&) { throw std::runtime_error("boom"); };
    Step(1, 0.001f);
    // The exception ends only that one call: b still updates, and a itself still gets its
    // LateUpdate.
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, TimeAdvancesScaledAndUnscaled) {
    Time::setTimeScale(0.5f);
    // Four frames of 0.1 s at half speed give 0.4 s unscaled and 0.2 s scaled, with a scaled delta
    // of 0.05 s.
    Step(4, 0.1f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::unscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4, 1e-6);
    Time::setTimeScale(0.0f);
    Step(1, 0.1f);
    // At scale zero the frame adds nothing, so the scaled time stays at 0.2 s.
    EXPECT_NEAR(Time::time(), 0.2, 1e-6);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndCapLongFrames) {
    auto node = Node::Create("n");
    node->AddComponent<Traced>("a");
    // Gets Start out of the way, so the counts below belong to the long frames alone.
    Step(1, 0.001f);
    Take();
    Step(1, 0.1f);  // five fixed steps of 0.02
    auto trace = Take();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a.FixedUpdate"), 5);
    // Without the cap, 10 s would mean 500 steps of 0.02 s. The bound of 17 allows at most 0.34 s
    // of fixed time.
    Step(1, 10.0f);  // capped at maximumDeltaTime
    trace = Take();
    EXPECT_LE(std::count(trace.begin(), trace.end(), "a.FixedUpdate"), 17);
}

TEST_F(LifecycleTest, ComponentLookupsSeeActiveOnlyUnlessAsked) {
    auto root = Node::Create("root");
    auto a = Node::Create("a", root);
    auto b = Node::Create("b", a);
    b->AddComponent<Traced>("x");
    // b stays active itself but becomes inactive through its parent, which is enough to hide its
    // component from the default lookup.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Traced>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Traced>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Traced>(true).size(), 1u);
    // The upward search starts at the node itself: the component sits on b, not on an ancestor.
    EXPECT_NE(b->GetComponentInParent<Traced>(), nullptr);
}

}  // namespace
