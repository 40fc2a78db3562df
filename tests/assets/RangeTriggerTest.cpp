// What a range trigger reports of the colliders around it, and its factories.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneTriggerFixture.h"
#include "assets/sceneobjects/SceneLayers.h"
#include "platform/device/Console.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Places colliders around a range trigger, runs fixed steps and compares the recorded event
// strings with the expected ones. Take empties the record, so each check sees only what happened
// since the last one. Some tests also check the two sides of a contact, the range's overlaps and
// the object's entered list, which must agree with the events. The last two tests cover the
// factories instead.
class RangeTriggerTest : public SceneTriggerTest {};

TEST_F(RangeTriggerTest, ReportsEnterStayAndExitWithTheObjectsComponents) {
    auto range = MakeRange("Range", Vector3(0));
    auto object = MakeObject("Chest", Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), Events{});

    object->node()->setPosition(Vector3(0.5f, 0, 0));
    FixedStep();
    // The step that finds a contact reports the enter pair without a stay; stays begin one step
    // later, so the two steps below give exactly two.
    EXPECT_EQ(Take(), (Events{"Range.enter:Chest", "Range.enter2:Chest"}));
    EXPECT_EQ(object->entered(), std::vector<std::shared_ptr<RangeTrigger>>{range});
    ASSERT_EQ(range->overlaps().size(), 1u);

    FixedStep(2);
    EXPECT_EQ(Take(), (Events{"Range.stay:Chest", "Range.stay:Chest"}));

    object->node()->setPosition(Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), (Events{"Range.exit:Chest", "Range.exit2:Chest"}));
    EXPECT_TRUE(object->entered().empty());
    EXPECT_TRUE(range->overlaps().empty());
}

TEST_F(RangeTriggerTest, CollidersWithoutSceneObjectComponentsArriveAsNone) {
    MakeRange("Range", Vector3(0));
    auto rock = Node::Create("Rock");
    rock->AddComponent<physics::BoxCollider>();
    FixedStep();
    FixedStep();
    // The two steps gave the enter pair and one stay. No step follows the destruction, so the exit
    // pair has to be reported during this call.
    Node::DestroyImmediate(rock);
    EXPECT_EQ(Take(), (Events{"Range.enter:none", "Range.enter2:none", "Range.stay:none",
                              "Range.exit:none", "Range.exit2:none"}));
}

