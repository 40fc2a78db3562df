// The game's pipeline switches, the UI split blit, film tonemapping and demand counting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/PipelineSwitches.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::PipelineName;
using render::PipelineRenderer;
using render::RenderOpKind;

// Renders small scenes through the installed pipeline and reads the recorded command buffers back,
// next to direct checks of the scale, bloom, shadow, tonemap and demand calculations. A frame test
// builds cameras, calls Step() and then looks at lastFrame(), which holds an entry per rendered
// camera with its command buffer and camera data. Pass names come from the BeginSample operations,
// material state from the SetKeyword and SetGlobal ones. Much of the state is global (renderer
// statics, demand counters, volume stack, screen size, default asset), so SetUp puts it to known
// values before a test body runs.
class PipelineSwitchesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // Console lines are collected here so that tests can compare the exact messages; the log
        // type and the second string are dropped.
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
        // The bloom test writes to renderer statics that outlive it, so without this reset the
        // results would depend on the order of the tests.
        PipelineRenderer::ResetStatics();
        RenderTextureRequireManager::Instance().Reset();
        render::VolumeManager::instance().stack().Reset();
        // The base resolution for the frame tests: at 1080 lines the scale cap is 1.0. The split
        // test picks another size itself.
        engine::Screen::SetResolution(1920, 1080, true);
        // The returned pipeline is kept so that tests can reach its blit pass, either to read its
        // size or to take its material away.
        pipeline_ = InstallGamePipeline();
        asset_ = std::make_shared<render::PipelineAsset>();
        // Tests change switches on asset_ after this point and before Step(), and the frame picks
        // them up because this is the same shared object.
        render::GraphicsSettings::setDefaultRenderPipeline(asset_);
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be gone before the fixture is
        // destroyed.
        engine::Console::Unsubscribe(consoleId_);
        render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
        EngineTest::TearDown();
    }
    // Lists the sample names in the order they were recorded. Nested samples come out flat,
    // because the matching ends are not looked at.
    static std::vector<std::string> Passes(const render::CommandBuffer& cmd) {
        std::vector<std::string> out;
        for (const auto* op : cmd.OfKind(RenderOpKind::BeginSample)) out.push_back(PipelineName(op->name));
        return out;
    }
    // Makes an untagged camera on a node of its own. An overlay camera still needs the "UICamera"
    // tag and a place in a base camera's stack, which the callers add.
    static std::shared_ptr<engine::Camera> MakeCamera(const std::string& name, engine::Camera::RenderType type) {
        auto cam = engine::Node::Create(name)->AddComponent<engine::Camera>();
        cam->renderType = type;
        return cam;
    }

    std::vector<std::string> console;
    engine::Console::SubscriptionId consoleId_ = 0;
    std::shared_ptr<GamePipeline> pipeline_;
    std::shared_ptr<render::PipelineAsset> asset_;
};

TEST_F(PipelineSwitchesTest, RenderScaleCapAndUISizeFollowTheScreen) {
    struct Case {
        int w, h;
        float cap;
        render::Int2 ui;
    };
    // The cap is 1080 divided by the height, so 1440 lines give 0.75 and 720 lines give 1.5. The
    // UI size is the screen scaled by that cap, 2800x1260 becoming 2400x1080, but it is never
    // enlarged in these cases: 1280x720 stays as it is although its cap is above 1.
    for (const Case& c : {Case{1920, 1080, 1.0f, {1920, 1080}}, Case{2560, 1440, 0.75f, {1920, 1080}},
                          Case{2800, 1260, 0.857142866f, {2400, 1080}}, Case{2208, 1242, 0.869565189f, {1920, 1080}},
                          Case{3200, 1440, 0.75f, {2400, 1080}}, Case{1280, 720, 1.5f, {1280, 720}}}) {
        EXPECT_NEAR(GetRealScale(c.w, c.h), c.cap, 1e-5f) << c.w << "x" << c.h;
        EXPECT_EQ(GetFixedUISize(c.w, c.h), c.ui) << c.w << "x" << c.h;
    }
}

