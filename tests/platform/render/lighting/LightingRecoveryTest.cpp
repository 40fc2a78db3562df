// Lighting recovery: a template's baked lighting replaces the scene's when it is applied.
#include <gtest/gtest.h>

#include "platform/render/lighting/LightingRecovery.h"

#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "platform/render/lighting/ReflectionProbe.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::LightmapSettings;

// Fills a LightingRecovery component by hand, calls ApplyAllLightingData and checks where each
// piece lands. Lightmaps and light probes go to the static LightmapSettings, replacing what was
// there. Renderer slots, reflection cubemaps and baking outputs are written onto the components
// that the recorded entries point to. Null entries are mixed in to show that they are passed over.
class LightingRecoveryTest : public EngineTest {};

TEST_F(LightingRecoveryTest, ApplyingReplacesTheScenesLightmapsAndProbes) {
    auto node = engine::Node::Create("Template");
    auto recovery = node->AddComponent<render::LightingRecovery>();
    auto first = std::make_shared<engine::Texture2D>(2, 2);
    auto second = std::make_shared<engine::Texture2D>(2, 2);
    recovery->lightmaps = {first, second};
    recovery->lightProbes = std::make_shared<render::LightProbes>("template");
    // The scene starts with one lightmap so that the count shows replacement: appending the
    // template's two would give 3, not 2.
    LightmapSettings::setLightmaps({{std::make_shared<engine::Texture2D>(1, 1), nullptr, nullptr}});

    recovery->ApplyAllLightingData();
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, first);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, second);
    // The template lists colour maps only, so the direction map of each new entry stays null.
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir, nullptr);
    EXPECT_EQ(LightmapSettings::lightProbes(), recovery->lightProbes);

    // A template without lightmaps leaves the scene with none.
    recovery->lightmaps.clear();
    // An empty list is still applied: the count drops from 2 to 0 instead of the old maps staying
    // in place.
    recovery->ApplyAllLightingData();
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
}

TEST_F(LightingRecoveryTest, ApplyingRestoresRendererSlotsProbeCubemapsAndBakingOutputs) {
    auto node = engine::Node::Create("Template");
    auto recovery = node->AddComponent<render::LightingRecovery>();
    auto mesh = engine::Node::Create("Mesh", node)->AddComponent<render::MeshRenderer>();
    auto light = engine::Node::Create("Sun", node)->AddComponent<render::Light>();
    auto withTexture = engine::Node::Create("P0", node)->AddComponent<render::ReflectionProbe>();
    auto withoutTexture = engine::Node::Create("P1", node)->AddComponent<render::ReflectionProbe>();
    auto cube = std::make_shared<engine::Texture2D>(1, 1), kept = std::make_shared<engine::Texture2D>(1, 1);
    withoutTexture->customBakedTexture = kept;
    recovery->lightmaps = {std::make_shared<engine::Texture2D>(2, 2)};
    // The second entry has no renderer and must be skipped before its index 3 is used for
    // anything.
    recovery->lightmapInfos = {{mesh, 0, {0.5f, 0.5f, 0.25f, 0}}, {nullptr, 3, {}}};
    recovery->reflectionProbes = {withTexture, withoutTexture, nullptr};
    // Textures pair with probes by index and the list may be shorter: cube goes to probe 0, while
    // probe 1 has no partner and keeps its own texture.
    recovery->bakedReflectionTextures = {cube};
    // After the light come the baked flag, bake type, mixed mode, occlusion mask channel 2 and
    // probe occlusion index 1. The entry with a null light must be skipped.
    recovery->lightBakingInfos = {{light, true, render::LightmapBakeType::Mixed,
                                   render::MixedLightingMode::Shadowmask, 2, 1},
                                  {nullptr}};

    recovery->ApplyAllLightingData();
    EXPECT_EQ(mesh->lightmapIndex, 0);
    EXPECT_EQ(mesh->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(withTexture->mode, render::ReflectionProbeMode::Custom);
    EXPECT_EQ(withTexture->customBakedTexture, cube);
    // The mode switches to Custom even when the list holds no texture for this probe.
    EXPECT_EQ(withoutTexture->mode, render::ReflectionProbeMode::Custom);
    EXPECT_EQ(withoutTexture->customBakedTexture, kept);
    EXPECT_TRUE(light->bakingOutput.isBaked);
    EXPECT_EQ(light->bakingOutput.lightmapBakeType, render::LightmapBakeType::Mixed);
    EXPECT_EQ(light->bakingOutput.mixedLightingMode, render::MixedLightingMode::Shadowmask);
    EXPECT_EQ(light->bakingOutput.occlusionMaskChannel, 2);
    EXPECT_EQ(light->bakingOutput.probeOcclusionLightIndex, 1);
}

}  // namespace
}  // namespace stalwyn::test