TEST_F(RangeTriggerTest, CollidersOnThePlayerLayerAreNeverReported) {
    MakeRange("Range", Vector3(0));
    auto player = MakeObject("Player", Vector3(0));
    // The layer is set before the first step, so the range never meets this collider on another
    // layer.
    player->node()->setLayer(SceneLayers::Player);
    FixedStep(3);
    // Leaving must be silent too: there was no enter for an exit to match.
    player->node()->setPosition(Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(RangeTriggerTest, SwitchingOffReportsEveryObjectInsideOnce) {
    auto range = MakeRange("Range", Vector3(0));
    MakeObject("A", Vector3(0.2f, 0, 0));
    MakeObject("B", Vector3(-0.2f, 0, 0));
    FixedStep();
    TakeWithoutStays();

    // The exits come from the disable itself, as no step runs before they are read, and each
    // object's pair is complete before the next object's begins.
    range->setEnabled(false);
    EXPECT_EQ(Take(), (Events{"Range.exit:A", "Range.exit2:A", "Range.exit:B", "Range.exit2:B"}));
    EXPECT_TRUE(range->overlaps().empty());
    // Both objects are still in place, yet a disabled range neither enters them again nor repeats
    // their exits.
    FixedStep();
    EXPECT_EQ(Take(), Events{});

    // Destruction after the disable has nothing left to report, and drops the callbacks.
    Node::DestroyImmediate(range);
    EXPECT_EQ(Take(), Events{});
    EXPECT_FALSE(range->onEnter || range->onExit || range->onStay || range->onEnter2 ||
                 range->onExit2);
}

TEST_F(RangeTriggerTest, AFailingCallbackDoesNotStopTheOthers) {
    engine::Console::SetEchoToStderr(false);
    auto range = MakeRange("Range", Vector3(0));
    MakeObject("A", Vector3(0.2f, 0, 0));
    MakeObject("B", Vector3(-0.2f, 0, 0));
    FixedStep();
    Take();
    int exits = 0;
    // This replaces the recording exit callback, so only exit2 lines are expected below. The count
    // rises before the throw, so 2 shows that both objects were reached.
    range->SetOnExit([&](const auto&) {
        ++exits;
        throw std::runtime_error("script failed");
    });
    range->setEnabled(false);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(Take(), (Events{"Range.exit2:A", "Range.exit2:B"}));
}

TEST_F(RangeTriggerTest, ForceExitReportsAColliderInsideOnce) {
    auto range = MakeRange("Range", Vector3(0));
    auto object = MakeObject("Chest", Vector3(0));
    auto collider = object->node()->GetComponent<physics::Collider>();
    FixedStep();
    TakeWithoutStays();

    range->ForceExit(collider);
    // The first call already ended the contact, so the repeat reports nothing, and neither does
    // null.
    range->ForceExit(collider);
    range->ForceExit(nullptr);
    EXPECT_EQ(Take(), (Events{"Range.exit:Chest", "Range.exit2:Chest"}));
    EXPECT_TRUE(object->entered().empty());

    // Really moving out after a forced exit must not report a second exit.
    object->node()->setPosition(Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(RangeTriggerTest, RefreshOverlapsReportsLeavingThenEnteringAgain) {
    auto range = MakeRange("Range", Vector3(0));
    MakeObject("Chest", Vector3(0));
    FixedStep();
    TakeWithoutStays();

    // The exit pair is reported at once. The chest has not moved, so the next step finds it as a
    // new contact.
    range->RefreshOverlaps();
    EXPECT_EQ(Take(), (Events{"Range.exit:Chest", "Range.exit2:Chest"}));
    FixedStep();
    EXPECT_EQ(Take(), (Events{"Range.enter:Chest", "Range.enter2:Chest"}));
}

TEST_F(RangeTriggerTest, ClearLuaEvent2DropsOnlyTheClickCallbacks) {
    auto range = MakeRange("Range", Vector3(0));
    range->clearLuaEvent2();
    MakeObject("Chest", Vector3(0));
    FixedStep();
    EXPECT_EQ(Take(), (Events{"Range.enter:Chest"}));
}

TEST_F(RangeTriggerTest, FactoriesReuseTheComponentAndSetUpTheCapsule) {
    auto node = Node::Create("Hero");
    auto first = RangeTrigger::AddRangeTrigger(node);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(RangeTrigger::AddRangeTrigger(node), first);

    // The radius overload needs a capsule already on the node: it sets 4 as the radius and makes
    // it a trigger, while keeping the existing range component.
    auto capsule = node->AddComponent<physics::CapsuleCollider>();
    EXPECT_EQ(RangeTrigger::AddRangeTrigger(node, 4), first);
    EXPECT_FLOAT_EQ(capsule->radius, 4.0f);
    EXPECT_TRUE(capsule->isTrigger);

    EXPECT_EQ(RangeTrigger::AddRangeTrigger(nullptr), nullptr);
    RangeTrigger::RemoveRangeTrigger(nullptr);
    RangeTrigger::RemoveRangeTrigger(node);
    Step();
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(node->GetComponent<RangeTrigger>(), nullptr);
}

TEST_F(RangeTriggerTest, TheCapsuleFactoryFailsWithoutAddingAnything) {
    auto bare = Node::Create("Bare");
    EXPECT_THROW(RangeTrigger::AddRangeTrigger(bare, 3), std::invalid_argument);
    // The missing capsule must be noticed before the range is added, or the failed call would
    // leave a component behind.
    EXPECT_EQ(bare->GetComponent<RangeTrigger>(), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