TEST_F(PipelineSwitchesTest, BloomMipCountIsBoundedByTheMaxStep) {
    EXPECT_EQ(BloomMipCount(1920, 1080, false, 16), 6);  // log2(960) - 1 = 8.9, capped at 6
    // The static limit wins over the size: the same 1920x1080 input now stops at 3.
    PipelineRenderer::BloomMaxStep = 3;
    EXPECT_EQ(BloomMipCount(1920, 1080, false, 16), 3);
    // Raising the limit lets the size decide: 8.9 is cut down to 8.
    PipelineRenderer::BloomMaxStep = 16;
    EXPECT_EQ(BloomMipCount(1920, 1080, false, 16), 8);
    // With the third argument true the same size gives one step fewer, 7 in place of 8.
    EXPECT_EQ(BloomMipCount(1920, 1080, true, 16), 7);
    // Quarter mode starts from 480 where the earlier calls started from 960: log2(480) - 1 = 7.9,
    // cut down to 7.
    PipelineRenderer::BloomDownscaleMode = render::BloomDownscaleMode::Quarter;
    EXPECT_EQ(BloomMipCount(1920, 1080, false, 16), 7);
    // A quarter of 4 is 1, and log2(1) - 1 is negative, so this holds the lower bound of one mip.
    EXPECT_EQ(BloomMipCount(4, 4, false, 16), 1);
}

TEST_F(PipelineSwitchesTest, SmaaNeedsTheAssetsPermission) {
    using AA = engine::Camera::AntialiasingMode;
    EXPECT_EQ(ResolveAntialiasing(AA::SubpixelMorphological, true), AA::SubpixelMorphological);
    // Without permission the mode falls to None, not to the cheaper FastApproximate; the next line
    // shows that FastApproximate does not depend on the flag.
    EXPECT_EQ(ResolveAntialiasing(AA::SubpixelMorphological, false), AA::None);
    EXPECT_EQ(ResolveAntialiasing(AA::FastApproximate, false), AA::FastApproximate);
}

TEST_F(PipelineSwitchesTest, ShadowProjectionScalesShiftsAndSnapsHalvesToEven) {
    // The matrices are indexed column first, so [3][0] and [3][1] are the x and y translation.
    // Starting from the identity leaves the bare scale and shift to read.
    const Matrix4x4 p = ApplyShadowProjection(Matrix4x4(1.0f), 0.5f, 0.1f, -0.2f);
    EXPECT_FLOAT_EQ(p[0][0], 0.5f);
    EXPECT_FLOAT_EQ(p[3][0], 0.1f);
    EXPECT_FLOAT_EQ(p[3][1], -0.2f);
    // Texel 2/4 = 0.5: a translation of 0.25 is half a texel and rounds to 0 (even), 0.75 to 1.
    Matrix4x4 view(1.0f);
    view[3][0] = 0.25f;
    view[3][1] = 0.75f;
    // The result carries the correction, not the snapped position. For x, 0.25 goes to 0, which
    // leaves -0.25; for y, 0.75 is 1.5 texels, goes to 2 texels or 1.0, and leaves +0.25. Rounding
    // halves away from zero would turn the x value into +0.25.
    const Matrix4x4 snapped = ApplyTexelSnapping(Matrix4x4(1.0f), view, 4);
    EXPECT_FLOAT_EQ(snapped[3][0], -0.25f);
    EXPECT_FLOAT_EQ(snapped[3][1], 0.25f);
}

