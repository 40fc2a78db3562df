// The render cache: renderers then colliders of the whole tree, inactive parts included, and
// nothing for nodes that render on their own.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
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

}  // namespace
}  // namespace stalwyn::test
