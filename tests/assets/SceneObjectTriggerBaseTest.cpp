// A scene object's departure: switched off inside range triggers, it makes each of them report it
// leaving exactly once.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTriggerFixture.h"
#include "platform/physics/Collider.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Follows the link between a scene object and the range triggers it is inside. The object keeps
// those triggers in entered(), and switching it off makes each one report the exit, empties the
// list and sets notified(). From then on the list is frozen until the object is enabled again.
// Take() clears the event record, so each check sees only what happened since the previous one.
class SceneObjectTriggerBaseTest : public SceneTriggerTest {};

TEST_F(SceneObjectTriggerBaseTest, DisabledInsideTwoRangeTriggersLeavesEachOnce) {
    // The unit spheres span x -2.2..-0.2 and 0.2..2.2, so both reach into the chest's box at
    // -0.5..0.5 without touching each other.
    auto left = MakeRange("Left", Vector3(-1.2f, 0, 0));
    auto right = MakeRange("Right", Vector3(1.2f, 0, 0));
    auto object = MakeObject("Chest", Vector3(0));
    FixedStep();
    EXPECT_EQ(TakeWithoutStays(), (Events{"Left.enter:Chest", "Left.enter2:Chest",
                                          "Right.enter:Chest", "Right.enter2:Chest"}));
    EXPECT_EQ(object->entered().size(), 2u);

    object->setEnabled(false);
    // No step lies between switching off and this check: the exits are reported inside setEnabled
    // itself.
    EXPECT_EQ(Take(), (Events{"Left.exit:Chest", "Left.exit2:Chest", "Right.exit:Chest",
                              "Right.exit2:Chest"}));
    EXPECT_TRUE(object->entered().empty());
    EXPECT_TRUE(object->notified());

    // The collider still overlaps; when it really leaves, nobody reports it again.
    FixedStep();
    // Stays may still be recorded while the colliders overlap, so they are dropped before the real
    // departure is checked.
    TakeWithoutStays();
    object->node()->setPosition(Vector3(10, 0, 0));
    FixedStep();
    EXPECT_EQ(Take(), Events{});

    // Nor does destroying the switched-off object.
    Node::DestroyImmediate(object->nodeShared());
    EXPECT_EQ(Take(), Events{});
}

TEST_F(SceneObjectTriggerBaseTest, DeactivatedNodeLeavesEachRangeTriggerOnce) {
    MakeRange("Left", Vector3(-1.2f, 0, 0));
    MakeRange("Right", Vector3(1.2f, 0, 0));
    auto object = MakeObject("Chest", Vector3(0));
    FixedStep();
    TakeWithoutStays();

    object->node()->SetActive(false);
    auto events = Take();
    // The order is not part of this check, so the events are sorted. "exit2:" sorts before "exit:"
    // because '2' precedes ':' in ASCII.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Events{"Left.exit2:Chest", "Left.exit:Chest", "Right.exit2:Chest",
                              "Right.exit:Chest"}));
    FixedStep();
    EXPECT_EQ(Take(), Events{});
}

TEST_F(SceneObjectTriggerBaseTest, RangeTriggersThatAlreadyLeftAreSkipped) {
    auto gone = MakeRange("Gone", Vector3(-1.2f, 0, 0));
    MakeRange("Kept", Vector3(1.2f, 0, 0));
    auto object = MakeObject("Chest", Vector3(0));
    FixedStep();
    gone->setEnabled(false);  // it reports its own exit and unregisters
    // Discards the enters and the exit that Gone reported itself, leaving the record empty for the
    // object's own departure.
    TakeWithoutStays();

    object->setEnabled(false);
    EXPECT_EQ(Take(), (Events{"Kept.exit:Chest", "Kept.exit2:Chest"}));
}

TEST_F(SceneObjectTriggerBaseTest, RegisterKeepsOneEntryPerLiveRangeTriggerWhileEnabled) {
    // Kept away from the range nodes, and no step is taken, so only the explicit calls below
    // change the list.
    auto object = MakeObject("Chest", Vector3(10, 0, 0));
    auto range = RangeTrigger::AddRangeTrigger(Node::Create("Range"));
    auto dead = RangeTrigger::AddRangeTrigger(Node::Create("Dead"));
    // The local pointer stays non-null after this, so Register has to test for a destroyed trigger
    // as well as for null.
    Node::DestroyImmediate(dead);

    object->Register(range);
    object->Register(range);
    object->Register(dead);
    object->Register(nullptr);
    EXPECT_EQ(object->entered(), std::vector<std::shared_ptr<RangeTrigger>>{range});
    object->UnRegister(range);
    EXPECT_TRUE(object->entered().empty());

    // After the departure the list stays frozen until the object is enabled again.
    object->Register(range);
    object->setEnabled(false);
    // Ignored because the departure has already been reported; an entry added now would still be
    // there when the object is enabled again.
    object->Register(range);
    object->UnRegister(range);
    EXPECT_TRUE(object->entered().empty());
    object->setEnabled(true);
    EXPECT_FALSE(object->notified());
    object->Register(range);
    EXPECT_EQ(object->entered().size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
