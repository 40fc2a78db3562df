// Temporal anti-aliasing through the real camera loop: a TAAU camera renders at the internal size,
// records motion vectors, runs TAAU after motion blur and the panini projection and hands its
// output to the uber pass at the output size; Legacy keeps its stock place; the stock conditions
// switch both off (and release the history); a scale-mode change and a history reset restart
// the slots and the jitter.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rendering/features/FeatureFixture.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/MotionBlur.h"
#include "platform/render/volume/PaniniProjection.h"

namespace stalwyn::test {
namespace {

using render::RenderOpKind;
using render::TAAUScaleMode;
using render::TemporalAAMode;

// Each test changes settings on the fixture's camera_, asset_ or profile_, calls Frame(), then
// checks the recorded commands next to the state the frame left behind. That state lives in three
// places: the frame data from Data(), the camera's history object and the TAA material. All three
// are read from live objects, so check one frame before rendering the next.
class TemporalUpsamplingFrameTest : public FeatureTest {
protected:
    // The base SetUp has to run first, because the next line already dereferences camera_. Only
    // the antialiasing mode is set here; tests that need a certain TAA mode, scale mode or
    // sharpness set it themselves.
    void SetUp() override {
        FeatureTest::SetUp();
        camera_->antialiasing = engine::Camera::AntialiasingMode::TemporalAntiAliasing;
    }
    // Dereferences the camera's pointer without a check, so call it only while taaPersistentData
    // is set.
    const render::TaaPersistentData& history() const { return *camera_->taaPersistentData; }
    // Reads entry 0 of the last frame, so the camera under test has to be the first one rendered.
    const render::RenderingData& Data() const { return render::RenderPipeline::lastFrame().at(0).data; }

    /// The stock steps of the post-processing pass, in the order they recorded.
    static std::vector<std::string> Steps(const render::CommandBuffer& cmd) {
        // Acts as a filter: a sample whose name is not in this set is left out of the result, so a
        // new step has to be added here before an order check can notice it.
        static const std::set<std::string> steps{"GaussianDepthOfField", "BokehDepthOfField", "TemporalAA",
                                                 "MotionBlur", "PaniniProjection", "UberPost"};
        std::vector<std::string> out;
        for (const auto* op : Of(Scope(cmd, "PostProcessing"), RenderOpKind::BeginSample))
            if (steps.contains(N(op->name))) out.push_back(N(op->name));
        return out;
    }
    /// What the TAA step gave its material under that name this frame (a number, vector or
    /// bound target); `cmd` is the frame it is read after.
    struct Read {
        Vector4 value;
        render::RenderTargetId source;
    };
    // The values come from the material and not from the command buffer, so they are those of the
    // latest frame. A property the material lacks gives nullopt. A plain number is read through
    // value.x, a bound texture through source.
    std::optional<Read> Global(const render::CommandBuffer&, const std::string& name) const {
        const auto& m = renderer_->temporalAAMaterial();
        const int id = render::PipelineId(name);
        if (!m.HasProperty(id)) return std::nullopt;
        return Read{m.GetVector(id), m.GetTexture(id)};
    }
    // Returns the first matching keyword operation, whether it turns the keyword on or off; the
    // caller reads flag for that. Null means the keyword was not touched at all in these
    // operations.
    static const render::RenderOp* Keyword(const std::vector<const render::RenderOp*>& ops, const std::string& name) {
        for (const auto* op : Of(ops, RenderOpKind::SetKeyword))
            if (N(op->name) == name) return op;
        return nullptr;
    }
    static std::vector<const render::RenderOp*> Blits(const render::CommandBuffer& cmd, const std::string& scope) {
        return Of(Scope(cmd, scope), RenderOpKind::Blit);
    }
};

TEST_F(TemporalUpsamplingFrameTest, ASceneCameraTakesTemporalAntiAliasingFromItsContent) {
    render::RegisterRenderTypes();
    // The fixture's camera is switched off for this test so that entry 0 of the frame, which
    // Data() reads, belongs to the camera loaded from the content.
    camera_->node()->SetActive(false);
    auto roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "SceneCamera", "components": [
        {"type": "Camera", "fields": {"renderPostProcessing": true, "antialiasing": 3, "antialiasingQuality": 0,
                                      "stopNaN": true}}]}]})",
                                                         "camera.json");
    // An assertion that stops the test, since roots[0] is used right after it.
    ASSERT_EQ(roots.size(), 1u);
    auto camera = roots[0]->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->antialiasing, engine::Camera::AntialiasingMode::TemporalAntiAliasing);
    EXPECT_EQ(camera->antialiasingQuality, engine::Camera::AntialiasingQuality::Low);
    EXPECT_TRUE(camera->stopNaN);
    const auto& cmd = Frame();
    // The content names no TAA mode, so this also pins down that a camera without that setting
    // ends up with TAAU.
    EXPECT_TRUE(Data().cameraData.IsTAAUEnabled());
    const auto steps = Steps(cmd);
    EXPECT_NE(std::find(steps.begin(), steps.end(), "TemporalAA"), steps.end());
    engine::Object::DestroyImmediate(roots[0]);
    camera_->node()->SetActive(true);
}

