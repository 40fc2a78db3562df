// The rendering LOD switchboard: the anti-aliasing table, the remembered switches and their
// events, the UI-camera modes, the transparent pass and the copy passes.
#include <gtest/gtest.h>

#include "platform/render/RenderingLodState.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "rendering/quality/QualityTestSupport.h"
#include "rendering/quality/RenderingLodSettings.h"
#include "ui/UIManager.h"

namespace stalwyn::test {
namespace {

using rendering::RenderingLodSettings;
using Mode = engine::Camera::AntialiasingMode;

class RenderingLodSettingsTest : public QualityTest {
protected:
    // The settings are static and outlive a test, so without Reset a test would start with the
    // switches left by the one before. The asset is read after the base SetUp has installed it.
    void SetUp() override {
        QualityTest::SetUp();
        RenderingLodSettings::Reset();
        asset = render::GraphicsSettings::defaultRenderPipeline();
        ASSERT_TRUE(asset);
    }
    std::shared_ptr<render::PipelineAsset> asset;
};

TEST_F(RenderingLodSettingsTest, AntiAliasingFollowsItsTableAndOnlyRealSampleCountsReachTheAsset) {
    auto camera = MakeMainCamera();
    struct Row {
        int type;
        bool smaa;
        int msaa;
        Mode mode;
        const char* warning;  // null: none
    };
    // Types 2, 4 and 8 are written as sample counts, while 0, 11 and 12 write a count of 0 and
    // choose the camera mode instead. From 13 down, each type is refused: it logs one warning and
    // leaves all three values as the loop set them, hence true, 7 and FastApproximate in those
    // rows.
    const Row rows[] = {
        {0, false, 0, Mode::None, nullptr},
        {11, true, 0, Mode::SubpixelMorphological, nullptr},
        {12, false, 0, Mode::FastApproximate, nullptr},
        {2, false, 2, Mode::None, nullptr},
        {4, false, 4, Mode::None, nullptr},
        {8, false, 8, Mode::None, nullptr},
        {13, true, 7, Mode::FastApproximate, "W RenderingLodSettings: Unsupported anti-aliasing type : TAA"},
        {1, true, 7, Mode::FastApproximate, "W RenderingLodSettings: Unknown anti-aliasing type : 1"},
        {6, true, 7, Mode::FastApproximate, "W RenderingLodSettings: Unknown anti-aliasing type : 6"},
        {18, true, 7, Mode::FastApproximate, "W RenderingLodSettings: Unknown anti-aliasing type : 18"},
        {-1, true, 7, Mode::FastApproximate, "W RenderingLodSettings: Unknown anti-aliasing type : -1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        // The three values are set again for each row, so that no row can pass or fail because of
        // what the row before it wrote. 7 is not a count the table can produce.
        asset->m_UseSMAA = true;
        asset->msaaSampleCount = 7;  // marks "unchanged"
        camera->antialiasing = Mode::FastApproximate;
        // With the lines cleared, the comparison below also proves that a refused type logs
        // exactly one line and an accepted type none.
        log->lines.clear();
        RenderingLodSettings::SetAntiAliasing(row.type);
        EXPECT_EQ(asset->m_UseSMAA, row.smaa);
        EXPECT_EQ(asset->msaaSampleCount, row.msaa);
        EXPECT_EQ(camera->antialiasing, row.mode);
        if (row.warning) { EXPECT_EQ(log->lines, std::vector<std::string>{row.warning}); }
        else EXPECT_TRUE(log->lines.empty());
    }
    EXPECT_EQ(RenderingLodSettings::aaType(), rendering::CustomAntiAliasingType::None);
}

TEST_F(RenderingLodSettingsTest, TheEffectLodLevelRaisesAndLogsOnlyWhenItChanges) {
    std::vector<int> seen;
    auto id = RenderingLodSettings::AddEffectLodLevelChanged([&](int level) { seen.push_back(level); });
    // The level after Reset is 1, so setting 1 next is no change and must neither call the handler
    // nor log.
    EXPECT_EQ(RenderingLodSettings::EffectLodLevel(), 1);
    RenderingLodSettings::SetEffectLodLevel(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(log->lines.empty());
    RenderingLodSettings::SetEffectLodLevel(3);
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(log->lines, std::vector<std::string>{"I RenderingLodSettings: effect lod level set to : 3"});
    EXPECT_EQ(render::RenderingLodState::effectLodLevel(), 3);  // what effect components read
    RenderingLodSettings::RemoveEffectLodLevelChanged(id);
    // The level does change here, from 3 to 2, so the list staying at one entry shows that the
    // removed handler is no longer called.
    RenderingLodSettings::SetEffectLodLevel(2);
    EXPECT_EQ(seen, std::vector<int>{3});
}

TEST_F(RenderingLodSettingsTest, StoredSwitchesOnlyActWhenTheyChange) {
    auto camera = MakeMainCamera();
    camera->renderPostProcessing = true;
    RenderingLodSettings::UsePostProcessing(true);  // the stored value: the camera is not touched
    // The camera is changed behind the settings' back. The stored value is still true, so another
    // call with true is no change and leaves the camera at false. The switch has to go to false
    // and back to true before the camera is written again.
    camera->renderPostProcessing = false;
    RenderingLodSettings::UsePostProcessing(true);
    EXPECT_FALSE(camera->renderPostProcessing);
    RenderingLodSettings::UsePostProcessing(false);
    EXPECT_FALSE(RenderingLodSettings::EnablePostPorcessing());
    RenderingLodSettings::UsePostProcessing(true);
    EXPECT_TRUE(camera->renderPostProcessing);

    std::vector<bool> reflections;
    // The switch starts as true. Of the three calls only the second changes it, so the handler
    // runs once, with false.
    RenderingLodSettings::AddPlannarReflectionEnableStateanged([&](bool on) { reflections.push_back(on); });
    RenderingLodSettings::setEnablePlannarReflection(true);
    RenderingLodSettings::setEnablePlannarReflection(false);
    RenderingLodSettings::setEnablePlannarReflection(false);
    EXPECT_EQ(reflections, std::vector<bool>{false});

    log->lines.clear();
    // Unlike the switches above, this one logs on every call, even when the value stays the same.
    RenderingLodSettings::setEnableDynamicBone(true);
    RenderingLodSettings::setEnableDynamicBone(true);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"I RenderingLodSettings: dynamicbone enabled: True",
                                                    "I RenderingLodSettings: dynamicbone enabled: True"}));
}

TEST_F(RenderingLodSettingsTest, GlobalSwitchesWriteTheShaderStateAndTheFirstUseReadsTheKeywords) {
    // The keywords are enabled before Reset, because Reset makes the settings forget what they
    // know and the next getter reads the keywords afresh. Both getters are true while their
    // keyword is on, the rim light too, in spite of how its keyword is named.
    render::Shader::EnableKeyword("_CLOSESPECULAR_ON");
    render::Shader::EnableKeyword("_CLOSERIMLIGHT_ON");
    RenderingLodSettings::Reset();
    EXPECT_TRUE(RenderingLodSettings::EnableCloseSpecular());
    EXPECT_TRUE(RenderingLodSettings::EnableRimLight());
    RenderingLodSettings::setEnableCloseSpecular(false);
    EXPECT_FALSE(render::Shader::IsKeywordEnabled("_CLOSESPECULAR_ON"));
    // Switching the rim light off is visible in a global float, whereas the close specular switch
    // above turns its keyword off.
    RenderingLodSettings::setEnableRimLight(false);
    EXPECT_EQ(render::Shader::GetGlobalFloat("_RimLight"), 0.0f);
    RenderingLodSettings::setCloseEmissive(true);
    EXPECT_EQ(render::Shader::GetGlobalFloat("_CloseEmissive"), 1.0f);
    // Reduced textures are expressed as a mipmap limit of 1, full ones as 0, so the argument and
    // the limit run in opposite directions.
    RenderingLodSettings::UseFullTextureResolution(false);
    EXPECT_EQ(render::QualitySettings::globalTextureMipmapLimit, 1);
    RenderingLodSettings::UseFullTextureResolution(true);
    EXPECT_EQ(render::QualitySettings::globalTextureMipmapLimit, 0);
    RenderingLodSettings::SetShaderLOD(300);
    EXPECT_EQ(render::Shader::globalMaximumLOD, 300);
    RenderingLodSettings::SetRenderScale(0.75f);
    EXPECT_FLOAT_EQ(asset->renderScale, 0.75f);
    RenderingLodSettings::SetRenderScale(1e9f);  // a script value cannot size every target by it
    // 0.75 is written unchanged, while 1e9 is cut down to the upper bound of 2.
    EXPECT_FLOAT_EQ(asset->renderScale, 2.0f);
}

TEST_F(RenderingLodSettingsTest, UICameraModesStackTheUICameraOnceOrReferToItOnly) {
    auto camera = MakeMainCamera();
    auto uiNode = engine::Node::Create("UICamera");
    nodes.push_back(uiNode);
    auto ui = uiNode->AddComponent<engine::Camera>();
    // The manager has to know the UI camera before a mode is set. The ASSERT stops the test here
    // if it does not, since the checks below compare against this camera.
    UIManager::Init(uiNode);
    ASSERT_EQ(UIManager::GetWidgetUICamera(), ui);

    RenderingLodSettings::SetUICameraMode(1);
    // Setting the same mode twice must not add the camera twice, so the stack still has one entry.
    RenderingLodSettings::SetUICameraMode(1);
    ASSERT_EQ(camera->cameraStack.size(), 1u);
    // The stack holds weak references, so it does not keep the camera alive; the node in the nodes
    // list does.
    EXPECT_EQ(camera->cameraStack[0].lock(), ui);
    // Mode 2 takes the camera off the stack and keeps it in m_UICamera only. Going back to mode 1
    // at the end clears that reference, so the camera is never held in both ways after a switch.
    RenderingLodSettings::SetUICameraMode(2);
    EXPECT_TRUE(camera->cameraStack.empty());
    EXPECT_EQ(camera->m_UICamera.lock(), ui);
    // Clearing the console makes the count below cover the mode 0 call alone. That call prints one
    // message and leaves nothing on the stack.
    console.clear();
    RenderingLodSettings::SetUICameraMode(0);
    EXPECT_EQ(console.size(), 1u);
    EXPECT_TRUE(camera->cameraStack.empty());
    RenderingLodSettings::SetUICameraMode(1);
    EXPECT_EQ(camera->cameraStack.size(), 1u);
    EXPECT_TRUE(camera->m_UICamera.expired());
}

TEST_F(RenderingLodSettingsTest, TheTransparentPassKeepsTheFirstSavedMask) {
    auto renderer = asset->renderers.front();
    // The renderer was created without a name in the base SetUp, so this checks the default name
    // as well. The checks below rely on it being the renderer that the settings act on.
    ASSERT_EQ(renderer->name(), "ForwardRenderer");
    renderer->transparentLayerMask = 0x30;
    RenderingLodSettings::setWillRenderTransparent(false);
    // The second call finds the pass already off. If it saved the mask again, it would store the
    // switched-off mask over 0x30, and the original could not be put back.
    RenderingLodSettings::setWillRenderTransparent(false);
    EXPECT_FALSE(RenderingLodSettings::WillRenderTransparent());
    EXPECT_EQ(RenderingLodSettings::oldTransparentLayerMask(), 0x30);
    RenderingLodSettings::setWillRenderTransparent(true);
    EXPECT_EQ(renderer->transparentLayerMask, 0x30);
    // Switching on twice is harmless to the mask too: it stays at the restored 0x30.
    RenderingLodSettings::setWillRenderTransparent(true);
    EXPECT_EQ(renderer->transparentLayerMask, 0x30);
}

TEST_F(RenderingLodSettingsTest, CopyPassesSwitchTheDebugModesAndTheAssetAndPutTheAssetBack) {
    auto camera = MakeMainCamera();
    auto& manager = rendering::RenderTextureRequireManager::Instance();
    // Switching a pass on again brings back the asset's own value, which may be false, so the
    // checks compare with these copies and not with true.
    const bool depthInAsset = asset->supportsCameraDepthTexture;
    const bool colorInAsset = asset->supportsCameraOpaqueTexture;
    // A count other than 0 makes it visible that entering the debug mode resets the counter.
    manager.DebugDepthCount = 3;
    RenderingLodSettings::setIsEnableCopyDepthPass(false);
    EXPECT_TRUE(manager.IsInDepthDebugMode);
    EXPECT_EQ(manager.DebugDepthCount, 0);
    EXPECT_FALSE(asset->supportsCameraDepthTexture);
    EXPECT_FALSE(RenderingLodSettings::IsEnableCopyDepthPass());
    RenderingLodSettings::setIsEnableCopyDepthPass(true);
    EXPECT_FALSE(manager.IsInDepthDebugMode);
    EXPECT_EQ(asset->supportsCameraDepthTexture, depthInAsset);

    RenderingLodSettings::setIsEnableCopyColorPass(false);
    EXPECT_TRUE(manager.IsInOpaqueDebugMode);
    EXPECT_FALSE(asset->supportsCameraOpaqueTexture);
    EXPECT_EQ(camera->requiresDepthOption, engine::Camera::CameraOverrideOption::Off);
    RenderingLodSettings::setIsEnableCopyColorPass(true);
    EXPECT_EQ(asset->supportsCameraOpaqueTexture, colorInAsset);
    EXPECT_EQ(camera->requiresDepthOption, engine::Camera::CameraOverrideOption::Off);  // not restored
}

TEST_F(RenderingLodSettingsTest, WithoutAMainCameraTheCameraSwitchesAreKeptForLater) {
    // No main camera is made in this test, so each call has to cope with finding none. The switch
    // value is still stored, and the anti-aliasing type still reaches the asset, which does not
    // depend on a camera.
    RenderingLodSettings::UsePostProcessing(false);
    EXPECT_FALSE(RenderingLodSettings::EnablePostPorcessing());
    RenderingLodSettings::SetUICameraMode(1);
    RenderingLodSettings::setIsEnableCopyColorPass(false);
    RenderingLodSettings::SetAntiAliasing(11);
    EXPECT_TRUE(asset->m_UseSMAA);
}

}  // namespace
}  // namespace stalwyn::test
