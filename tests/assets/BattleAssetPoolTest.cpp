// The battle effect pool: wrappers around fresh instances, reuse last in first out, names read
// from the given-back node, the refusals, the one instance, and clearing when its node goes.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"
#include "assets/templates/TemplateLoader.h"
#include "lua/libs/battle/BattleAssetPool.h"
#include "platform/engine/Object.h"

namespace stalwyn::test {
namespace {

// Runs effects through BattleAssetPool, a singleton component that works apart from
// SceneNodePoolManager. GetEffect hands out a wrapper, ReturnEffect files it as idle under the
// bundle and name found through its child's TemplateLoader, and idleCount shows the result.
// Instance makes a pool again after the previous node was destroyed, so the tests never build the
// first one themselves.
class BattleAssetPoolTest : public SceneNodePoolTest {
protected:
    void TearDown() override {
        // Destroyed at once and before the base teardown, so that neither the singleton nor its
        // idle effects reach the next test.
        if (auto pool = BattleAssetPool::Instance()) engine::Object::DestroyImmediate(pool->nodeShared());
        SceneNodePoolTest::TearDown();
    }
};

TEST_F(BattleAssetPoolTest, TheInstanceIsOneNamedPoolNode) {
    auto pool = BattleAssetPool::Instance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->node()->name(), "Battle.BattleAssetPool (Singleton)");
    EXPECT_EQ(BattleAssetPool::Instance(), pool);

    // A second pool component destroys its own node.
    auto other = engine::Node::Create("Other");
    other->AddComponent<BattleAssetPool>();
    EXPECT_EQ(log->Count("Erro BattleEffectPool: Attempt to create multiple instances"), 1u);
    // The error is logged while the component is being added, but the node disappears only once a
    // frame has passed.
    Step();
    EXPECT_FALSE(engine::IsAlive(other));
    EXPECT_EQ(BattleAssetPool::Instance(), pool);
}

TEST_F(BattleAssetPoolTest, GivenBackEffectsComeOutAgainLastInFirstOut) {
    auto pool = BattleAssetPool::Instance();
    auto first = pool->GetEffect(kFxBundle, kFxName);
    auto second = pool->GetEffect(kFxBundle, kFxName);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Fx[Load]");
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_TRUE(first->GetChild(0)->GetComponent<TemplateLoader>());

    auto place = engine::Node::Create("Place");
    // The new parent and the scale are set to tell two moments apart: giving back leaves the
    // parent alone, and taking again brings the scale to one.
    second->SetParent(place);
    second->setLocalScale(Vector3(3.0f));
    // The order matters for the takes below: first goes in, then second, so second comes out, then
    // first, and the third take finds nothing idle and makes a new wrapper.
    pool->ReturnEffect(first);
    pool->ReturnEffect(second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(second->parent(), place.get()) << "left where it was";
    EXPECT_EQ(pool->idleCount(kFxBundle, kFxName), 2u);

    auto again = pool->GetEffect(kFxBundle, kFxName);
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->localScale(), Vector3(1.0f));
    EXPECT_EQ(pool->GetEffect(kFxBundle, kFxName), first);
    EXPECT_NE(pool->GetEffect(kFxBundle, kFxName), first) << "empty again: a new one";
    engine::Object::DestroyImmediate(place);
}

TEST_F(BattleAssetPoolTest, EffectsAreKeptUnderTheirOwnNamesOnly) {
    auto pool = BattleAssetPool::Instance();
    auto seq = pool->GetEffect(kSeqBundle, kSeqName);
    ASSERT_TRUE(seq);
    pool->ReturnEffect(seq);
    EXPECT_EQ(pool->idleCount(kSeqBundle, kSeqName), 1u);
    // The sequence is idle at this point, so a pool that ignored names would hand it out here.
    auto fx = pool->GetEffect(kFxBundle, kFxName);
    EXPECT_NE(fx, seq);
    EXPECT_EQ(fx->GetChild(0)->name(), "Fx");
}

TEST_F(BattleAssetPoolTest, NodesWithoutALoaderOrWithoutChildrenAreRefused) {
    auto pool = BattleAssetPool::Instance();
    auto bare = engine::Node::Create("Bare");
    // A node without children is refused with an exception, because the loader is looked for on a
    // child.
    EXPECT_THROW(pool->ReturnEffect(bare), std::out_of_range);
    engine::Node::Create("Child", bare);
    // Now that a child exists the lookup gets further and finds no loader on it. This refusal is a
    // logged error instead of an exception.
    pool->ReturnEffect(bare);
    EXPECT_EQ(log->Count("Erro BattleAssetPool: Can Not Get TemplateLoader"), 1u);
    EXPECT_TRUE(bare->activeSelf()) << "left untouched";
    EXPECT_EQ(pool->LoadEffect("assets/res/ui/nothing.assetpack", "Nothing"), nullptr);
    engine::Object::DestroyImmediate(bare);
}

TEST_F(BattleAssetPoolTest, DestroyingThePoolNodeDestroysTheIdleEffects) {
    auto pool = BattleAssetPool::Instance();
    auto idle = pool->GetEffect(kFxBundle, kFxName);
    // Taken while the other is still out, so the two are different nodes: one ends up idle, one
    // stays in use.
    auto out = pool->GetEffect(kFxBundle, kFxName);
    pool->ReturnEffect(idle);
    engine::Object::DestroyImmediate(pool->nodeShared());
    Step();
    EXPECT_FALSE(engine::IsAlive(idle));
    EXPECT_TRUE(engine::IsAlive(out)) << "handed out: the script's";
    auto fresh = BattleAssetPool::Instance();
    EXPECT_NE(fresh, pool);
    EXPECT_EQ(fresh->idleCount(kFxBundle, kFxName), 0u);
    // The destroyed pool did not take this one along, so the test has to remove it.
    engine::Object::DestroyImmediate(out);
}

}  // namespace
}  // namespace stalwyn::test
