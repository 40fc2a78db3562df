// Effect and buff-effect pools: wrapped instances, their render cache, the take reset, the full
// pool, and the buff pool's rule of only copying an instance it has seen.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"
#include "assets/pools/AsyncBuffEffectPool.h"
#include "assets/pools/AsyncEffectPool.h"
#include "lua/TemplateStaticFunctions.h"
#include "assets/templates/ParticleAutoDestruction.h"
#include "assets/pools/ObjectRenderCacheInfo.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

// Requests effects from SceneNodePoolManager and checks the nodes that come back, along with their
// parents and the idle counts. A taken effect is always seen through its wrapper: the wrapper is
// what Get returns and Release accepts, while the effect with its loader hangs below it. Preload
// callbacks receive the inner copies instead, so those tests climb to the parent to reach the
// wrapper. Requests are keyed either by path or by bundle and name, and both forms are used. The
// last test covers the buff pool, which needs a preload before it can hand out anything.
class AsyncEffectPoolTest : public SceneNodePoolTest {};

TEST_F(AsyncEffectPoolTest, AnEffectIsHandedOutInAWrapperWithItsRenderCache) {
    auto wrapper = Manager::Get(kFxPath, SceneNodeType::Effect);
    ASSERT_TRUE(engine::IsAlive(wrapper));
    EXPECT_EQ(wrapper->name(), "Fx[Load]");
    EXPECT_TRUE(wrapper->activeSelf());
    ASSERT_EQ(wrapper->childCount(), 1);
    auto effect = wrapper->GetChild(0);
    EXPECT_EQ(effect->name(), "Fx");
    EXPECT_NE(effect->GetComponent<TemplateLoader>(), nullptr);
    auto cache = wrapper->GetComponent<ObjectRenderCacheInfo>();
    ASSERT_NE(cache, nullptr);
    // Found below the inactive child too.
    ASSERT_EQ(cache->_list.size(), 1u);
    EXPECT_EQ(cache->_list[0]->node()->name(), "Mesh");

    Manager::Release(wrapper);
    EXPECT_TRUE(Idle(wrapper));
    EXPECT_EQ(TypeRootOf(wrapper), Manager::GetRoot(SceneNodeType::Effect));
    // Pointer equality is what proves reuse, since a newly made wrapper would carry the same
    // Fx[Load] name.
    EXPECT_EQ(Manager::Get(kFxPath, SceneNodeType::Effect), wrapper);
}

TEST_F(AsyncEffectPoolTest, TakingResetsTheWrappersLocalPose) {
    auto wrapper = Manager::Get(kFxBundle, kFxName, SceneNodeType::Effect);
    wrapper->setLocalPosition(Vector3(1, 2, 3));
    wrapper->setLocalScale(Vector3(2.0f));
    wrapper->setLocalEulerAngles(Vector3(0, 90, 0));
    Manager::Release(wrapper);
    auto again = Manager::Get(kFxBundle, kFxName, SceneNodeType::Effect);
    // This has to hold before the pose is read, because a brand new wrapper would show the default
    // pose without any reset having run.
    ASSERT_EQ(again, wrapper);
    EXPECT_EQ(again->localPosition(), Vector3(0.0f));
    EXPECT_EQ(again->localScale(), Vector3(1.0f));
    // The angle is compared with a tolerance because rotations converted to and from Euler angles
    // can pick up rounding.
    EXPECT_NEAR(again->localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(AsyncEffectPoolTest, PreloadsWrapEveryCopyAndHandTheCopiesOver) {
    std::vector<NodePtr> syncCopies;
    // The callback must have run by the time this call returns: syncCopies is indexed below
    // without any wait of its own, and only the async list is stepped for.
    Manager::AddToPoolSync(kFxPath, 2, SceneNodeType::Effect,
                           [&](const AsyncSceneNodePool::Instances* list) { syncCopies = *list; });
    std::vector<NodePtr> asyncCopies;
    Manager::AddToPoolAsync(
        kFxBundle, kFxName, 2, SceneNodeType::Effect,
        [&](const AsyncSceneNodePool::Instances* list) { asyncCopies = *list; });
    ASSERT_TRUE(StepUntil([&] { return asyncCopies.size() == 2; }));
    for (const auto& copy : {syncCopies[0], syncCopies[1], asyncCopies[0], asyncCopies[1]}) {
        // The plain name, without [Load], shows that the callback received the effect itself and
        // not its wrapper.
        EXPECT_EQ(copy->name(), "Fx");
        // The preload gives every copy its end, once.
        EXPECT_EQ(copy->GetComponents<ParticleAutoDestruction>().size(), 1u);
        auto wrapper = copy->parentShared();
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->name(), "Fx[Load]");
        EXPECT_TRUE(Idle(wrapper));
        EXPECT_NE(wrapper->GetComponent<ObjectRenderCacheInfo>(), nullptr);
        EXPECT_EQ(TypeRootOf(wrapper), Manager::GetRoot(SceneNodeType::Effect));
    }
    // Two and two instead of four in one place: the path key and the bundle-and-name key lead to
    // separate pools, although both produce copies named Fx.
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 2);
    EXPECT_EQ(Manager::GetPool(kFxBundle, kFxName)->CountInactive(), 2);
}