TEST_F(PipelineSwitchesTest, ASplitStackBlitsToGammaBeforeTheUIAndTheLastUICameraSkipsPost) {
    auto base = MakeCamera("World", engine::Camera::RenderType::Base);
    base->renderPostProcessing = true;
    auto ui = MakeCamera("UI", engine::Camera::RenderType::Overlay);
    // The tag, together with the overlay type and the stack, is what the tests use to set up a UI
    // camera.
    ui->node()->setTag("UICamera");
    // Post-processing is asked for on purpose, so that its absence from the UI camera's passes
    // below comes from the pipeline and not from the camera's setting.
    ui->renderPostProcessing = true;
    base->cameraStack = {ui};
    // At this size the UI target (2400x1080) differs from the screen, and the scale cap is below
    // 1, so both can be told apart from unscaled values.
    engine::Screen::SetResolution(2800, 1260, true);
    Step();
    const auto& frame = render::RenderPipeline::lastFrame();
    ASSERT_EQ(frame.size(), 2u);
    const auto world = Passes(*frame[0].cmd);
    EXPECT_EQ(world.back(), "UI Splat Blit");
    EXPECT_NE(std::find(world.begin(), world.end(), "PostProcessing"), world.end());
    std::vector<std::pair<std::string, bool>> keywords;
    // Other materials set keywords in the same buffer, so the operations are narrowed to the blit
    // pass's own material.
    for (const auto* op : frame[0].cmd->OfKind(RenderOpKind::SetKeyword))
        if (op->material == pipeline_->blitPass().m_BlitMaterial.get()) keywords.emplace_back(PipelineName(op->name), op->flag);
    // The first pair selects linear to sRGB for the draw; the second pair turns both keywords off
    // again, so the shared material carries no conversion into a later use.
    EXPECT_EQ(keywords, (std::vector<std::pair<std::string, bool>>{{"_LINEAR_TO_SRGB_CONVERSION", true},
                                                                   {"_SRGB_TO_LINEAR_CONVERSION", false},
                                                                   {"_LINEAR_TO_SRGB_CONVERSION", false},
                                                                   {"_SRGB_TO_LINEAR_CONVERSION", false}}));
    EXPECT_EQ(pipeline_->blitPass().m_Width, 2400);
    EXPECT_EQ(pipeline_->blitPass().m_Height, 1080);
    // The camera's render scale is held to the cap for this height, about 0.857.
    EXPECT_FLOAT_EQ(frame[0].data.cameraData.renderScale, 1080.0f / 1260.0f);

    const auto uiPasses = Passes(*frame[1].cmd);
    EXPECT_EQ(std::find(uiPasses.begin(), uiPasses.end(), "PostProcessing"), uiPasses.end());
    EXPECT_EQ(uiPasses.back(), "FinalBlit");
    EXPECT_EQ(frame[1].data.cameraData.msaaSamples, 1);
    // Returns the first value set for the flag, or -1 when it was never set, which matches neither
    // of the expected 0 and 1.
    auto inUI = [](const render::CommandBuffer& cmd) {
        for (const auto* op : cmd.OfKind(RenderOpKind::SetGlobalFloat))
            if (PipelineName(op->name) == "_IsInUICamera") return op->value.x;
        return -1.0f;
    };
    EXPECT_EQ(inUI(*frame[0].cmd), 0.0f);
    EXPECT_EQ(inUI(*frame[1].cmd), 1.0f);
    const auto finalKeywords = frame[1].cmd->OfKind(RenderOpKind::SetKeyword);
    ASSERT_FALSE(finalKeywords.empty());
    // The first keyword of the UI camera's buffer turns on the way back to linear, the counterpart
    // of the world camera's blit to gamma.
    EXPECT_EQ(PipelineName(finalKeywords[0]->name), "_SRGB_TO_LINEAR_CONVERSION");
    EXPECT_TRUE(finalKeywords[0]->flag);  // the UI buffer holds gamma colour
}

TEST_F(PipelineSwitchesTest, WithoutSplitRenderingNoBlitRuns) {
    // The scene is the same kind of tagged UI stack as in the split test, so the asset's switch is
    // what removes the blit.
    asset_->m_SplitUIRendering = false;
    auto base = MakeCamera("World", engine::Camera::RenderType::Base);
    auto ui = MakeCamera("UI", engine::Camera::RenderType::Overlay);
    ui->node()->setTag("UICamera");
    base->cameraStack = {ui};
    Step();
    const auto world = Passes(*render::RenderPipeline::lastFrame()[0].cmd);
    EXPECT_EQ(std::find(world.begin(), world.end(), "UI Splat Blit"), world.end());
}

