// Lighting recovery: a template's baked lighting replaces the scene's when it is applied.
#include <gtest/gtest.h>

#include "platform/render/lighting/LightingRecovery.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/lighting/LightmapSettings.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using render::LightmapSettings;

class LightingRecoveryTest : public EngineTest {};

TEST_F(LightingRecoveryTest, ApplyingReplacesTheScenesLightmapsAndProbes) {
    auto node = engine::Node::Create("Template");
    auto recovery = node->AddComponent<render::LightingRecovery>();
    auto first = std::make_shared<engine::Texture2D>(2, 2);
    auto second = std::make_shared<engine::Texture2D>(2, 2);
    recovery->lightmaps = {first, second};
    recovery->lightProbes = std::make_shared<render::LightProbes>("template");
    LightmapSettings::setLightmaps({{std::make_shared<engine::Texture2D>(1, 1), nullptr, nullptr}});

    recovery->ApplyAllLightingData();
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[0].lightmapColor, first);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, second);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapDir, nullptr);
    EXPECT_EQ(LightmapSettings::lightProbes(), recovery->lightProbes);

    // A template without lightmaps leaves the scene with none.
    recovery->lightmaps.clear();
    recovery->ApplyAllLightingData();
    EXPECT_TRUE(LightmapSettings::lightmaps().empty());
}

}  // namespace
}  // namespace stalwyn::test
