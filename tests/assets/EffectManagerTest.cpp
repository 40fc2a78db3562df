// The effect registry: one entry per load id, categories switched as a whole.
#include <gtest/gtest.h>

#include <stdexcept>

#include "assets/templates/EffectManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;

// Registers nodes under load ids in the static effect registry and switches them by category.
// AddEffectData fills the dictionary, SetActive goes through it for one type, and RemoveEffectData
// takes an id out. Each test uses ids of its own, so none of them adds an id that another has
// used.
class EffectManagerTest : public EngineTest {};

TEST_F(EffectManagerTest, AnIdIsRegisteredOnceAndRemovedQuietly) {
    auto first = Node::Create("First");
    auto second = Node::Create("Second");
    EffectManager::AddEffectData(7, EffectType::Scene, first);
    // The id decides, not the type or the node: a second entry for 7 throws, and the checks below
    // show that the first one stays unchanged.
    EXPECT_THROW(EffectManager::AddEffectData(7, EffectType::CommonSkill, second),
                 std::invalid_argument);
    ASSERT_EQ(EffectManager::effectDataDict().size(), 1u);
    EXPECT_EQ(EffectManager::effectDataDict().at(7).SceneNode, first);
    EXPECT_EQ(EffectManager::effectDataDict().at(7).EffectType, EffectType::Scene);

    // 8 was never added; removing it must neither throw nor touch the entry for 7.
    EffectManager::RemoveEffectData(8);
    EXPECT_EQ(EffectManager::effectDataDict().size(), 1u);
    EffectManager::RemoveEffectData(7);
    EXPECT_TRUE(EffectManager::effectDataDict().empty());
}

TEST_F(EffectManagerTest, SetActiveSwitchesOneCategoryOnly) {
    auto scene = Node::Create("Scene");
    auto common = Node::Create("Common");
    auto common2 = Node::Create("Common2");
    auto special = Node::Create("Special");
    EffectManager::AddEffectData(11, EffectType::Scene, scene);
    // Uses the overload that takes a ready EffectData; its entry must switch just like the one
    // added from separate arguments.
    EffectManager::AddEffectData(12, EffectData{EffectType::CommonSkill, common});
    EffectManager::AddEffectData(13, EffectType::CommonSkill, common2);
    EffectManager::AddEffectData(14, EffectType::SpecialSkill, special);

    EffectManager::SetActive(EffectType::CommonSkill, false);
    EXPECT_TRUE(scene->activeSelf());
    EXPECT_FALSE(common->activeSelf());
    EXPECT_FALSE(common2->activeSelf());
    EXPECT_TRUE(special->activeSelf());
    EffectManager::SetActive(EffectType::CommonSkill, true);
    EXPECT_TRUE(common->activeSelf());
    EXPECT_TRUE(common2->activeSelf());
}

TEST_F(EffectManagerTest, EntriesWithoutALiveInstanceAreSkippedAndTheOthersStillSwitch) {
    auto gone = Node::Create("Gone");
    auto live = Node::Create("Live");
    // Two kinds of dead entry: one registered without a node, and one whose node is destroyed
    // after it was registered.
    EffectManager::AddEffectData(100, EffectType::Scene, nullptr);
    EffectManager::AddEffectData(101, EffectType::Scene, gone);
    EffectManager::AddEffectData(102, EffectType::Scene, live);
    engine::Object::DestroyImmediate(gone);
    EffectManager::SetActive(EffectType::Scene, false);
    // Shows that the dead entries of the same category neither throw nor end the pass before the
    // live node is reached.
    EXPECT_FALSE(live->activeSelf());
    EffectManager::SetActive(EffectType::Scene, true);
    EXPECT_TRUE(live->activeSelf());
}

}  // namespace
}  // namespace stalwyn::test
