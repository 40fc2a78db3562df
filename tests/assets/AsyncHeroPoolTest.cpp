// Character pool: the render cache made once per instance, and the reset of a character given
// back (origin, unit scale, no rotation, layer 0 on every cached renderer, spring bones and rigging
// off) and the rigging switched on again when it is taken.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"
#include "platform/anim/Animator.h"
#include "platform/constraints/Rig.h"
#include "assets/pools/ObjectRenderCacheInfo.h"
#include "platform/physics/DynamicBone.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

class AsyncHeroPoolTest : public SceneNodePoolTest {};

TEST_F(AsyncHeroPoolTest, InstancesGetTheirCacheAndPoseWhenMade) {
    auto made = Manager::Get(kFxPath, SceneNodeType::Hero);
    std::vector<NodePtr> preloaded;
    Manager::AddToPoolSync(
        kFxBundle, kFxName, 1, SceneNodeType::Hero, [&](const AsyncSceneNodePool::Instances* list) {
            preloaded = *list;
            // Prepared before the caller sees them.
            EXPECT_NE(preloaded[0]->GetComponent<ObjectRenderCacheInfo>(), nullptr);
        });
    for (const auto& hero : {made, preloaded[0]}) {
        auto cache = hero->GetComponent<ObjectRenderCacheInfo>();
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->_list.size(), 1u);
        EXPECT_EQ(hero->localPosition(), Vector3(0.0f));
        EXPECT_EQ(hero->localScale(), Vector3(1.0f));
    }
    EXPECT_TRUE(Idle(preloaded[0]));
}

TEST_F(AsyncHeroPoolTest, GivingBackPutsTheCharacterBackAtTheOriginOnLayerZero) {
    auto hero = Manager::Get(kFxPath, SceneNodeType::Hero);
    auto mesh = hero->Find("Glow/Mesh");
    ASSERT_NE(mesh, nullptr);
    hero->SetParent(nullptr, true);
    hero->setPosition(Vector3(7, 8, 9));
    hero->setLocalScale(Vector3(3.0f));
    hero->setEulerAngles(Vector3(0, 45, 0));
    hero->setLayer(5);
    mesh->setLayer(5);
    auto animator = hero->AddComponent<engine::Animator>();
    animator->setEnabled(false);
    auto bone = hero->AddComponent<physics::DynamicBone>();
    hero->GetComponent<ObjectRenderCacheInfo>()->Init_DynamicBone();

    Manager::Release(hero);
    EXPECT_TRUE(Idle(hero));
    EXPECT_EQ(TypeRootOf(hero), Manager::GetRoot(SceneNodeType::Hero));
    EXPECT_EQ(hero->position(), Vector3(0.0f));
    EXPECT_EQ(hero->localScale(), Vector3(1.0f));
    EXPECT_NEAR(hero->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(hero->layer(), 0);
    EXPECT_EQ(mesh->layer(), 0);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_FALSE(bone->enabled()) << "its spring bones rest in the pool";
    EXPECT_EQ(LogLines("Warn LuaStaticFunctions"), 0u);
}

TEST_F(AsyncHeroPoolTest, RiggingRestsInThePoolAndWakesWhenTaken) {
    auto hero = Manager::Get(kFxPath, SceneNodeType::Hero);
    auto rig = hero->AddComponent<constraints::RigBuilder>();
    ASSERT_TRUE(rig->enabled());

    Manager::Release(hero);
    ASSERT_TRUE(Idle(hero));
    EXPECT_FALSE(rig->enabled()) << "an idle character evaluates no rig";

    auto again = Manager::Get(kFxPath, SceneNodeType::Hero);
    ASSERT_EQ(again, hero) << "the idle character is handed out again";
    EXPECT_TRUE(rig->enabled());

    // A character without rigging is taken and given back as before.
    auto plain = Manager::Get(kFxPath, SceneNodeType::Hero);
    ASSERT_NE(plain, hero);
    Manager::Release(plain);
    EXPECT_TRUE(Idle(plain));
}

}  // namespace
}  // namespace stalwyn::test
