// The volume and light library and the debug-tool library over a scene with a main light: the
// temporary light state and its undo, vector texts, shadows, the colour-copy counter, memory
// lines, shadow darkening, the mirrored Lua tables and the gyroscope switch.
#include <gtest/gtest.h>

#include <chrono>

#include "assets/scenes/TemplateSceneManager.h"
#include "assets/scenes/TemplateSceneRoot.h"
#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/debug/DebugStaticFunctions.h"
#include "lua/libs/input/DeviceForwarders.h"
#include "rendering/functions/BrokenScreenEffectFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "rendering/debug/RenderingDebugFunctions.h"
#include "rendering/functions/VolumeStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/light/LightState.h"

namespace stalwyn::test {
namespace {

using rendering::LightAddtiveComponent;
using rendering::LightState;
using V = VolumeStaticFunctions;
using D = DebugStaticFunctions;
using R = rendering::RenderingDebugFunctions;

class VolumeDebugTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        V::Reset();
        root = engine::Node::Create("Root");
        auto light = engine::Node::Create("Light", root);
        auto mixed = engine::Node::Create("MixedLight", light);
        mainLight = engine::Node::Create("MaInLight", mixed);
        lamp = mainLight->AddComponent<render::Light>();
        additive = mainLight->AddComponent<LightAddtiveComponent>();
        auto base = std::make_shared<LightState>();
        base->lightColor = Color{0.2f, 0.4f, 0.6f, 1};
        base->lightIntensity = 1.5f;
        additive->lightStates = {base};
        characterDir = engine::Node::Create("CharacterLight", root);
        additive->CharacterLightDir = characterDir;
    }
    void TearDown() override {
        V::Reset();
        engine::Object::DestroyImmediate(root);
        if (templateHolder) engine::Object::DestroyImmediate(templateHolder);
        LibsTest::TearDown();
    }
    /// Makes the scene root the current template scene root as well.
    void UseAsTemplateScene() {
        templateHolder = engine::Node::Create("TemplateScenes");
        auto holder = templateHolder->AddComponent<TemplateSceneRoot>();
        holder->CurrentTemplateNode = root;
        TemplateSceneManager::Instance().Init(templateHolder);
    }
    std::shared_ptr<engine::Node> root, mainLight, characterDir, templateHolder;
    std::shared_ptr<render::Light> lamp;
    std::shared_ptr<LightAddtiveComponent> additive;
};

