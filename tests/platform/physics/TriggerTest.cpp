// Trigger bookkeeping across fixed steps: enter once, stay while overlapping, exit once, on
// both nodes, including colliders that are disabled, destroyed or deactivated inside triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using physics::BoxCollider;
using physics::Collider;
using physics::SphereCollider;

// Records trigger events as text and compares the log after each fixed step or change. Place
// builds a node with a collider and a Recorder, the Recorder appends to this one shared list, and
// Take hands the list over and empties it, so a check sees just what happened since the last one.
// The list is static and outlives a test, so it has to be cleared before a new scene is used.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Writes one line per call in the form receiver, event, other, such as "Zone:Enter:Mover". The
// receiver's name comes first, so the log shows which side was told as well as what happened.
class Recorder : public engine::Component, public physics::TriggerReceiver {
public:
    void OnTriggerEnter(Collider& other) override { Log("Enter", other); }
    void OnTriggerStay(Collider& other) override { Log("Stay", other); }
    void OnTriggerExit(Collider& other) override { Log("Exit", other); }

private:
    void Log(const char* what, Collider& other) {
        Events().push_back(node()->name() + ":" + what + ":" + other.node()->name());
    }
};

class TriggerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Events().clear();
        // Matches the frame length used by FixedStep, so that one frame makes exactly one physics
        // step due.
        engine::Time::setFixedDeltaTime(0.02f);
    }
    /// One frame of exactly one fixed step.
    void FixedStep() { Step(1, 0.02f); }

    // Solid nodes get a Recorder as well, because both sides of a pair are told, not just the
    // trigger.
    static Node::Ptr Place(const std::string& name, Vector3 at, bool trigger, bool sphere = false) {
        auto node = Node::Create(name);
        node->setPosition(at);
        std::shared_ptr<Collider> c;
        if (sphere)
            c = node->AddComponent<SphereCollider>();
        else
            c = node->AddComponent<BoxCollider>();
        c->isTrigger = trigger;
        node->AddComponent<Recorder>();
        return node;
    }
    static std::vector<std::string> Take() {
        auto out = Events();
        Events().clear();
        return out;
    }
};

using Log = std::vector<std::string>;

TEST_F(TriggerTest, MovingInAndOutRaisesEnterStayExitOnBothNodes) {
    auto zone = Place("Zone", Vector3(0, 0, 0), true);
    auto mover = Place("Mover", Vector3(5, 0, 0), false, true);

    FixedStep();
    EXPECT_EQ(Take(), Log{});

    mover->setPosition(Vector3(0.9f, 0, 0));  // sphere radius 0.5 reaches the box face at 0.5
    FixedStep();
    EXPECT_EQ(Take(), (Log{"Zone:Enter:Mover", "Mover:Enter:Zone"}));
    FixedStep();
    EXPECT_EQ(Take(), (Log{"Zone:Stay:Mover", "Mover:Stay:Zone"}));
    FixedStep();
    EXPECT_EQ(Take(), (Log{"Zone:Stay:Mover", "Mover:Stay:Zone"}));

    // The sphere's near edge is now at 1.1 - 0.5 = 0.6, past the box face at 0.5. At 0.9 it was at
    // 0.4, inside the box.
    mover->setPosition(Vector3(1.1f, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), (Log{"Zone:Exit:Mover", "Mover:Exit:Zone"}));
    FixedStep();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, EventsFollowFixedStepsNotFrames) {
    auto zone = Place("Zone", Vector3(0, 0, 0), true);
    auto mover = Place("Mover", Vector3(0, 0, 0), false);
    Step(1, 0.01f);  // no fixed step yet
    EXPECT_EQ(Take(), Log{});
    Step(1, 0.05f);  // three fixed steps are due (0.06 s)
    // The 0.01 s of the first frame is carried over. The first of the three steps enters and the
    // other two stay, all within a single frame.
    EXPECT_EQ(Take(), (Log{"Zone:Enter:Mover", "Mover:Enter:Zone", "Zone:Stay:Mover",
                           "Mover:Stay:Zone", "Zone:Stay:Mover", "Mover:Stay:Zone"}));
}

TEST_F(TriggerTest, TwoSolidCollidersRaiseNothing) {
    Place("A", Vector3(0, 0, 0), false);
    // The unit boxes overlap by half, so the silence comes from neither being a trigger, not from
    // a gap.
    Place("B", Vector3(0.5f, 0, 0), false);
    FixedStep();
    EXPECT_EQ(Take(), Log{});
}

// The triggers cover x from -1.1 to -0.1 and from 0.1 to 1.1, so they don't touch each other,
// while the sphere from -0.5 to 0.5 reaches into both.
TEST_F(TriggerTest, DisabledColliderInsideTwoTriggersExitsBothAtOnceAndOnlyOnce) {
    Place("Left", Vector3(-0.6f, 0, 0), true);
    Place("Right", Vector3(0.6f, 0, 0), true);
    auto object = Place("Object", Vector3(0, 0, 0), false, true);
    FixedStep();
    Take();

    // The exits are raised inside this call, so the log is read without a step.
    object->GetComponent<Collider>()->setEnabled(false);
    Log log = Take();
    // Sorted because the order in which the two triggers are left is not part of what is tested.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Left:Exit:Object", "Object:Exit:Left", "Object:Exit:Right",
                        "Right:Exit:Object"}));
    FixedStep();
    EXPECT_EQ(Take(), Log{});  // no second exit from the step

    object->GetComponent<Collider>()->setEnabled(true);
    FixedStep();
    log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Left:Enter:Object", "Object:Enter:Left", "Object:Enter:Right",
                        "Right:Enter:Object"}));
}