TEST_F(TemporalUpsamplingFrameTest, ATaauCameraRendersSmallAndHandsTheOutputSizeToTheUberPass) {
    struct Case {
        int screenW, screenH;
        render::Int2 output, internal;
    };
    // 2560 x 1080 exceeds the 2400-wide UI size: 2560 x 0.9375 = 2400, 1080 x 0.9375 = 1012.5 -> 1012;
    // x 0.58: 1392 and 586.96 -> 587.
    for (const Case c : {Case{1920, 1080, {1920, 1080}, {1114, 626}}, Case{2560, 1080, {2400, 1012}, {1392, 587}}}) {
        SCOPED_TRACE(c.screenW);
        engine::Screen::SetResolution(c.screenW, c.screenH, true);
        const auto& cmd = Frame();
        // Each axis is rounded on its own: 1920 x 0.58 = 1113.6 gives 1114 and 1080 x 0.58 = 626.4
        // gives 626.
        EXPECT_EQ((render::Int2{Data().cameraData.scaledWidth, Data().cameraData.scaledHeight}), c.internal);
        // The scaling mode stays None although the internal size is smaller than the output,
        // because the TAAU step does the enlarging.
        EXPECT_EQ(Data().cameraData.imageScalingMode, render::ImageScalingMode::None);
        EXPECT_TRUE(Data().cameraData.IsTAAUEnabled());
        EXPECT_EQ(Data().cameraData.taaOutputSize, c.output);
        // The history is kept at the output size, not at the size the scene is rendered at.
        EXPECT_EQ(history().m_AccumulationTexture2->width(), c.output.x);
        EXPECT_EQ(history().m_AccumulationTexture2->height(), c.output.y);

        // Motion vectors at the internal size before post-processing.
        const auto motion = Of(Scope(cmd, "MotionVectors"), RenderOpKind::GetTemporaryRT);
        ASSERT_EQ(motion.size(), 1u);
        EXPECT_EQ(N(motion[0]->target), "_MotionVectorTexture");
        EXPECT_EQ(motion[0]->descriptor.width, c.internal.x);

        const auto taa = Blits(cmd, "TemporalAA");
        ASSERT_EQ(taa.size(), 1u);
        // Read after the frame, the index names the slot this frame wrote: 0 is the first texture,
        // otherwise the second.
        const int slot = history().m_CurrentOutputAccumulationIndex;
        const std::string written = slot == 0 ? "_TaaAccumulationTex" : "_TaaAccumulationTex2";
        EXPECT_EQ(N(taa[0]->target), written);
        EXPECT_EQ(taa[0]->pass, 4);
        EXPECT_EQ(taa[0]->material, &renderer_->temporalAAMaterial());
        // The factor comes from the rounded heights: 1080 / 626 is about 1.7252, while 1 / 0.58
        // would be about 1.7241.
        EXPECT_FLOAT_EQ(Global(cmd, "_UpscaleFactor")->value.x,
                        static_cast<float>(c.output.y) / static_cast<float>(c.internal.y));
        EXPECT_TRUE(Keyword(Scope(cmd, "TemporalAA"), "CORVANE_UPSAMPLE_TAA")->flag);
        EXPECT_EQ(N(Global(cmd, "_TaaMotionVectorTex")->source), "_MotionVectorTexture");

        // The uber pass reads the output and the colour buffers keep the output size.
        const auto uber = Blits(cmd, "UberPost");
        ASSERT_EQ(uber.size(), 1u);
        // The source is the history slot itself, so no copy sits between the TAAU step and the
        // uber pass.
        EXPECT_EQ(N(uber[0]->source), written);
        EXPECT_EQ(renderer_->colorDescriptor().width, c.output.x);
        EXPECT_EQ(renderer_->colorDescriptor().height, c.output.y);
    }
}

