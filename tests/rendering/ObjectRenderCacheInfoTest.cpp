// The render cache: renderers then colliders of the whole tree, inactive parts included, and
// nothing for nodes that render on their own.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "rendering/ObjectRenderCacheInfo.h"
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

}  // namespace
}  // namespace stalwyn::test
