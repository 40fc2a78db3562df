// A template's lightmaps join the scene's: shared colour lightmaps are added once and the
// template's renderers point at the joined entries.
#include <gtest/gtest.h>

#include <memory>

#include "environment/scene/TemplateLightmapData.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using environment::TemplateLightmapData;
using render::LightmapSettings;

class TemplateLightmapDataTest : public EngineTest {
protected:
    // The scene's lightmap list is static, so it is emptied to keep entries from reaching the next
    // test.
    void TearDown() override {
        LightmapSettings::setLightmaps({});
        EngineTest::TearDown();
    }
    // Each call makes a new object. The test compares textures by pointer, so their size does not
    // matter.
    static std::shared_ptr<engine::Texture2D> Tex() { return std::make_shared<engine::Texture2D>(1, 1); }
    std::shared_ptr<render::MeshRenderer> Renderer() {
        return engine::Node::Create("Mesh")->AddComponent<render::MeshRenderer>();
    }
};

TEST_F(TemplateLightmapDataTest, TemplatesAddTheirLightmapsOnceAndPointTheirRenderersAtThem) {
    auto existing = Tex(), shared = Tex(), own = Tex(), dir = Tex();
    LightmapSettings::setLightmaps({{existing, nullptr, nullptr}});

    auto first = engine::Node::Create("First")->AddComponent<TemplateLightmapData>();
    auto a = Renderer();
    first->m_LightmapsColor = {shared, own};
    first->m_LightmapsDir = {dir};
    // An info holds a renderer, an index into the template's own list, and the scale and offset.
    // Index 1 is "own"; with "existing" at 0 and "shared" at 1 in the scene, it becomes scene
    // index 2.
    first->m_RendererInfo = {{a, 1, {2, 2, 0.5f, 0.5f}}};
    first->ApplyLightingData();
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 3u);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, shared);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir, dir);
    EXPECT_EQ(LightmapSettings::lightmaps()[2].lightmapDir, nullptr);  // no direction texture 1
    EXPECT_EQ(a->lightmapIndex, 2);
    EXPECT_EQ(a->lightmapScaleOffset, Vector4(2, 2, 0.5f, 0.5f));

    auto second = engine::Node::Create("Second")->AddComponent<TemplateLightmapData>();
    auto b = Renderer(), c = Renderer();
    second->m_LightmapsColor = {shared};
    // Template index 0 is "shared", already in the scene at 1, so b gets 1. Index 5 is past the
    // end of a list of one, and the entry without a renderer must be passed over.
    second->m_RendererInfo = {{b, 0, {1, 1, 0, 0}}, {c, 5, {1, 1, 0, 0}}, {nullptr, 0, {}}};
    second->ApplyLightingData();
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 3u);  // the shared one is not added again
    EXPECT_EQ(b->lightmapIndex, 1);
    EXPECT_EQ(c->lightmapIndex, -1);  // no such template index: skipped

    // Without renderer infos nothing changes.
    auto third = engine::Node::Create("Third")->AddComponent<TemplateLightmapData>();
    // A new texture, so the count would grow to 4 if it were added.
    third->m_LightmapsColor = {Tex()};
    third->ApplyLightingData();
    EXPECT_EQ(LightmapSettings::lightmaps().size(), 3u);
}

}  // namespace
}  // namespace stalwyn::test