TEST_F(AsyncEffectPoolTest, AnEffectMadeOnDemandEndsItselfWithOneAutoDestruction) {
    auto wrapper = Manager::Get(kFxPath, SceneNodeType::Effect);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(wrapper->childCount(), 1);
    // Counted instead of merely found, so a second component added somewhere between the library
    // and the wrapper would fail here.
    EXPECT_EQ(wrapper->GetChild(0)->GetComponents<ParticleAutoDestruction>().size(), 1u);
    // Straight from the library too, by path and by bundle and name.
    auto direct = TemplateStaticFunctions::getParticle(kFxPath);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetComponents<ParticleAutoDestruction>().size(), 1u);
    auto byName = TemplateStaticFunctions::getParticle(kFxBundle, kFxName);
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetComponents<ParticleAutoDestruction>().size(), 1u);
    EXPECT_EQ(TemplateStaticFunctions::getParticle(kNoPath), nullptr);
}

TEST_F(AsyncEffectPoolTest, AFullPoolResetsTheSurplusBeforeDestroyingIt) {
    // Taken before the preload, so it is out of the pool while 200 others fill it. Giving it back
    // would make 201 idle, and the count must stay at 200.
    auto surplus = Manager::Get(kFxPath, SceneNodeType::Effect);
    Manager::AddToPoolSync(kFxPath, 200, SceneNodeType::Effect, {});
    ASSERT_EQ(Manager::GetPoolCountInactive(kFxPath), 200);
    // Detached so that the root check after the release can pass only if Release moved the node
    // back itself.
    surplus->SetParent(nullptr, true);
    Manager::Release(surplus);
    EXPECT_FALSE(surplus->activeSelf());
    EXPECT_EQ(TypeRootOf(surplus), Manager::GetRoot(SceneNodeType::Effect));
    // The destruction is only pending, and no frame is stepped in between, which is why the node's
    // state can still be read here.
    EXPECT_TRUE(surplus->IsDestroyPending());
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 200);
}

TEST_F(AsyncEffectPoolTest, AMissingEffectLeavesNoEmptyWrapperBehind) {
    EXPECT_EQ(Manager::Get(kNoPath, SceneNodeType::Effect), nullptr);
    // A destroyed node leaves at the next step, so the children are counted only after one.
    Step();
    EXPECT_EQ(Manager::GetRoot(SceneNodeType::Effect)->childCount(), 0);
}

TEST_F(AsyncEffectPoolTest, ABuffPoolMakesNothingUntilAnInstanceCameBack) {
    EXPECT_EQ(Manager::Get(kFxPath, SceneNodeType::BuffEffect), nullptr);

    std::vector<NodePtr> copies;
    Manager::AddToPoolSync(kFxPath, 1, SceneNodeType::BuffEffect,
                           [&](const AsyncSceneNodePool::Instances* list) { copies = *list; });
    auto pool = std::dynamic_pointer_cast<AsyncBuffEffectPool>(Manager::GetPool(kFxPath));
    ASSERT_NE(pool, nullptr);
    auto wrapper = copies[0]->parentShared();
    EXPECT_NE(copies[0]->GetComponent<ParticleAutoDestruction>(), nullptr);
    // The preload records its wrapper as the object that later copies are made from. The wrapper
    // sits under the Generic root, and no BuffEffect root comes into being.
    EXPECT_EQ(pool->_objectToInstantiate, wrapper);
    EXPECT_EQ(TypeRootOf(wrapper), Manager::GetRoot(SceneNodeType::Generic));
    EXPECT_EQ(Manager::GetRoot()->Find("BuffEffect"), nullptr);

    // One was preloaded and two are taken: the first take empties the pool silently, the second
    // has to copy and logs exactly one warning.
    EXPECT_EQ(Manager::Get(kFxPath, SceneNodeType::BuffEffect), wrapper);
    EXPECT_EQ(LogLines("Warn AsyncBuffEffectPool"), 0u);
    auto extra = Manager::Get(kFxPath, SceneNodeType::BuffEffect);
    ASSERT_TRUE(engine::IsAlive(extra));
    EXPECT_NE(extra, wrapper);
    EXPECT_EQ(LogLines(std::string("Warn AsyncBuffEffectPool: 预加载buff特效数量不够足") + kFxPath),
              1u);
    // Its own load: giving up one instance leaves the other's template held.
    auto extraHandle = HandleOf(extra);
    ASSERT_NE(extraHandle, nullptr);
    EXPECT_NE(extraHandle, HandleOf(wrapper));
    // The destroyed wrapper is the recorded original, the harder case: a copy that merely borrowed
    // its handle would lose the template here.
    engine::Object::Destroy(wrapper);
    Step();
    EXPECT_TRUE(extraHandle->IsValid());
}

}  // namespace
}  // namespace stalwyn::test