TEST_F(TemporalUpsamplingFrameTest, TheSlotsTakeTurnsFrameByFrameWithTheJitterOfTheFrameNumber) {
    struct Expect {
        const char* read;
        const char* written;
        float influence;
    };
    // The first frame allocates the history (a full reset), then the slots alternate.
    const Expect frames[] = {{"_TaaAccumulationTex", "_TaaAccumulationTex2", 1.0f},
                             {"_TaaAccumulationTex2", "_TaaAccumulationTex", 0.1f},
                             {"_TaaAccumulationTex", "_TaaAccumulationTex2", 0.1f}};
    for (const Expect& e : frames) {
        const auto& cmd = Frame();
        // Taken after Frame(), so it must still be the number the frame was rendered with; the
        // jitter below is computed from it.
        const int64_t frame = engine::Time::frameCount();
        SCOPED_TRACE(frame);
        // The property name stays the same in every frame; what alternates is the texture bound to
        // it. From the second frame on it is the one the frame before wrote.
        EXPECT_EQ(N(Global(cmd, "_TaaAccumulationTex")->source), e.read);
        EXPECT_EQ(N(Blits(cmd, "TemporalAA").at(0)->target), e.written);
        EXPECT_FLOAT_EQ(Global(cmd, "_TaaFrameInfluence")->value.x, e.influence);
        const Vector2 j = render::TemporalAA::Jitter(frame);
        EXPECT_EQ(Global(cmd, "_TaaJitter")->value, (Vector4{j.x, j.y, 0, 0}));
    }
    // One allocation for each of the two slots, and none added by the later frames.
    EXPECT_EQ(history().allocations, 2);

    // A scale-mode change keeps the textures but restarts the slots with a full reset.
    camera_->taaSettings.taauScaleMode = TAAUScaleMode::Quality;
    // Going on with the alternation, this fourth frame would read the second texture and write the
    // first. Finding the first read and the second written again shows that the slots restarted.
    const auto& cmd = Frame();
    EXPECT_EQ(Data().cameraData.scaledWidth, 1286);
    EXPECT_EQ(Data().cameraData.scaledHeight, 724);
    EXPECT_EQ(N(Global(cmd, "_TaaAccumulationTex")->source), "_TaaAccumulationTex");
    EXPECT_EQ(N(Blits(cmd, "TemporalAA").at(0)->target), "_TaaAccumulationTex2");
    EXPECT_FLOAT_EQ(Global(cmd, "_TaaFrameInfluence")->value.x, 1.0f);
    // The internal size went from 1114 x 626 to 1286 x 724, but the output size is unchanged, so
    // the textures still fit and the count stays at 2.
    EXPECT_EQ(history().allocations, 2);

    // A history reset restarts the jitter at index 0 and blends nothing of the old picture in.
    Frame();
    camera_->resetHistory = true;
    const auto& reset = Frame();
    const Vector2 j0 = render::TemporalAA::Jitter(0);
    EXPECT_EQ(Global(reset, "_TaaJitter")->value, (Vector4{j0.x, j0.y, 0, 0}));
    // The offset cancels the frame number: at frame 6 it would be -6, and 6 - 6 = 0 is the jitter
    // index. Later frames count up from there.
    EXPECT_EQ(camera_->taaSettings.jitterFrameCountOffset, -static_cast<int>(engine::Time::frameCount()));
    EXPECT_FLOAT_EQ(Global(reset, "_TaaFrameInfluence")->value.x, 1.0f);
    // The request lasts for one frame: rendering clears the flag, and the next frame blends with
    // the history again.
    EXPECT_FALSE(camera_->resetHistory);
    const auto& next = Frame();
    EXPECT_FLOAT_EQ(Global(next, "_TaaFrameInfluence")->value.x, 0.1f);
}