TEST_F(PipelineSwitchesTest, AMissingBlitMaterialLogsAndSkips) {
    // The material is dropped before the first frame, so the pass meets the gap while rendering.
    pipeline_->blitPass().m_BlitMaterial.reset();
    auto base = MakeCamera("World", engine::Camera::RenderType::Base);
    auto ui = MakeCamera("UI", engine::Camera::RenderType::Overlay);
    ui->node()->setTag("UICamera");
    base->cameraStack = {ui};
    Step();
    // The whole list is compared: one message for the one frame, and nothing else logged.
    EXPECT_EQ(console, (std::vector<std::string>{"Missing . BlitPass render pass will not execute. Check for missing "
                                                 "reference in the renderer resources."}));
}

TEST_F(PipelineSwitchesTest, CopiesRunOnlyOnDemandAndNeverForUICameras) {
    // These switches permit the copies but do not start them; the first frame, with no demand
    // registered, has no CopyColor.
    asset_->supportsCameraOpaqueTexture = true;
    asset_->supportsCameraDepthTexture = true;
    asset_->m_HalfDepthCopy = true;
    auto base = MakeCamera("World", engine::Camera::RenderType::Base);
    Step();
    auto passes = Passes(*render::RenderPipeline::lastFrame()[0].cmd);
    EXPECT_EQ(std::find(passes.begin(), passes.end(), "CopyColor"), passes.end());
    auto& demand = RenderTextureRequireManager::Instance();
    // One call can raise several demands, as the flags are bits that combine.
    demand.AddRequire(OpaqueTexture | DepthTexture);
    Step();
    passes = Passes(*render::RenderPipeline::lastFrame()[0].cmd);
    EXPECT_NE(std::find(passes.begin(), passes.end(), "CopyColor"), passes.end());
    EXPECT_NE(std::find(passes.begin(), passes.end(), "CopyDepth"), passes.end());
    const auto gets = render::RenderPipeline::lastFrame()[0].cmd->OfKind(RenderOpKind::GetTemporaryRT);
    // The frame asks for a single temporary target, and its width of 960, half of 1920, shows that
    // it belongs to the depth copy.
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0]->descriptor.width, 960);  // the half-size depth copy
    base->node()->setTag("Untagged");
    auto ui = MakeCamera("UI", engine::Camera::RenderType::Overlay);
    ui->node()->setTag("UICamera");
    base->cameraStack = {ui};
    Step();
    // Entry 1 is the overlay camera. The demand added earlier still stands, so the missing copy is
    // due to the kind of camera.
    passes = Passes(*render::RenderPipeline::lastFrame()[1].cmd);
    EXPECT_EQ(std::find(passes.begin(), passes.end(), "CopyColor"), passes.end());
}

TEST_F(PipelineSwitchesTest, DemandCountersFollowAddsAndTakeBacksAndNeverGoNegative) {
    auto& m = RenderTextureRequireManager::Instance();
    m.AddRequire(OpaqueTexture);
    m.AddRequire(OpaqueTexture);
    m.DecRequire(OpaqueTexture);
    EXPECT_TRUE(m.useOpaqueTexture());
    m.DecRequire(OpaqueTexture);
    // The count is already 0 here and stays there. Had it gone to -1, the next AddRequire would
    // only bring it back to 0 and the texture would not be wanted.
    m.DecRequire(OpaqueTexture);  // unbalanced
    EXPECT_EQ(m.opaqueCount(), 0);
    m.AddRequire(OpaqueTexture);
    EXPECT_TRUE(m.useOpaqueTexture());
    // The real count is 1 at this point, so the false result shows that debug mode replaces it and
    // does not add to it.
    m.IsInOpaqueDebugMode = true;
    EXPECT_FALSE(m.useOpaqueTexture());  // the debug count (0) stands in
    m.DebugOpaqueCount = 1;
    EXPECT_TRUE(m.useOpaqueTexture());
    m.AddRequire(Distortion);
    EXPECT_TRUE(m.useDistortion());
    EXPECT_FALSE(m.useDepthTexture());
}

