// Scene colours: the lights, the renderers whose materials use the expected shaders, the ambient
// light and the vignette take the colours the scripts pass.
#include <gtest/gtest.h>

#include <memory>

#include "environment/light/EnvLightController.h"
#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeProfile.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using environment::EnvLightController;

// Passes scene colours to an EnvLightController and reads them back from the lights, materials,
// render settings and vignette they should land on. Each call takes colours by position, so this
// helper makes a grey from one number and distinct greys reveal any mixed-up argument. The
// controller finds its shaders in Start, and a renderer is recoloured only if its material uses
// the shader expected for its slot. The shaders must therefore be registered before Start runs.
Color C(float v) { return Color{v, v, v, 1}; }

// Registers the three shaders the controller looks for and holds one started controller on its own
// node; each test fills in the targets it needs.
class EnvLightControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration comes before the Step below, because Start looks the shaders up then and
        // would not find ones added later.
        for (const char* s : {EnvLightController::kEmissiveShaderName, EnvLightController::kGroundShaderName,
                              EnvLightController::kUberShaderName})
            render::Shader::Register(s);
        node_ = engine::Node::Create("EnvLight");
        controller_ = node_->AddComponent<EnvLightController>();
        Step();  // Start finds the shaders
    }
    void TearDown() override {
        // The shader registry is static, so the names are taken out again before the engine shuts
        // down.
        for (const char* s : {EnvLightController::kEmissiveShaderName, EnvLightController::kGroundShaderName,
                              EnvLightController::kUberShaderName})
            render::Shader::Unregister(s);
        EngineTest::TearDown();
    }
    // The material is made from the shader name alone, which is what decides whether the
    // controller accepts the renderer.
    std::shared_ptr<render::MeshRenderer> Renderer(const char* shader) {
        auto r = engine::Node::Create("R")->AddComponent<render::MeshRenderer>();
        r->setSharedMaterial(std::make_shared<render::Material>(shader));
        return r;
    }

    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<EnvLightController> controller_;
};

TEST_F(EnvLightControllerTest, SeventeenColoursReachLightsRenderersAmbientAndVignette) {
    auto& c = *controller_;
    c.m_MainLightOne = engine::Node::Create("L1")->AddComponent<render::Light>();
    c.m_SpotLightTwo = engine::Node::Create("L4")->AddComponent<render::Light>();
    // m_MainLightTwo and m_SpotLightOne are missing: skipped.
    c.m_Beijing1 = Renderer(EnvLightController::kEmissiveShaderName);
    c.m_Beijing3 = Renderer(EnvLightController::kGroundShaderName);
    c.m_Sprite = Renderer("Corvane/Effect/Other");  // another shader: left alone
    c.m_SpriteEdge = Renderer(EnvLightController::kUberShaderName);
    c.m_SpriteTwo = Renderer(EnvLightController::kUberShaderName);
    // This renderer has no material at all, so the controller must get past it without a shader to
    // compare.
    c.m_SpriteTwoEdge = engine::Node::Create("NoMaterial")->AddComponent<render::MeshRenderer>();
    auto volume = engine::Node::Create("Post")->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    // The vignette is kept in a local so that its colour can be read directly after the call.
    auto vignette = volume->profile->Add<render::Vignette>();
    c.m_Post = volume;

    // Position decides the target, and a missing target still uses up its argument: the second
    // light is absent, yet the fourth colour reaches the fourth light. Colours 5 and 6 go to the
    // first Beijing renderer, 9 to 12 to the two sprite items using the uber shader, 15 to the
    // third Beijing renderer, 16 to the ambient light and 17 to the vignette.
    c.SetSceneColor(C(0.01f), C(0.02f), C(0.03f), C(0.04f), C(0.05f), C(0.06f), C(0.07f), C(0.08f),
                    C(0.09f), C(0.10f), C(0.11f), C(0.12f), C(0.13f), C(0.14f), C(0.15f), C(0.16f),
                    C(0.17f));

    EXPECT_EQ(c.m_MainLightOne->color, C(0.01f));
    EXPECT_EQ(c.m_SpotLightTwo->color, C(0.04f));
    auto beijing1 = c.m_Beijing1->sharedMaterial();
    EXPECT_EQ(beijing1->GetColor("_EmissiveColor"), C(0.05f));
    EXPECT_EQ(beijing1->GetColor("_Tint"), C(0.06f));
    // The property must be absent, not merely different, which proves that nothing was set on a
    // material with a foreign shader.
    EXPECT_FALSE(c.m_Sprite->sharedMaterial()->HasProperty("_MainColor"));
    EXPECT_FALSE(c.m_Sprite->sharedMaterial()->HasProperty("_EmissionColor"));
    EXPECT_EQ(c.m_SpriteEdge->sharedMaterial()->GetColor("_MainColor"), C(0.09f));
    EXPECT_EQ(c.m_SpriteEdge->sharedMaterial()->GetColor("_EmissionColor"), C(0.10f));
    EXPECT_EQ(c.m_SpriteTwo->sharedMaterial()->GetColor("_MainColor"), C(0.11f));
    EXPECT_EQ(c.m_SpriteTwo->sharedMaterial()->GetColor("_EmissionColor"), C(0.12f));
    EXPECT_EQ(c.m_Beijing3->sharedMaterial()->GetColor("_Tint"), C(0.15f));
    EXPECT_EQ(render::RenderSettings::ambientLight(), C(0.16f));
    EXPECT_EQ(vignette->color.value, C(0.17f));
}

TEST_F(EnvLightControllerTest, AMissingShaderOrVignetteSkipsItsItem) {
    auto& c = *controller_;
    render::Shader::Unregister(EnvLightController::kUberShaderName);
    // SetUp has already run Start with all shaders present, so it is called again by hand to
    // repeat the lookup. TearDown later unregisters the same name a second time.
    c.Start();  // the uber shader is gone now
    c.m_Sprite = Renderer(EnvLightController::kUberShaderName);
    auto volume = engine::Node::Create("Post")->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();  // no vignette
    c.m_Post = volume;
    c.SetModelColor(C(0), C(0), C(0.5f), C(0.5f), C(0), C(0), C(0), C(0), C(0), C(0), C(0));
    EXPECT_FALSE(c.m_Sprite->sharedMaterial()->HasProperty("_MainColor"));
    // The first colour is the ambient light and the second the vignette. The missing vignette must
    // neither stop the ambient colour nor be added to the profile.
    c.SetEnvColor(C(0.3f), C(0.4f));
    EXPECT_EQ(render::RenderSettings::ambientLight(), C(0.3f));
    EXPECT_FALSE(volume->profile->Has<render::Vignette>());
}

}  // namespace
}  // namespace stalwyn::test
