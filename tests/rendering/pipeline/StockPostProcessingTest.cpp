// The stock steps around the game's post-processing as the frame records them: the colour-grading
// lookup table (or the film curve in its place), the bloom pyramid with its capped depth, and the
// final post pass ahead of the screen or of the UI split blit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Bloom.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/FilmTonemapping.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/pipeline/RenderTextureRequire.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::PipelineName;
using render::PipelineRenderer;
using render::RenderOp;
using render::RenderOpKind;

// Each test steps one whole frame through the installed game pipeline and then reads the command
// buffer that was recorded for a camera, so the checks are about the order and content of render
// ops and not about pixels. SetUp builds the state that the tests vary: asset_ holds the pipeline
// settings, camera_ the per-camera switches and profile_ the volume overrides. A test changes
// these, calls Frame, and searches the result with Passes, Keyword and Named.
class StockPostProcessingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // These are process-wide, so they are cleared before the pipeline is installed. Otherwise
        // state from the previous test would reach this test's first frame.
        PipelineRenderer::ResetStatics();
        RenderTextureRequireManager::Instance().Reset();
        render::VolumeManager::instance().stack().Reset();
        // The bloom sizes expected below derive from this resolution: half of 1920 by 1080 is 960
        // by 540, and a quarter is 480 by 270.
        engine::Screen::SetResolution(1920, 1080, true);
        InstallGamePipeline();
        asset_ = std::make_shared<render::PipelineAsset>();
        render::GraphicsSettings::setDefaultRenderPipeline(asset_);
        camera_ = engine::Node::Create("World")->AddComponent<engine::Camera>();
        camera_->renderPostProcessing = true;
        auto volume = engine::Node::Create("Volume")->AddComponent<render::Volume>();
        // The volume and the fixture share one profile, so an override that a test adds later is
        // seen by the next frame without touching the volume again.
        volume->profile = profile_;
    }
    void TearDown() override {
        // The default pipeline is a global setting. It is cleared so that this test's asset does
        // not stay in force after the fixture is gone.
        render::GraphicsSettings::setDefaultRenderPipeline(nullptr);
        EngineTest::TearDown();
    }
    // Runs one frame and returns the buffer of the camera at that index, in render order; at()
    // throws if the frame has fewer cameras. The result is a reference into the last frame's
    // record, so each test finishes with one buffer before asking for the next.
    const render::CommandBuffer& Frame(size_t camera = 0) {
        Step();
        return *render::RenderPipeline::lastFrame().at(camera).cmd;
    }
    static std::vector<std::string> Passes(const render::CommandBuffer& cmd) {
        std::vector<std::string> out;
        // Counts the samples that are open. The increment sits behind the kind check, so only
        // BeginSample raises it, and a name is listed only when nothing was open before it. Begin
        // A, begin B, end, end, begin C gives A and C.
        int depth = 0;
        for (const auto& op : cmd.ops()) {
            if (op.kind == RenderOpKind::BeginSample && depth++ == 0) out.push_back(PipelineName(op.name));
            if (op.kind == RenderOpKind::EndSample) --depth;
        }
        return out;
    }
    static bool Has(const std::vector<std::string>& passes, const std::string& name) {
        return std::find(passes.begin(), passes.end(), name) != passes.end();
    }
    /// The last keyword switch of that name, or null.
    static const RenderOp* Keyword(const render::CommandBuffer& cmd, const std::string& name) {
        // Null and a false flag are different answers. Null means that the frame never touched the
        // keyword, while a false flag means that it was switched off, and the tests check for
        // both.
        const RenderOp* last = nullptr;
        for (const auto* op : cmd.OfKind(RenderOpKind::SetKeyword))
            if (PipelineName(op->name) == name) last = op;
        return last;
    }
    // A match on either the op's own name or its target's id counts, so one helper serves samples,
    // global textures, temporary textures and blits. An op that matches both ways is still listed
    // once, which keeps the size checks exact.
    static std::vector<const RenderOp*> Named(const render::CommandBuffer& cmd, RenderOpKind kind, const std::string& name) {
        std::vector<const RenderOp*> out;
        for (const auto* op : cmd.OfKind(kind))
            if (PipelineName(op->name) == name || PipelineName(op->target.id) == name) out.push_back(op);
        return out;
    }

    std::shared_ptr<render::PipelineAsset> asset_;
    std::shared_ptr<engine::Camera> camera_;
    std::shared_ptr<render::VolumeProfile> profile_ = std::make_shared<render::VolumeProfile>();
};