TEST_F(PipelineSwitchesTest, TheRequirementTableTrimsKeepsTheFirstOfADuplicateAndLogsBlanks) {
    RenderTextureRequiredAsset asset("Requirements");
    // Four cases in one table: a name with spaces around it, an entry with no name at all, a
    // repeat that only shows after trimming, and an entry named by its legacy reference.
    asset.renderTextureRequiredMap = {{"  Fx/Water ", "", OpaqueTexture, true},
                                      {"", "", DepthTexture, false},
                                      {"Fx/Water", "", Distortion, false},
                                      {"", "Legacy/Glass", DepthTexture, false}};
    uint32_t flags = 0;
    EXPECT_TRUE(asset.TryGetRequired("Fx/Water", flags));
    EXPECT_EQ(flags, OpaqueTexture);
    EXPECT_TRUE(asset.IsFxShader("Fx/Water"));
    EXPECT_FALSE(asset.TryGetRequired("fx/water", flags));  // names are case-sensitive
    // The flags still held OpaqueTexture from the earlier lookup, so this shows that a miss clears
    // the output.
    EXPECT_EQ(flags, None);
    EXPECT_TRUE(asset.TryGetRequired("Legacy/Glass", flags));
    // Entries are numbered from 0, and the messages follow the table's order. Several lookups ran,
    // yet each message appears once, so the table is not checked again for every lookup.
    EXPECT_EQ(console, (std::vector<std::string>{
                           "[RenderTextureRequiredAsset] Entry 1 in asset 'Requirements' has empty shaderName and no "
                           "legacy shader reference.",
                           "[RenderTextureRequiredAsset] Duplicate shaderName 'Fx/Water' found in asset "
                           "'Requirements'. The first entry will be kept."}));
}

TEST_F(PipelineSwitchesTest, FilmConstantsOfTheDefaultsMatchTheCurve) {
    Tonemapping t;
    // With true the pixel shader flag is 0, with false it is 1, as the last check shows. The curve
    // constants share vectors with the colour matrix: xyz hold a matrix row and w a constant.
    const auto f = ComputeFilmConstants(t, true);
    EXPECT_EQ(f.filmInPixelShader, 0.0f);
    EXPECT_NEAR(f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.z, 0.951237864f, 1e-6f);  // HiX
    EXPECT_NEAR(f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.x, 0.0270873786f, 1e-7f);  // Cm0 = LoX
    EXPECT_NEAR(f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.y, 0.112864078f, 1e-6f);  // Cd0
    EXPECT_NEAR(f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.w, -0.926318026f, 1e-6f);  // Ch3
    EXPECT_NEAR(f.matrixR_Cd1.w, -0.11625f, 1e-6f);
    EXPECT_NEAR(f.matrixG_Cd3Cm3.w, -0.0054f, 1e-6f);
    EXPECT_NEAR(f.matrixB_Cm2.w, 1.03f, 1e-6f);
    EXPECT_NEAR(f.curve_Ch1_Ch2.x, 0.0256674334f, 1e-6f);
    EXPECT_NEAR(f.curve_Ch1_Ch2.y, -0.0244158346f, 1e-6f);
    // The default mixer, saturation and white point leave the colours alone, so the red row is (1,
    // 0, ...) within rounding.
    EXPECT_NEAR(f.matrixR_Cd1.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.matrixR_Cd1.y, 0.0f, 1e-5f);
    EXPECT_NEAR(f.shadowTint2.x, 0.0f, 1e-6f);
    // 0.2126 is the Rec. 709 weight of red in luminance.
    EXPECT_NEAR(f.shadowLuma.x, 0.2126f * 32.0f, 1e-4f);
    EXPECT_EQ(ComputeFilmConstants(t, false).filmInPixelShader, 1.0f);
}

