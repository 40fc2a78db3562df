// The render cache: renderers then colliders of the whole tree, inactive parts included, and
// nothing for nodes that render on their own.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/DynamicBone.h"
#include "platform/render/MeshRenderer.h"
#include "assets/pools/ObjectRenderCacheInfo.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class ObjectRenderCacheInfoTest : public EngineTest {};

TEST_F(ObjectRenderCacheInfoTest, ListsRenderersThenCollidersOfTheWholeTree) {
    auto root = engine::Node::Create("Root");
    auto hidden = engine::Node::Create("Hidden", root);
    hidden->SetActive(false);
    auto collider = root->AddComponent<physics::BoxCollider>();
    auto renderer = hidden->AddComponent<render::MeshRenderer>();
    auto cache = root->AddComponent<ObjectRenderCacheInfo>();
    cache->_list.push_back(collider);
    cache->Init();
    ASSERT_EQ(cache->_list.size(), 2u);
    EXPECT_EQ(cache->_list[0], renderer);
    EXPECT_EQ(cache->_list[1], collider);

    root->setTag(ObjectRenderCacheInfo::kIndependentRenderingTag);
    cache->Init();
    EXPECT_TRUE(cache->_list.empty());
}

TEST_F(ObjectRenderCacheInfoTest, CachesParticlesAndAnimatorsOfTheWholeTreeWhateverTheTag) {
    auto root = engine::Node::Create("Root");
    auto hidden = engine::Node::Create("Hidden", root);
    auto leaf = engine::Node::Create("Leaf", hidden);
    hidden->SetActive(false);
    auto rootSystem = root->AddComponent<engine::ParticleSystem>();
    auto leafSystem = leaf->AddComponent<engine::ParticleSystem>();
    auto animator = leaf->AddComponent<engine::Animator>();
    root->setTag(ObjectRenderCacheInfo::kIndependentRenderingTag);
    auto cache = root->AddComponent<ObjectRenderCacheInfo>();
    cache->Init();
    EXPECT_EQ(cache->particles,
              (std::vector<std::shared_ptr<engine::ParticleSystem>>{rootSystem, leafSystem}));
    EXPECT_EQ(cache->animators, (std::vector<std::shared_ptr<engine::Animator>>{animator}));

    // A second Init sees the tree as it is now, not a growing list.
    engine::Object::DestroyImmediate(leafSystem);
    cache->Init();
    EXPECT_EQ(cache->particles, (std::vector<std::shared_ptr<engine::ParticleSystem>>{rootSystem}));
}

// Spring bones: only those active when gathered (a part shown later is not), switched off
// together; before any gathering nothing is switched off.
TEST_F(ObjectRenderCacheInfoTest, GathersTheActiveSpringBonesAndSwitchesThemOff) {
    auto root = engine::Node::Create("Root");
    auto hair = engine::Node::Create("Hair", root)->AddComponent<physics::DynamicBone>();
    auto capeNode = engine::Node::Create("Cape", root);
    auto cape = capeNode->AddComponent<physics::DynamicBone>();
    capeNode->SetActive(false);
    auto cache = root->AddComponent<ObjectRenderCacheInfo>();
    cache->DisableHandle_DynamicBone();
    EXPECT_TRUE(hair->enabled()) << "nothing gathered yet";
    cache->Init_DynamicBone();
    EXPECT_EQ(cache->_dynamicBones, std::vector<std::shared_ptr<physics::DynamicBone>>{hair});
    capeNode->SetActive(true);
    cache->DisableHandle_DynamicBone();
    EXPECT_FALSE(hair->enabled());
    EXPECT_TRUE(cape->enabled());
}

}  // namespace
}  // namespace stalwyn::test