/// Every sample opened in the buffer, nested ones too, in order.
std::vector<std::string> Samples(const render::CommandBuffer& cmd) {
    std::vector<std::string> out;
    for (const auto* op : cmd.OfKind(RenderOpKind::BeginSample)) out.push_back(PipelineName(op->name));
    return out;
}
// Gives -1 for a missing name. That is lower than any real index, so a caller must prove that the
// earlier name is present before it compares positions.
long IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<long>(it - names.begin());
}

TEST_F(StockPostProcessingTest, TheNaNStopAndSMAAOpenTheChainWhileTheyAreAskedFor) {
    using AA = engine::Camera::AntialiasingMode;
    camera_->antialiasing = AA::SubpixelMorphological;
    camera_->antialiasingQuality = engine::Camera::AntialiasingQuality::Medium;
    camera_->stopNaN = true;
    asset_->m_UseSMAA = true;
    const auto& cmd = Frame();
    const auto samples = Samples(cmd);
    const long nan = IndexOf(samples, "StopNaNs"), smaa = IndexOf(samples, "SMAA"), uber = IndexOf(samples, "UberPost");
    // This check anchors the next two. Once the NaN stop is known to be at 0 or later, a larger
    // SMAA index and a still larger uber index prove that all three samples exist as well as their
    // order.
    ASSERT_GE(nan, 0);
    ASSERT_GT(smaa, nan);
    EXPECT_GT(uber, smaa);
    EXPECT_TRUE(Keyword(cmd, "_SMAA_PRESET_MEDIUM")->flag);
    EXPECT_FALSE(Keyword(cmd, "_SMAA_PRESET_LOW")->flag);
    EXPECT_FALSE(Keyword(cmd, "_SMAA_PRESET_HIGH")->flag);
    // Edges, then blend weights, then the blend into the chain's other buffer.
    std::vector<std::string> smaaBlits;
    // The material's name separates the SMAA blits from the others in the frame. A blit may carry
    // no material, so the pointer is tested first. Each match is stored as target, colon, shader
    // pass, for example "_EdgeTexture:0".
    for (const auto* op : cmd.OfKind(RenderOpKind::Blit))
        if (op->material && op->material->name() == "Hidden/Universal Render Pipeline/SubpixelMorphologicalAntialiasing")
            smaaBlits.push_back(PipelineName(op->target.id) + ":" + std::to_string(op->pass));
    ASSERT_EQ(smaaBlits.size(), 3u);
    EXPECT_EQ(smaaBlits[0], "_EdgeTexture:0");
    EXPECT_EQ(smaaBlits[1], "_BlendTexture:1");
    // Only the pass number is pinned here. The substring from the colon drops the target's name,
    // so the test does not depend on which of the chain's buffers receives the result.
    EXPECT_EQ(smaaBlits[2].substr(smaaBlits[2].find(':')), ":2");
    EXPECT_EQ(Named(cmd, RenderOpKind::ReleaseTemporaryRT, "_EdgeTexture").size(), 1u);

    // The asset forbids SMAA: the camera renders without anti-aliasing; the NaN stop is the
    // camera's own switch.
    asset_->m_UseSMAA = false;
    camera_->stopNaN = false;
    const auto off = Samples(Frame());
    EXPECT_EQ(IndexOf(off, "SMAA"), -1);
    EXPECT_EQ(IndexOf(off, "StopNaNs"), -1);
    EXPECT_GE(IndexOf(off, "UberPost"), 0);
}