TEST_F(PipelineSwitchesTest, FilmEdgesStayFinite) {
    Tonemapping flat;
    flat.filmContrast.value = 0.0f;  // the toe is the line itself
    auto f = ComputeFilmConstants(flat, true);
    // A straight line has slope 1 and offset 0, and both come out exactly.
    EXPECT_EQ(f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.y, 1.0f);
    EXPECT_EQ(f.matrixR_Cd1.w, 0.0f);
    Tonemapping toe;
    toe.filmToeAmount.value = 0.0f;
    const auto t = ComputeFilmConstants(toe, true);
    // f still holds the zero-contrast constants here, so this comparison has to stay ahead of the
    // next assignment to f.
    EXPECT_GT(t.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.x, f.curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3.x);
    Tonemapping zero;
    // The green row adds up to 0, as does the blue one below (1 - 1 + 0), so neither can be
    // divided by its sum. Each falls back to its own unit row: y for green, z for blue.
    zero.filmChannelMixerGreen.value = Color{0, 0, 0, 1};
    zero.filmChannelMixerBlue.value = Color{1, -1, 0, 1};  // sums to nothing: its unit row
    zero.filmWhitePoint.value = Color{std::nanf(""), 1, 1, 1};
    zero.filmSaturation.value = std::nanf("");
    f = ComputeFilmConstants(zero, true);
    EXPECT_NEAR(f.matrixG_Cd3Cm3.y, 1.0f, 1e-5f);
    EXPECT_NEAR(f.matrixB_Cm2.z, 1.0f, 1e-5f);
    // NaN spreads through each sum and product it enters, so the matrix rows and both tints are
    // checked component by component.
    for (const Vector4& v : {f.matrixR_Cd1, f.matrixG_Cd3Cm3, f.matrixB_Cm2, f.shadowTint1, f.shadowTint2})
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(v[i]));
}

TEST_F(PipelineSwitchesTest, TheUberMaterialTakesTheCustomTonemapAndOneChromaticKeyword) {
    auto cam = MakeCamera("Main", engine::Camera::RenderType::Base);
    cam->renderPostProcessing = true;
    auto volume = engine::Node::Create("Volume")->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    // The mode parameter stores an int, hence the cast from the enum.
    volume->profile->Add<Tonemapping>()->mode.Override(static_cast<int>(TonemappingMode::Custom));
    volume->profile->Add<ChromaticAberration>()->intensity.Override(0.4f);
    auto offset = volume->profile->Add<Corvane_ChromaticAberration>();
    offset->offsetX.Override(0.5f);  // clamped to 0.03
    Step();
    const auto& cmd = *render::RenderPipeline::lastFrame()[0].cmd;
    std::vector<std::pair<std::string, bool>> keywords;
    // The filter keeps both chromatic keywords and the tonemap one, so the list below also fixes
    // their order and shows that just one chromatic variant is on.
    for (const auto* op : cmd.OfKind(RenderOpKind::SetKeyword))
        if (PipelineName(op->name).find("CHROMATIC") != std::string::npos || PipelineName(op->name) == "_TONEMAP_CUSTOM")
            keywords.emplace_back(PipelineName(op->name), op->flag);
    EXPECT_EQ(keywords, (std::vector<std::pair<std::string, bool>>{{"_TONEMAP_CUSTOM", true},
                                                                   {"_CORVANE_CHROMATIC_ABERRATION", true},
                                                                   {"_CHROMATIC_ABERRATION", false}}));
    bool chroma = false, film = false;
    for (const auto& op : cmd.ops()) {
        // 0.4 * 0.05 is computed in float as written here, which is why an exact comparison holds.
        // The value is sent even though the plain chromatic keyword is off.
        if (op.kind == RenderOpKind::SetGlobalFloat && PipelineName(op.name) == "_Chroma_Params") chroma = op.value.x == 0.4f * 0.05f;
        if (op.kind == RenderOpKind::SetGlobalVector && PipelineName(op.name) == "_Corvane_Chroma_Params") {
            EXPECT_FLOAT_EQ(op.value.x, 0.03f);
        }
        if (op.kind == RenderOpKind::SetGlobalVector && PipelineName(op.name) == "ColorCurve_Ch1_Ch2") film = true;
    }
    EXPECT_TRUE(chroma);
    EXPECT_TRUE(film);
}

}  // namespace
}  // namespace stalwyn::test
