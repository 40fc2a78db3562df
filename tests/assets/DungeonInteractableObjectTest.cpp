// The interactable reports its own contacts while on, for the layers it collides against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/sceneobjects/DungeonInteractableObject.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Checks the interactable's layer mask on its own, then its contact callbacks in a stepped physics
// scene. The fixture moves a visitor into a trigger door and out again, and each callback appends
// a word to a shared list, so both the kind and the order of the reports can be compared.
TEST(DungeonInteractableObjectTest, LayerIsTakenModulo32InTheMask) {
    DungeonInteractableObject object;
    object.collideAgainst = (1 << 3) | (1 << 31);
    const struct {
        int layer;
        bool in;
    } cases[] = {{3, true}, {35, true}, {31, true}, {4, false}, {0, false}, {-29, true}};
    // 35 is 32 + 3 and -29 is 3 - 32, so both count as layer 3, whose bit is set. Layer 31 uses
    // the sign bit of the mask.
    for (const auto& c : cases) EXPECT_EQ(object.IsLayerInMask(c.layer), c.in) << c.layer;
}

class DungeonInteractableObjectContactTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::setFixedDeltaTime(0.02f);
        auto node = Node::Create("Door");
        node->AddComponent<physics::BoxCollider>()->isTrigger = true;
        door = node->AddComponent<DungeonInteractableObject>();
        door->collideAgainst = 1 << 6;
        door->SetOnTriggerEnter([this] { events.push_back("enter"); });
        door->SetOnTriggerStay([this] { events.push_back("stay"); });
        door->SetOnTriggerExit([this] { events.push_back("exit"); });
        visitor = Node::Create("Visitor");
        // Starts well away from the door, so there is no contact before Visit.
        visitor->setPosition(Vector3(10, 0, 0));
        visitor->AddComponent<physics::BoxCollider>();
    }
    void Visit() {
        visitor->setPosition(Vector3(0));
        // The first step brings the enter and the second the stay; the single step after moving
        // away brings the exit.
        Step(2, 0.02f);
        visitor->setPosition(Vector3(10, 0, 0));
        Step(1, 0.02f);
    }

    std::shared_ptr<DungeonInteractableObject> door;
    Node::Ptr visitor;
    std::vector<std::string> events;
};

TEST_F(DungeonInteractableObjectContactTest, ReportsOnlyWhileOnAndForItsLayers) {
    visitor->setLayer(6);
    Visit();
    EXPECT_TRUE(events.empty()) << "off";

    door->IsOn = true;
    // The mask holds only bit 6, so a visitor on layer 5 goes unreported although the door is on.
    visitor->setLayer(5);
    Visit();
    EXPECT_TRUE(events.empty()) << "other layer";

    visitor->setLayer(6);
    Visit();
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "stay", "exit"}));
}

}  // namespace
}  // namespace stalwyn::test