TEST_F(TemporalUpsamplingFrameTest, LegacyRunsAfterDepthOfFieldAndTaauBeforeTheUberPass) {
    // All three effects are switched on, so that the position of the TAA step relative to each of
    // them shows in the recorded order.
    auto dof = profile_->Add<render::DepthOfField>();
    dof->mode.Override(static_cast<int>(render::DepthOfField::Mode::Gaussian));
    profile_->Add<render::MotionBlur>()->intensity.Override(0.5f);
    profile_->Add<render::PaniniProjection>()->distance.Override(0.5f);
    struct Case {
        TemporalAAMode mode;
        std::vector<std::string> steps;
    };
    for (const Case& c :
         {Case{TemporalAAMode::Legacy, {"GaussianDepthOfField", "TemporalAA", "MotionBlur", "PaniniProjection", "UberPost"}},
          Case{TemporalAAMode::TAAU, {"GaussianDepthOfField", "MotionBlur", "PaniniProjection", "TemporalAA", "UberPost"}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        camera_->taaSettings.mode = c.mode;
        const auto& cmd = Frame();
        EXPECT_EQ(Steps(cmd), c.steps);
        const bool legacy = c.mode == TemporalAAMode::Legacy;
        // The keyword is recorded in both modes, with flag false for Legacy, so a value left on
        // the material by TAAU cannot carry over.
        EXPECT_EQ(Keyword(Scope(cmd, "TemporalAA"), "CORVANE_UPSAMPLE_TAA")->flag, !legacy);
        if (legacy) {
            // Full size, one history slot, the blended frame copied into it.
            EXPECT_EQ(Data().cameraData.scaledWidth, 1920);
            // Legacy is the first case, so no TAAU frame has created the second slot yet. The TAAU
            // case then shows that changing the mode on the same camera adds it.
            EXPECT_FALSE(history().m_AccumulationTexture2);
            const auto blits = Blits(cmd, "TemporalAA");
            ASSERT_EQ(blits.size(), 2u);
            // In Legacy the quality value itself selects the shader pass.
            EXPECT_EQ(blits[0]->pass, static_cast<int>(render::TemporalAAQuality::High));
            EXPECT_EQ(N(blits[1]->target), "_TaaAccumulationTex");
            // The copy reads what the first blit wrote, so the history receives the blended
            // picture and not the raw frame.
            EXPECT_EQ(blits[1]->source, blits[0]->target);
        } else {
            EXPECT_EQ(Data().cameraData.scaledWidth, 1114);
            EXPECT_TRUE(history().m_AccumulationTexture2);
        }
    }
}

TEST_F(TemporalUpsamplingFrameTest, TheStockConditionsSwitchTemporalAAOffAndReleaseTheHistory) {
    struct Case {
        const char* what;
        void (*apply)(engine::Camera&, render::PipelineAsset&);
    };
    const Case cases[] = {
        {"post-processing off", [](engine::Camera& c, render::PipelineAsset&) { c.renderPostProcessing = false; }},
        {"multisampling", [](engine::Camera&, render::PipelineAsset& a) { a.msaaSampleCount = 4; }},
        {"dynamic resolution", [](engine::Camera& c, render::PipelineAsset&) { c.allowDynamicResolution = true; }},
        {"FXAA", [](engine::Camera& c, render::PipelineAsset&) {
             c.antialiasing = engine::Camera::AntialiasingMode::FastApproximate;
         }},
        {"no history object", [](engine::Camera& c, render::PipelineAsset&) { c.taaPersistentData.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The camera and the asset are shared by all cases, so each round first undoes what the
        // earlier ones changed. A new case that touches another setting needs its own line here.
        camera_->antialiasing = engine::Camera::AntialiasingMode::TemporalAntiAliasing;
        camera_->renderPostProcessing = true;
        camera_->allowDynamicResolution = false;
        asset_->msaaSampleCount = 1;
        if (!camera_->taaPersistentData) camera_->taaPersistentData = std::make_shared<render::TaaPersistentData>();
        // Renders once with temporal anti-aliasing on, so there is a history to release. Without
        // it the checks for empty textures below would pass without proving anything.
        Frame();
        ASSERT_TRUE(history().m_AccumulationTexture);
        c.apply(*camera_, *asset_);
        const auto& cmd = Frame();
        EXPECT_FALSE(Data().cameraData.IsTemporalAAEnabled());
        EXPECT_FALSE(HasSample(cmd, "TemporalAA"));
        EXPECT_FALSE(HasSample(cmd, "MotionVectors"));
        // With the feature off the camera returns to the full 1920 width instead of keeping the
        // smaller internal size.
        EXPECT_EQ(Data().cameraData.scaledWidth, 1920);
        // The last case drops the history object itself, and history() would then dereference a
        // null pointer.
        if (camera_->taaPersistentData) {
            EXPECT_FALSE(history().m_AccumulationTexture);
            EXPECT_FALSE(history().m_AccumulationTexture2);
        }
    }
}

TEST_F(TemporalUpsamplingFrameTest, SharpeningRunsInTheFinalPostPassInBothModes) {
    for (const auto mode : {TemporalAAMode::Legacy, TemporalAAMode::TAAU}) {
        camera_->taaSettings.mode = mode;
        // Zero comes first, so the second mode starts by going from 0.5 back to 0 and also shows
        // that the final pass disappears again.
        for (const float sharpness : {0.0f, 0.5f}) {
            SCOPED_TRACE(sharpness);
            camera_->taaSettings.contrastAdaptiveSharpening = sharpness;
            const auto& cmd = Frame();
            const auto final = Scope(cmd, "FinalPostProcessing");
            // The final pass is recorded exactly when sharpness is above zero; nothing else in
            // this setup asks for it.
            EXPECT_EQ(!final.empty(), sharpness > 0.0f);
            // Without the pass there are no keyword operations, and Keyword would return null for
            // the checks below.
            if (final.empty()) continue;
            EXPECT_TRUE(Keyword(final, "_RCAS")->flag);
            // TAAU scales by itself: no upscaling keyword after it.
            EXPECT_FALSE(Keyword(final, "_POINT_SAMPLING")->flag);
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