TEST_F(StockPostProcessingTest, ThePostProcessingCameraBuildsTheLookupTableBeforeItsObjectsAndTheUberReadsIt) {
    const auto& cmd = Frame();
    const auto passes = Passes(cmd);
    // A missing table pass would give end(), which is not less than any position in the list, so
    // this comparison also fails if the pass never ran.
    const auto lutPass = std::find(passes.begin(), passes.end(), "ColorGradingLut");
    EXPECT_LT(lutPass, std::find(passes.begin(), passes.end(), "DrawOpaqueObjects"));
    const auto lut = Named(cmd, RenderOpKind::GetTemporaryRT, "_InternalGradingLut");
    ASSERT_EQ(lut.size(), 1u);
    // The table is laid out as a strip whose width is the size squared and whose height is the
    // size. The asset's starting size of 32 gives 1024 by 32.
    EXPECT_EQ(lut[0]->descriptor.width, 32 * 32);
    EXPECT_EQ(lut[0]->descriptor.height, 32);
    // The table is built ahead of the scene's objects, so the first mesh draw in the buffer is the
    // builder's, and its material shows which of the two builders was chosen.
    const auto builds = cmd.OfKind(RenderOpKind::DrawMesh);
    ASSERT_FALSE(builds.empty());
    EXPECT_EQ(builds[0]->material->name(), "Hidden/Universal Render Pipeline/LutBuilderLdr");
    const auto bound = Named(cmd, RenderOpKind::SetGlobalTexture, "_InternalLut");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(PipelineName(bound[0]->source.id), "_InternalGradingLut");
    // The low-range frame must switch the keyword off explicitly, so a null result is a failure
    // here and not another way of saying off.
    ASSERT_NE(Keyword(cmd, "_HDR_GRADING"), nullptr);
    EXPECT_FALSE(Keyword(cmd, "_HDR_GRADING")->flag);
    EXPECT_EQ(render::RenderPipeline::pool().inUse(), 0u);  // the table goes back with the camera

    // A high-range table of the largest size, with the tonemapping inside it.
    asset_->colorGradingMode = render::ColorGradingMode::HighDynamicRange;
    // Larger than the pipeline accepts. The width of 65 * 65 = 4225 expected below shows that the
    // size is held to 65.
    asset_->colorGradingLutSize = 100;
    profile_->Add<Tonemapping>()->mode.Override(static_cast<int>(TonemappingMode::ACES));
    const auto& hdr = Frame();
    EXPECT_EQ(Named(hdr, RenderOpKind::GetTemporaryRT, "_InternalGradingLut")[0]->descriptor.width, 65 * 65);
    EXPECT_EQ(hdr.OfKind(RenderOpKind::DrawMesh)[0]->material->name(), "Hidden/Universal Render Pipeline/LutBuilderHdr");
    EXPECT_TRUE(Keyword(hdr, "_HDR_GRADING")->flag);
    EXPECT_EQ(Keyword(hdr, "_TONEMAP_ACES"), nullptr);

    // The ACES override stays in the profile and only the grading mode changes back. The
    // high-range table already contained the tonemapping, so the uber needed no keyword; the
    // low-range table does not, so the keyword has to appear now.
    asset_->colorGradingMode = render::ColorGradingMode::LowDynamicRange;
    const auto& ldr = Frame();
    ASSERT_NE(Keyword(ldr, "_TONEMAP_ACES"), nullptr);
    EXPECT_TRUE(Keyword(ldr, "_TONEMAP_ACES")->flag);
    EXPECT_FALSE(Keyword(ldr, "_TONEMAP_NEUTRAL")->flag);

    camera_->renderPostProcessing = false;
    EXPECT_FALSE(Has(Passes(Frame()), "ColorGradingLut"));
}

TEST_F(StockPostProcessingTest, TheFilmCurveReplacesTheLookupTable) {
    profile_->Add<Tonemapping>()->mode.Override(static_cast<int>(TonemappingMode::Custom));
    const auto& cmd = Frame();
    EXPECT_FALSE(Has(Passes(cmd), "ColorGradingLut"));
    EXPECT_TRUE(Named(cmd, RenderOpKind::GetTemporaryRT, "_InternalGradingLut").empty());
    EXPECT_TRUE(Named(cmd, RenderOpKind::SetGlobalTexture, "_InternalLut").empty());
    // The constants go out at the camera's setup, ahead of its first pass.
    ASSERT_FALSE(cmd.ops().empty());
    EXPECT_EQ(cmd.ops().front().kind, RenderOpKind::SetGlobalFloat);
    EXPECT_EQ(PipelineName(cmd.ops().front().name), "FilmInPixelShader");
    EXPECT_TRUE(Keyword(cmd, "_TONEMAP_CUSTOM")->flag);
    // Null and not merely off: with no table to read, the frame leaves both of these keywords
    // untouched.
    EXPECT_EQ(Keyword(cmd, "_HDR_GRADING"), nullptr);
    EXPECT_EQ(Keyword(cmd, "_TONEMAP_ACES"), nullptr);
}

