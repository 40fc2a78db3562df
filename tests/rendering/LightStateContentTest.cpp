// A main light's states authored as content: the list of states, the applied index and the
// planar-shadow settings reach the component before it wakes, so the state the scene names is the
// one applied when it is enabled.
#include <gtest/gtest.h>

#include "core/module/Module.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/RenderingModule.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::LightAddtiveComponent;

class LightStateContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        render::Shader::ClearGlobals();
        static const bool registered = (RegisterModuleSurface(RenderingModule()), true);
        (void)registered;
    }
    void TearDown() override {
        for (const auto& root : roots) engine::Object::DestroyImmediate(root);
        EngineTest::TearDown();
    }
    std::vector<std::shared_ptr<engine::Node>> roots;
};

TEST_F(LightStateContentTest, TheStateTheSceneNamesIsAppliedWhenTheLightWakes) {
    roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "MainLight", "components": [
      {"type": "Light"},
      {"type": "LightAddtiveComponent", "fields": {
        "stateIndex": 1,
        "LerpIndices": [0, 1],
        "lightStates": [
          {"lightIntensity": 0.5},
          {"lightIntensity": 2.5, "lightColor": [1, 0.5, 0], "ShadowDarker": 0.3,
           "customScalars": [{"name": "_AuthoredScalar", "value": 7}]}],
        "PlanarShadowCtl": {"GroundPos": 0.25},
        "olc": {"OutLineScale": 2}}}]}]})",
                                                    "light.json");
    auto node = roots.at(0);
    auto c = node->GetComponent<LightAddtiveComponent>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->lightStates.size(), 2u);
    EXPECT_FLOAT_EQ(c->lightStates[0]->lightIntensity, 0.5f);
    EXPECT_FLOAT_EQ(c->lightStates[0]->ShadowDarker, 1.0f) << "left out: the state's default";
    EXPECT_EQ(c->LerpIndices, glm::ivec2(0, 1));
    EXPECT_FLOAT_EQ(c->PlanarShadowCtl.GroundPos, 0.25f);
    EXPECT_FLOAT_EQ(c->PlanarShadowCtl.GroundOffset, 0.001f);
    EXPECT_FLOAT_EQ(c->olc.OutLineScale, 2.0f);
    // Woken with the scene, it drives the light on its node with state 1.
    auto light = node->GetComponent<render::Light>();
    EXPECT_EQ(c->light.lock(), light);
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_ShadowDarker"), 0.3f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_AuthoredScalar"), 7.0f);
}

}  // namespace
}  // namespace stalwyn::test