TEST_F(VolumeDebugTest, ATemporaryLightStateIsUndoneByTheNextCall) {
    V::SetMainLightControl(false, V::LightParams{{"color", "1,0,0"}});
    ASSERT_EQ(additive->lightStates.size(), 2u);
    EXPECT_EQ(additive->lightStates[1]->lightColor, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(additive->lightStates[1]->lightIntensity, 1.5f) << "copied from the base";
    EXPECT_EQ(additive->stateIndex, 1);

    V::SetMainLightControl(false, V::LightParams{{"intensity", "2"}});
    ASSERT_EQ(additive->lightStates.size(), 2u) << "the red state went first";
    EXPECT_FLOAT_EQ(additive->lightStates[1]->lightIntensity, 2.0f);
    EXPECT_EQ(additive->lightStates[1]->lightColor, (Color{0.2f, 0.4f, 0.6f, 1}));

    V::SetMainLightControl(false, V::LightParams{{"intensity", "lots"}, {"envfilter", "1,2"}});
    EXPECT_FLOAT_EQ(additive->lightStates[1]->lightIntensity, 1.5f) << "no number: as copied";
    EXPECT_EQ(additive->lightStates[1]->envfilter, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(additive->lightStates[1]->enableEnvAdjust);

    V::SetMainLightControl(true, V::LightParams{{"color", "0,1,0"}});
    EXPECT_EQ(additive->lightStates.size(), 1u) << "a reset only undoes";
    EXPECT_EQ(additive->stateIndex, 0);
}

TEST_F(VolumeDebugTest, ARotationTurnsTheCharacterLightUntilTheNextCall) {
    V::SetMainLightControl(false, V::LightParams{{"rot", "0,90,0"}});
    EXPECT_EQ(additive->lightStates.size(), 1u) << "rot alone adds no state";
    EXPECT_NEAR(characterDir->eulerAngles().y, 90, 1e-3);
    V::SetMainLightControl(false, std::nullopt);
    EXPECT_NEAR(std::abs(glm::dot(characterDir->rotation(), math::Identity())), 1, 1e-5) << "turned back";
    // An unknown key besides rot still makes a state.
    V::SetMainLightControl(false, V::LightParams{{"rot", "0,45,0"}, {"other", "x"}});
    EXPECT_EQ(additive->lightStates.size(), 2u);
}

TEST_F(VolumeDebugTest, VectorTextsNeedExactlyThreeNumbers) {
    const std::pair<const char*, Vector3> cases[] = {
        {"1,2,3", {1, 2, 3}},   {" 1.5, -2 ,3e1", {1.5f, -2, 30}}, {"1,2", {0, 0, 0}},
        {"1,2,3,4", {0, 0, 0}}, {"", {0, 0, 0}},                  {"1,,3", {0, 0, 0}},
        {"a,b,c", {0, 0, 0}},   {"1,2,3x", {0, 0, 0}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(V::ParseVector(text), expected) << text;
}

TEST_F(VolumeDebugTest, ShadowsMirrorAndTheColourCopyCounter) {
    lamp->shadows = render::LightShadows::Soft;
    V::CheckDisableRealtimeShadows();
    EXPECT_EQ(lamp->shadows, render::LightShadows::Hard);
    V::HideRealtimeShadows(true);
    EXPECT_EQ(lamp->shadows, render::LightShadows::None);
    lamp->type = render::LightType::Point;
    V::HideRealtimeShadows(false);
    EXPECT_EQ(lamp->shadows, render::LightShadows::None) << "only a directional light";

    V::SetVolumeMirro(true);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_Mirro"), 1);
    V::SetVolumeMirro(false);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_Mirro"), 0);

    const int before = V::colorCopyRequirements();
    V::SetPipelineColorCopyEnable(false);
    V::SetPipelineColorCopyEnable(false);
    V::SetPipelineColorCopyEnable(true);
    EXPECT_EQ(V::colorCopyRequirements(), before - 1) << "not clamped at zero";

    V::HideScenePlannarShadow(false);
    EXPECT_TRUE(additive->PlanarShadowCtl.UsePlannarShadow);
    V::HideScenePlannarShadow(true);
    EXPECT_FALSE(additive->PlanarShadowCtl.UsePlannarShadow);

    EXPECT_EQ(V::GetMainLightCharacterLightDir(), characterDir);
    V::SetMainLightCharacterLightDir(nullptr);
    EXPECT_EQ(V::GetMainLightCharacterLightDir(), nullptr);
    EXPECT_THROW(V::SetDepthOfField(nullptr, 1, 2, 3, true), std::invalid_argument);
    auto volume = root->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto dof = volume->profile->Add<render::DepthOfField>();
    V::SetDepthOfField(volume, 1, 2, 3, true);
    EXPECT_FLOAT_EQ(dof->gaussianEnd.value, 2);
    EXPECT_TRUE(dof->highQualitySampling.value);
}

TEST_F(VolumeDebugTest, AnotherLightsStateBecomesTheMainLightsFirst) {
    auto other = engine::Node::Create("Other");
    other->setPosition({1, 2, 3});
    auto otherLight = other->AddComponent<render::Light>();
    auto otherAdditive = other->AddComponent<LightAddtiveComponent>();
    otherAdditive->lightStates = {std::make_shared<LightState>()};
    V::SetMainLightCharacterLightParams(otherLight);
    EXPECT_EQ(additive->lightStates[0], otherAdditive->lightStates[0]) << "the same object";
    EXPECT_EQ(mainLight->position(), Vector3(1, 2, 3));
    engine::Object::DestroyImmediate(other);
}

TEST_F(VolumeDebugTest, MemoryLinesAreWholeMebibytes) {
    const auto lines = D::MemoryLines({3 * 1024 * 1024 / 2, 1024 * 1024 / 2});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Total Reserved memory by Engine: 1Mb");
    EXPECT_EQ(lines[1], "- Allocated memory by Engine: 0Mb");
    EXPECT_EQ(lines[2], "- Reserved but not allocated: 1Mb");
    const auto parsed = D::ParseProcStatus("Name:\tx\nVmRSS:\t  2048 kB\nRssAnon:\t1024 kB\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->reserved, 2048u * 1024);
    EXPECT_EQ(parsed->allocated, 1024u * 1024);
    EXPECT_FALSE(D::ParseProcStatus("VmRSS: 12 kB\n"));
    Run("DebugStaticFunctions.printMemory()");
}

TEST_F(VolumeDebugTest, ShadowDarkeningFollowsTheMainLight) {
    EXPECT_FLOAT_EQ(R::getShadowDarker(), 0) << "no template scene root";
    UseAsTemplateScene();
    R::setShadowDarker(0.3f);
    EXPECT_FLOAT_EQ(R::getShadowDarker(), 0.3f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_ShadowDarker"), 0.3f);
    engine::Object::DestroyImmediate(mainLight->parent()->parent()->shared());
    R::setShadowDarker(0.7f);
    EXPECT_FLOAT_EQ(render::Shader::GetGlobalFloat("_ShadowDarker"), 0.7f) << "without a main light";
    EXPECT_FLOAT_EQ(R::getShadowDarker(), 0);
}

TEST_F(VolumeDebugTest, TheDebugTablesAndTheGyroscopeFromScripts) {
    UseAsTemplateScene();
    auto controller = engine::Node::Create("Controller", root);
    auto pp = engine::Node::Create("A_PP", controller);
    auto volume = pp->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    auto dof = volume->profile->Add<render::DepthOfField>();

    EXPECT_NE(Error("DebugStaticFunctions.getVolumeComponents()").find("VolComponent"), std::string::npos);
    Run(R"(
        VolComponent = {}
        DebugStaticFunctions.getVolumeComponents()
        assert(VolComponent.DepthOfField == true)
        DebugStaticFunctions.setVolumeComponents("DepthOfField", false)
        assert(VolComponent.DepthOfField == false)
        DebugStaticFunctions.setFrameRate(30)
        assert(DebugStaticFunctions.getFrameRate() == 30)
        assert(DebugStaticFunctions.GetCurSceneRealtimeShadows() == false)
        DebugStaticFunctions.SetCurSceneRealtimeShadows(true)
        assert(DebugStaticFunctions.GetCurSceneRealtimeShadows() == true)
        DebugStaticFunctions.Tag("x")
    )");
    EXPECT_FALSE(dof->active);

    EXPECT_NE(Error("DebugStaticFunctions.GyroActive(true)").find("GyroObject"), std::string::npos);
    auto gyroNode = engine::Node::Create("GyroObject");
    auto gyro = gyroNode->AddComponent<GyroObject>();
    Run("DebugStaticFunctions.GyroActive(true)");
    EXPECT_TRUE(gyro->isOpen());
    engine::Object::DestroyImmediate(gyroNode);

    const auto start = std::chrono::steady_clock::now();
    D::SimulateLagBusyWait(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

TEST_F(VolumeDebugTest, TheBrokenScreenCaptureHoldsOneTextureWhileCapturing) {
    auto cameraNode = engine::Node::Create("MainCamera");
    cameraNode->setTag("MainCamera");
    auto camera = cameraNode->AddComponent<engine::Camera>();
    Run("BrokenScreenEffectFunction.Capture()");
    EXPECT_TRUE(CameraCapture::capturing());
    auto first = CameraCapture::texture();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), camera->pixelWidth());
    EXPECT_EQ(render::Shader::GetGlobalTexture(CameraCapture::kGlobalTexture), first);
    const size_t held = render::RenderPipeline::pool().inUse();
    BrokenScreenEffectFunction::Capture();  // again: the first goes back to the pool, one is taken
    EXPECT_TRUE(CameraCapture::texture());
    EXPECT_EQ(render::RenderPipeline::pool().inUse(), held);
    Run("BrokenScreenEffectFunction.FinishBroken()");
    EXPECT_FALSE(CameraCapture::capturing());
    EXPECT_FALSE(CameraCapture::texture());
    EXPECT_EQ(render::Shader::GetGlobalTexture(CameraCapture::kGlobalTexture), nullptr);
    engine::Object::DestroyImmediate(cameraNode);
}

}  // namespace
}  // namespace stalwyn::test