TEST_F(StockPostProcessingTest, BloomBuildsItsCappedPyramidAndLeavesTheTopLevelForTheUber) {
    auto bloom = profile_->Add<render::Bloom>();
    bloom->intensity.Override(1.0f);
    struct Case {
        int maxStep;
        render::BloomDownscaleMode mode;
        int levels, firstWidth, firstHeight, lastWidth, lastHeight;
    };
    // Each level halves the one above and rounds down. From 960 by 540 that runs 480 by 270, 240
    // by 135, 120 by 67, 60 by 33 and 30 by 16, so six levels end at 30 by 16 and a cap of three
    // stops at 240 by 135. Quarter mode starts one halving later and ends at 15 by 8.
    for (const Case& c : {Case{6, render::BloomDownscaleMode::Half, 6, 960, 540, 30, 16},
                          Case{3, render::BloomDownscaleMode::Half, 3, 960, 540, 240, 135},
                          Case{6, render::BloomDownscaleMode::Quarter, 6, 480, 270, 15, 8}}) {
        SCOPED_TRACE(c.maxStep);
        asset_->m_BloomMaxStep = c.maxStep;
        asset_->m_bloomDownScaleMode = c.mode;
        const auto& cmd = Frame();
        std::vector<const RenderOp*> down;
        // The search goes well past the largest expected count of 6, so a level created beyond the
        // cap would be counted and fail the size check.
        for (int i = 0; i < 16; ++i) {
            auto got = Named(cmd, RenderOpKind::GetTemporaryRT, "_BloomMipDown" + std::to_string(i));
            if (!got.empty()) down.push_back(got[0]);
        }
        ASSERT_EQ(static_cast<int>(down.size()), c.levels);
        EXPECT_EQ(down.front()->descriptor.width, c.firstWidth);
        EXPECT_EQ(down.front()->descriptor.height, c.firstHeight);
        EXPECT_EQ(down.back()->descriptor.width, c.lastWidth);
        EXPECT_EQ(down.back()->descriptor.height, c.lastHeight);
        // Prefilter, two blurs per lower level, one upsample per level above the last.
        size_t bloomBlits = 0;
        for (const auto* op : cmd.OfKind(RenderOpKind::Blit))
            bloomBlits += op->material && op->material->name() == "Hidden/Universal Render Pipeline/Bloom" ? 1 : 0;
        // Six levels give 1 + 10 + 5 = 16 blits, and three levels give 1 + 4 + 2 = 7.
        EXPECT_EQ(bloomBlits, static_cast<size_t>(1 + 2 * (c.levels - 1) + (c.levels - 1)));
        // Every level but the top up level is handed back at once.
        EXPECT_EQ(cmd.OfKind(RenderOpKind::ReleaseTemporaryRT).size(), static_cast<size_t>(2 * c.levels - 1));
        const auto result = Named(cmd, RenderOpKind::SetGlobalTexture, "_Bloom_Texture");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(PipelineName(result[0]->source.id), "_BloomMipUp0");
        EXPECT_TRUE(Keyword(cmd, "_BLOOM_LQ")->flag);
        // The top up level has no release op in the buffer, so an empty pool shows that it was
        // handed back when the camera finished.
        EXPECT_EQ(render::RenderPipeline::pool().inUse(), 0u);
    }

    // Bloom comes after the effects and before the uber composite, inside post-processing.
    const auto& cmd = Frame();
    std::vector<std::string> inner;
    int depth = 0;
    for (const auto& op : cmd.ops()) {
        // Collects the samples at the second level, the direct children of the passes that Passes
        // would list. The post-increment compares the depth before this sample was opened.
        if (op.kind == RenderOpKind::BeginSample && depth++ == 1) inner.push_back(PipelineName(op.name));
        if (op.kind == RenderOpKind::EndSample) --depth;
    }
    const auto at = std::find(inner.begin(), inner.end(), "Bloom");
    ASSERT_NE(at, inner.end());
    ASSERT_NE(at + 1, inner.end());
    EXPECT_EQ(*(at + 1), "UberPost");

    bloom->intensity.Override(0.0f);
    const auto& off = Frame();
    EXPECT_TRUE(Named(off, RenderOpKind::BeginSample, "Bloom").empty());
}