// Unlike switching off just the collider, this also makes the node's own Recorder inactive, so
// there are two exits, from the triggers' side, where the test above has four.
TEST_F(TriggerTest, DeactivatedNodeExitsItsTriggersButItsOwnReceiversHearNothing) {
    Place("Left", Vector3(-0.6f, 0, 0), true);
    Place("Right", Vector3(0.6f, 0, 0), true);
    auto object = Place("Object", Vector3(0, 0, 0), false);
    FixedStep();
    Take();

    object->SetActive(false);
    Log log = Take();
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Left:Exit:Object", "Right:Exit:Object"}));
    FixedStep();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, DestroyedColliderExitsWithoutLeavingAPairBehind) {
    auto zone = Place("Zone", Vector3(0, 0, 0), true);
    auto object = Place("Object", Vector3(0, 0, 0), false);
    FixedStep();
    Take();

    engine::Object::Destroy(object->GetComponent<Collider>());
    // Destroy waits for the end of the frame. A frame of zero length gets there without making a
    // fixed step due, so these exits come from the destruction itself.
    Step(1, 0.0f);  // end of frame: destroyed
    // The node and its Recorder are still alive, since just the collider was destroyed, so both
    // sides hear the exit.
    EXPECT_EQ(Take(), (Log{"Zone:Exit:Object", "Object:Exit:Zone"}));
    EXPECT_EQ(physics::PhysicsWorld::Get().triggerPairCount(), 0u);
    FixedStep();
    EXPECT_EQ(Take(), Log{});

    // The zone's pair has already ended, so destroying the zone must not raise a second exit.
    engine::Object::DestroyImmediate(zone);
    FixedStep();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, LayerFiltersLimitWhoInteracts) {
    struct Case {
        const char* what;
        int objectLayer;
        int include;
        int exclude;
        bool interacts;
    };
    // The masks are set on the zone and compared with the object's layer. Layer 37 counts as 37 -
    // 32 = 5, so a mask with bit 5 accepts it.
    const Case cases[] = {
        {"every layer by default", 5, ~0, 0, true},
        {"include only Default, other on Default", 0, 1 << 0, 0, true},
        {"include only Default, other elsewhere", 5, 1 << 0, 0, false},
        {"exclude wins over include", 5, ~0, 1 << 5, false},
        {"layer numbers wrap at 32", 37, 1 << 5, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        // The log is separate from the engine's state, so it is cleared by hand after the reset.
        Events().clear();
        auto zone = Place("Zone", Vector3(0, 0, 0), true);
        auto zoneCollider = zone->GetComponent<Collider>();
        zoneCollider->includeLayers = c.include;
        zoneCollider->excludeLayers = c.exclude;
        auto object = Place("Object", Vector3(0, 0, 0), false);
        object->setLayer(c.objectLayer);
        FixedStep();
        EXPECT_EQ(!Take().empty(), c.interacts);
    }
}

TEST_F(TriggerTest, ChangingATriggerSettingEndsThePairAtTheNextStep) {
    auto zone = Place("Zone", Vector3(0, 0, 0), true);
    Place("Object", Vector3(0, 0, 0), false);
    FixedStep();
    Take();
    // Changing this field raises nothing by itself. The next step finds no trigger in the pair and
    // ends it, still telling both sides.
    zone->GetComponent<Collider>()->isTrigger = false;
    FixedStep();
    EXPECT_EQ(Take(), (Log{"Zone:Exit:Object", "Object:Exit:Zone"}));
}

TEST_F(TriggerTest, ColliderSwitchedOffDuringAnEnterEndsItsPendingEvents) {
    // A's receiver switches the object's collider off on enter: the object must not hear an
    // enter it would then never see end, and B, whose enter was still pending, hears nothing.
    class Closer : public engine::Component, public physics::TriggerReceiver {
    public:
        void OnTriggerEnter(Collider& other) override { other.setEnabled(false); }
    };
    auto a = Place("A", Vector3(-0.6f, 0, 0), true);
    // Added after A's Recorder. The expected log has A's enter first and then the exit caused by
    // the switch-off, which A gets because it had heard the enter.
    a->AddComponent<Closer>();
    Place("B", Vector3(0.6f, 0, 0), true);
    Place("Object", Vector3(0, 0, 0), false, true);
    FixedStep();
    EXPECT_EQ(Take(), (Log{"A:Enter:Object", "A:Exit:Object"}));
    // The pair with B must be gone too, although its enter was never delivered.
    EXPECT_EQ(physics::PhysicsWorld::Get().triggerPairCount(), 0u);
    FixedStep();
    EXPECT_EQ(Take(), Log{});
}

TEST_F(TriggerTest, ScriptModeStepsOnlyThroughSimulate) {
    physics::Physics::setSimulationMode(physics::SimulationMode::Script);
    Place("Zone", Vector3(0, 0, 0), true);
    Place("Object", Vector3(0, 0, 0), false);
    FixedStep();
    EXPECT_EQ(Take(), Log{});
    // In script mode this call is what runs the step; the fixed step before it left the
    // overlapping pair unnoticed.
    physics::Physics::Simulate(0.02f);
    EXPECT_EQ(Take(), (Log{"Zone:Enter:Object", "Object:Enter:Zone"}));

    // Puts the global mode back, which the tests relying on FixedStep need.
    physics::Physics::setSimulationMode(physics::SimulationMode::FixedUpdate);
    physics::Physics::Simulate(0.02f);  // the engine steps now: nothing
    EXPECT_EQ(Take(), Log{});
    FixedStep();
    // A stay, not a new enter: the pair found in script mode survives the change of mode.
    EXPECT_EQ(Take(), (Log{"Zone:Stay:Object", "Object:Stay:Zone"}));
}

}  // namespace
}  // namespace stalwyn::test
