// Light groups: the light registered first stays on, the others are off, and when it leaves the
// next in registration order comes on; lights on inactive nodes are not registered.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "rendering/light/LightMutexLock.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::LightMutexLock;

class LightMutexLockTest : public EngineTest {
protected:
    void TearDown() override {
        LightMutexLock::ClearGroups();
        EngineTest::TearDown();
    }
    /// A node with a light below it and a lock of `tag`, enabled at once.
    std::shared_ptr<render::Light> Lamp(const std::string& name, const std::string& tag = "hall") {
        auto node = engine::Node::Create(name);
        node->SetActive(false);
        auto light = engine::Node::Create("Bulb", node)->AddComponent<render::Light>();
        node->AddComponent<LightMutexLock>()->tag = tag;
        node->SetActive(true);
        nodes_.push_back(node);
        return light;
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(LightMutexLockTest, TheFirstRegisteredLightStaysOnAndTheNextTakesOverWhenItLeaves) {
    auto first = Lamp("A");
    auto second = Lamp("B");
    auto third = Lamp("C");
    auto other = Lamp("D", "stage");
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(third->enabled());
    EXPECT_TRUE(other->enabled());  // its own group

    nodes_[0]->SetActive(false);  // the first one's lock goes
    EXPECT_EQ(LightMutexLock::GroupLights("hall"),
              (std::vector<std::shared_ptr<render::Light>>{second, third}));
    EXPECT_TRUE(second->enabled());
    EXPECT_FALSE(third->enabled());

    nodes_[0]->SetActive(true);  // back at the end of the line
    EXPECT_EQ(LightMutexLock::GroupLights("hall").back(), first);
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());
}

TEST_F(LightMutexLockTest, LightsOnInactiveNodesAreNotRegistered) {
    auto node = engine::Node::Create("Lamp");
    node->SetActive(false);
    auto off = engine::Node::Create("Off", node);
    off->AddComponent<render::Light>();
    off->SetActive(false);
    auto on = engine::Node::Create("On", node)->AddComponent<render::Light>();
    node->AddComponent<LightMutexLock>();
    node->SetActive(true);
    EXPECT_EQ(LightMutexLock::GroupLights("default"), (std::vector<std::shared_ptr<render::Light>>{on}));
}

}  // namespace
}  // namespace stalwyn::test