TEST_F(StockPostProcessingTest, TheFinalPostPassTakesTheFinalBlitsPlaceForFxaaAndPointUpscaling) {
    struct Case {
        engine::Camera::AntialiasingMode aa;
        float renderScale;
        render::UpscalingFilter filter;
        bool finalPost;
        const char* keyword;
    };
    using AA = engine::Camera::AntialiasingMode;
    using F = render::UpscalingFilter;
    // With Auto, a scale of 0.5 takes point sampling because 1 / 0.5 is a whole 2, while 0.75
    // gives 1.33 and keeps the stock blit. Asking for Linear keeps the stock blit even at 0.5, and
    // FSR needs the final post pass at 0.75.
    for (const Case& c : {Case{AA::None, 1.0f, F::Auto, false, nullptr}, Case{AA::FastApproximate, 1.0f, F::Auto, true, "_FXAA"},
                          Case{AA::None, 0.5f, F::Auto, true, "_POINT_SAMPLING"}, Case{AA::None, 0.5f, F::Linear, false, nullptr},
                          Case{AA::None, 0.75f, F::Auto, false, nullptr}, Case{AA::None, 0.75f, F::FSR, true, "_FSR"}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.aa)) + " " + std::to_string(c.renderScale));
        camera_->antialiasing = c.aa;
        asset_->renderScale = c.renderScale;
        asset_->upscalingFilter = c.filter;
        const auto& cmd = Frame();
        const auto passes = Passes(cmd);
        EXPECT_EQ(Has(passes, "FinalPostProcessing"), c.finalPost);
        EXPECT_EQ(Has(passes, "FinalBlit"), !c.finalPost);
        // The rows without a keyword expect the stock blit, so the checks on the final post
        // material do not apply to them.
        if (!c.keyword) continue;
        ASSERT_NE(Keyword(cmd, c.keyword), nullptr);
        EXPECT_TRUE(Keyword(cmd, c.keyword)->flag);
        const auto& blits = cmd.OfKind(RenderOpKind::Blit);
        // Being the last blit of the frame and aimed at the camera target, the final post pass is
        // what fills the screen, with no further copy after it.
        EXPECT_EQ(blits.back()->target, render::RenderTargetId::CameraTarget());
        EXPECT_EQ(blits.back()->material->name(), "Hidden/Universal Render Pipeline/FinalPost");
    }
    // Without post-processing the stock final blit stays.
    camera_->renderPostProcessing = false;
    camera_->antialiasing = AA::FastApproximate;
    // The loop's last row left the scale at 0.75 with FSR, and FXAA is asked for as well. Either
    // would call for the final post pass, so only the missing post-processing keeps it out.
    EXPECT_TRUE(Has(Passes(Frame()), "FinalBlit"));
}

TEST_F(StockPostProcessingTest, ASplitCameraRunsTheFinalPostPassIntoTheUIBlit) {
    camera_->antialiasing = engine::Camera::AntialiasingMode::FastApproximate;
    auto ui = engine::Node::Create("UI")->AddComponent<engine::Camera>();
    ui->renderType = engine::Camera::RenderType::Overlay;
    ui->node()->setTag("UICamera");
    // The UI camera asks for post-processing and FXAA too, so their absence from its buffer below
    // comes from the split and not from its own settings.
    ui->renderPostProcessing = true;
    ui->antialiasing = engine::Camera::AntialiasingMode::FastApproximate;
    camera_->cameraStack = {ui};
    Step();
    const auto& frame = render::RenderPipeline::lastFrame();
    ASSERT_EQ(frame.size(), 2u);
    const auto world = Passes(*frame[0].cmd);
    const auto post = std::find(world.begin(), world.end(), "PostProcessing");
    ASSERT_NE(post, world.end());
    // Guards the two reads that follow: both post + 1 and post + 2 must lie inside the list before
    // they are dereferenced.
    ASSERT_GE(world.end() - post, 3);
    EXPECT_EQ(*(post + 1), "FinalPostProcessing");
    EXPECT_EQ(*(post + 2), "BlitPass");
    EXPECT_FALSE(Has(world, "FinalBlit"));
    // The split blit reads what the final post pass wrote.
    const RenderOp* finalPost = nullptr;
    for (const auto* op : frame[0].cmd->OfKind(RenderOpKind::Blit))
        if (op->material && op->material->name() == "Hidden/Universal Render Pipeline/FinalPost") finalPost = op;
    ASSERT_NE(finalPost, nullptr);
    const auto blitSource = Named(*frame[0].cmd, RenderOpKind::SetGlobalTexture, "_BlitTexture");
    ASSERT_EQ(blitSource.size(), 1u);
    EXPECT_EQ(blitSource[0]->source, finalPost->target);

    // The last camera draws a gamma UI buffer: no post-processing, no final post pass.
    const auto last = Passes(*frame[1].cmd);
    EXPECT_FALSE(Has(last, "FinalPostProcessing"));
    EXPECT_FALSE(Has(last, "ColorGradingLut"));
    EXPECT_EQ(last.back(), "FinalBlit");
}

}  // namespace
}  // namespace stalwyn::test
