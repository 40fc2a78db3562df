// The frame's camera loop: callback order, stacks, passes by event into typed command buffers,
// pooled temporary targets, texture arrays, UI-camera classification and quality levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/render/CommandExecution.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/PipelineLibrary.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Camera;
using render::CommandBuffer;
using render::PipelineRenderer;
using render::RenderOpKind;
using render::RenderPipeline;
using render::RenderTargetId;

// The initialiser runs the call before main, and so before any test here. The variable exists
// because a call at namespace scope needs something to initialise.
const bool started = StartLibraries({&render::PipelineLibrary()});

/// Records its calls into a shared log and issues one operation of each kind.
class LoggingFeature final : public render::RendererFeature {
public:
    class Pass final : public render::RenderPass {
    public:
        // The material is borrowed: the feature that holds this pass also holds the material and
        // passes its address in.
        Pass(std::string name, int event, render::PipelineMaterial* material)
            : RenderPass(std::move(name), event), material_(material) {}
        void Execute(PipelineRenderer& r, CommandBuffer& cmd, const render::RenderingData& data) override {
            const auto temp = RenderTargetId::Named("_FeatureTemp");
            // The size is half the camera's scaled size, so cameras of equal size ask for equal
            // descriptors. The pool test depends on this to see one target shared by two cameras.
            cmd.GetTemporaryRT(temp, {data.cameraData.scaledWidth / 2, data.cameraData.scaledHeight / 2});
            // The material is not null, so pass 3 is kept in the operation and the tests can find
            // it there.
            cmd.Blit(r.cameraColorTarget(), temp, material_, 3);
            // 1 << 5 is a mask of 32, layer 5 alone. It differs from the camera masks used in the
            // tests, which makes this draw easy to tell from the pipeline's own.
            cmd.DrawRenderers(1 << 5, render::RenderQueueRange::Transparent(), "DistortionV2");
            cmd.SetGlobalFloat(render::PipelineId("_FeatureValue"), 2.5f);
            cmd.SetKeyword(render::PipelineId("_FEATURE_ON"), true);
            // The temporary is left to the end of the camera.
        }

    private:
        render::PipelineMaterial* material_;
    };

    LoggingFeature(std::shared_ptr<std::vector<std::string>> log, int event)
        : RendererFeature("Logging", "LoggingFeature"), log_(std::move(log)), pass_("LoggingPass", event, &material_) {}
    // Called for each camera drawn, and it enqueues the same pass object each time. The pass
    // therefore keeps nothing per camera, and the feature has to live as long as the renderer may
    // run it.
    void AddRenderPasses(PipelineRenderer& renderer, render::RenderingData& data) override {
        log_->push_back("add " + data.cameraData.camera->node()->name());
        renderer.EnqueuePass(&pass_);
    }

    // Public so that a test can compare its address with the one in the recorded blit. Declared
    // before pass_, it is built before and destroyed after the pass that points to it.
    render::PipelineMaterial material_{"FeatureShader"};

private:
    std::shared_ptr<std::vector<std::string>> log_;
    Pass pass_;
};

class RenderPipelineTest : public EngineTest {
protected:
    // Pipeline callbacks, quality levels and renderer switches are static state shared by all
    // tests of the process. They are reset before the new asset is installed, so that no test sees
    // what an earlier one left.
    void SetUp() override {
        EngineTest::SetUp();
        RenderPipeline::Reset();
        render::QualitySettings::Reset();
        PipelineRenderer::ResetStatics();
        asset_ = std::make_shared<render::PipelineAsset>();
        asset_->renderers.push_back(std::make_shared<PipelineRenderer>());
        render::GraphicsSettings::setDefaultRenderPipeline(asset_);
    }
    // The reverse of SetUp: the pipeline's static state is dropped while the engine is still up,
    // and the engine goes last.
    void TearDown() override {
        RenderPipeline::Reset();
        render::QualitySettings::Reset();
        EngineTest::TearDown();
    }

    // Builds a node with a camera on it and returns the camera. The node's name is what the logs
    // compare. Some tests ignore the returned pointer and still expect the camera to be drawn, so
    // the scene keeps it alive.
    static std::shared_ptr<Camera> MakeCamera(const std::string& name, float depth,
                                              Camera::RenderType type = Camera::RenderType::Base) {
        auto cam = engine::Node::Create(name)->AddComponent<Camera>();
        cam->depth = depth;
        cam->renderType = type;
        return cam;
    }
    // Relies on SetUp having added one renderer, as front() on an empty list is undefined.
    // Features added through this reference belong to the asset used by the next Step.
    PipelineRenderer& renderer() { return *asset_->renderers.front(); }

    // Reads the pass order from the buffer itself: each pass shows up as a BeginSample operation
    // whose name id is turned back into text, in recorded order.
    static std::vector<std::string> PassNames(const CommandBuffer& cmd) {
        std::vector<std::string> out;
        for (const auto* op : cmd.OfKind(RenderOpKind::BeginSample)) out.push_back(render::PipelineName(op->name));
        return out;
    }

    // Shared with GraphicsSettings, so a test can change fields here and the next Step picks them
    // up.
    std::shared_ptr<render::PipelineAsset> asset_;
};

TEST_F(RenderPipelineTest, CallbacksRunInFrameOrderWithCamerasByDepthAndOverlaysAfterTheirBase) {
    auto log = std::make_shared<std::vector<std::string>>();
    renderer().AddFeature(std::make_shared<LoggingFeature>(log, render::RenderPassEvent::AfterRenderingOpaques));
    // Created before the camera of lower depth, so creation order alone cannot give the expected
    // result.
    auto late = MakeCamera("late", 5);
    auto early = MakeCamera("early", -1);
    // A depth of -10 would put this camera first if overlays were sorted with the bases. It has to
    // follow its base instead.
    auto overlay = MakeCamera("overlay", -10, Camera::RenderType::Overlay);
    auto inactive = MakeCamera("inactive", 0, Camera::RenderType::Overlay);
    inactive->node()->SetActive(false);
    // The inactive overlay stands first, so skipping it must not cut off the overlay behind it.
    early->cameraStack = {inactive, overlay};
    auto lone = MakeCamera("loneOverlay", 0, Camera::RenderType::Overlay);  // in no stack: not drawn

    // The callbacks hold the log through a shared pointer copy, so it stays valid for as long as
    // they are registered. The ids are kept to remove them later in the test.
    const auto ids = std::vector<RenderPipeline::CallbackId>{
        RenderPipeline::AddBeginFrameRendering([log](const auto& cams) { log->push_back("beginFrame " + std::to_string(cams.size())); }),
        RenderPipeline::AddBeginCameraRendering([log](Camera& c) { log->push_back("begin " + c.node()->name()); }),
        RenderPipeline::AddEndCameraRendering([log](Camera& c) { log->push_back("end " + c.node()->name()); }),
        RenderPipeline::AddEndFrameRendering([log](const auto&) { log->push_back("endFrame"); }),
    };
    Step();
    // The 4 counts late, early, overlay and loneOverlay: an overlay outside any stack is passed to
    // the frame callback but never drawn, and the inactive camera is not counted. Each camera's
    // passes are added between its begin and end callbacks.
    EXPECT_EQ(*log, (std::vector<std::string>{"beginFrame 4", "begin early", "add early", "end early", "begin overlay",
                                              "add overlay", "end overlay", "begin late", "add late", "end late",
                                              "endFrame"}));
    // The records are early, overlay and late. Early is not the last of its stack because overlay
    // follows it; the ASSERT guards the indexing below.
    ASSERT_EQ(RenderPipeline::lastFrame().size(), 3u);
    EXPECT_FALSE(RenderPipeline::lastFrame()[0].data.cameraData.isLastInStack);
    EXPECT_TRUE(RenderPipeline::lastFrame()[1].data.cameraData.isLastInStack);
    for (auto id : ids) RenderPipeline::RemoveCallback(id);
    log->clear();
    // With the callbacks gone the same three cameras still render, in the same order, so only the
    // feature's own lines are logged.
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"add early", "add overlay", "add late"}));
}

TEST_F(RenderPipelineTest, PassesRecordTypedOperationsInEventOrderAndInactiveFeaturesAddNothing) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto feature = std::make_shared<LoggingFeature>(log, render::RenderPassEvent::AfterRenderingOpaques);
    renderer().AddFeature(feature);
    auto cam = MakeCamera("cam", 0);
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    // The binary value 1011 selects layers 0, 1 and 3. It lacks layer 5, which keeps the camera's
    // draws apart from the feature's.
    cam->cullingMask = 0b1011;
    Step();
    // This reference is read only up to the next Step; after that the test fetches the new record.
    const CommandBuffer& cmd = *RenderPipeline::lastFrame().at(0).cmd;
    // LoggingPass stands between the opaque and transparent passes because its event is
    // AfterRenderingOpaques, not because of when the feature was added.
    EXPECT_EQ(PassNames(cmd), (std::vector<std::string>{"MainLightShadow", "DrawOpaqueObjects", "LoggingPass",
                                                        "DrawTransparentObjects", "FinalBlit"}));
    const auto blits = cmd.OfKind(RenderOpKind::Blit);
    // Blits follow pass order: index 0 is the feature's, into its temporary, and index 1 is
    // FinalBlit's, into the camera target.
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0]->material, &feature->material_);
    EXPECT_EQ(blits[0]->pass, 3);
    EXPECT_EQ(render::PipelineName(blits[0]->target.id), "_FeatureTemp");
    EXPECT_EQ(blits[1]->target, RenderTargetId::CameraTarget());
    const auto draws = cmd.OfKind(RenderOpKind::DrawRenderers);
    ASSERT_EQ(draws.size(), 4u);
    // Index 1 is the opaque draw, with the camera's mask and queues up to 2500. Index 2 is the
    // feature's, starting at 2501, so the two ranges do not overlap.
    EXPECT_EQ(draws[1]->layerMask, 0b1011);
    EXPECT_EQ(draws[1]->queueMax, 2500);
    EXPECT_EQ(draws[2]->layerMask, 1 << 5);
    EXPECT_EQ(draws[2]->queueMin, 2501);
    EXPECT_EQ(render::PipelineName(draws[2]->name), "DistortionV2");
    const auto clears = cmd.OfKind(RenderOpKind::ClearRenderTarget);
    ASSERT_EQ(clears.size(), 2u);  // the shadow map, then the camera's solid colour
    EXPECT_TRUE(clears[1]->flag2);
    const auto floats = cmd.OfKind(RenderOpKind::SetGlobalFloat);
    ASSERT_EQ(floats.size(), 2u);  // the feature's, then the transparent pass's "_IsInUICamera"
    EXPECT_EQ(floats[0]->value.x, 2.5f);
    EXPECT_EQ(render::PipelineName(floats[1]->name), "_IsInUICamera");
    EXPECT_EQ(floats[1]->value.x, 0.0f);
    EXPECT_TRUE(cmd.OfKind(RenderOpKind::SetKeyword)[0]->flag);

    // An inactive feature stays in the renderer but contributes no pass, and the pipeline's own
    // passes keep their order.
    feature->isActive = false;
    Step();
    EXPECT_EQ(PassNames(*RenderPipeline::lastFrame().at(0).cmd),
              (std::vector<std::string>{"MainLightShadow", "DrawOpaqueObjects", "DrawTransparentObjects", "FinalBlit"}));
}

/// Two passes: the first sets state through the camera's buffer, the second reads what is in
/// force while it runs.
class StateFeature final : public render::RendererFeature {
public:
    struct Seen {
        // Starts at -1 so that a later 0 proves the reader ran and found the global unset.
        float value = -1.0f;
        bool keyword = false;
        std::shared_ptr<engine::RenderTexture> target, bound;
    };
    class Setter final : public render::RenderPass {
    public:
        // Setter and Reader share one event, so their order comes from the order in which they are
        // enqueued.
        Setter() : RenderPass("StateSetter", render::RenderPassEvent::AfterRenderingOpaques) {}
        void Execute(PipelineRenderer&, CommandBuffer& cmd, const render::RenderingData&) override {
            const auto temp = RenderTargetId::Named("_StateTemp");
            // The width of 64 is the mark by which the test recognises this target among the
            // others.
            cmd.GetTemporaryRT(temp, {64, 32});
            cmd.SetGlobalFloat(render::PipelineId("_StateValue"), 1.0f);
            cmd.SetGlobalFloat(render::PipelineId("_StateValue"), 3.5f);  // the later write wins
            cmd.SetKeyword(render::PipelineId("_STATE_ON"), true);
            // Passing a material limits the keyword to it. The test checks that the global keyword
            // of this name stays off.
            cmd.SetKeyword(render::PipelineId("_STATE_MATERIAL_ON"), true, &material_);  // the material's own
            // Left bound on purpose: the next pass has to find this target active.
            cmd.SetRenderTarget(temp);
            cmd.SetGlobalTexture(render::PipelineId("_StateTex"), temp);
        }
        render::PipelineMaterial material_{"StateShader"};
    };
    class Reader final : public render::RenderPass {
    public:
        // Keeps a reference to the feature's own result, so the feature must outlive the pass, as
        // it does by holding both.
        explicit Reader(Seen& seen) : RenderPass("StateReader", render::RenderPassEvent::AfterRenderingOpaques), seen_(seen) {}
        // Reads the global state while recording. It therefore sees what earlier passes have
        // already had executed, not what is merely recorded in the buffer.
        void Execute(PipelineRenderer&, CommandBuffer& cmd, const render::RenderingData&) override {
            seen_.value = render::Shader::GetGlobalFloat("_StateValue");
            seen_.keyword = render::Shader::IsKeywordEnabled("_STATE_ON");
            seen_.target = engine::RenderTexture::active();
            seen_.bound = std::dynamic_pointer_cast<engine::RenderTexture>(render::Shader::GetGlobalTexture("_StateTex"));
            // Undoes the setter's target change, so that later passes do not go on drawing into
            // the temporary.
            cmd.SetRenderTarget(RenderTargetId::CameraTarget());
        }

    private:
        Seen& seen_;
    };
    StateFeature() : RendererFeature("State", "StateFeature"), reader_(seen) {}
    void AddRenderPasses(PipelineRenderer& renderer, render::RenderingData&) override {
        // The setter has to go in first: with equal events, enqueuing the reader first would let
        // it look before anything was set.
        renderer.EnqueuePass(&setter_);
        renderer.EnqueuePass(&reader_);
    }
    // Declared before reader_, so the reference handed over in the constructor refers to a member
    // that is already built.
    Seen seen;

private:
    Setter setter_;
    Reader reader_;
};

// A camera's buffer takes effect pass by pass: what a pass sets is in force for the passes after
// it, in recorded order; the recorded operations stay readable; the target the camera found is
// put back after it. Without an executor the buffer is recorded only.
TEST_F(RenderPipelineTest, ACamerasBufferTakesEffectAtTheEndOfEachPass) {
    // Shader globals outlive a test, and the zero expected after the first Step holds only if they
    // start out empty.
    render::Shader::ClearGlobals();
    auto feature = std::make_shared<StateFeature>();
    renderer().AddFeature(feature);
    auto camera = MakeCamera("a", 0);
    auto outside = std::make_shared<engine::RenderTexture>(8, 8);
    // Stands for a target some caller had active before the frame; it has to be active again after
    // every executed frame.
    engine::RenderTexture::setActive(outside);

    Step();  // recorded only
    EXPECT_EQ(feature->seen.value, 0.0f);
    EXPECT_FALSE(feature->seen.keyword);
    EXPECT_EQ(render::Shader::GetGlobalFloat("_StateValue"), 0.0f);
    // Kept to show that executing the buffer neither adds nor removes operations compared with
    // recording alone.
    const size_t recorded = RenderPipeline::lastFrame().at(0).cmd->ops().size();

    // From here on each pass's operations are carried out when that pass ends, which is why the
    // reader now sees 3.5 and the keyword.
    RenderPipeline::SetCommandExecutor(&render::ExecuteCommands);
    Step();
    EXPECT_EQ(feature->seen.value, 3.5f);
    EXPECT_TRUE(feature->seen.keyword);
    ASSERT_NE(feature->seen.target, nullptr);
    EXPECT_EQ(feature->seen.target->width(), 64);
    // The setter bound the texture by target id, and the id must resolve to the very object that
    // was active as the render target.
    EXPECT_EQ(feature->seen.bound, feature->seen.target);
    EXPECT_FALSE(render::Shader::IsKeywordEnabled("_STATE_MATERIAL_ON"));
    EXPECT_EQ(render::Shader::GetGlobalFloat("_StateValue"), 3.5f);  // in force after the frame
    EXPECT_EQ(engine::RenderTexture::active(), outside);
    const auto& cmd = *RenderPipeline::lastFrame().at(0).cmd;
    EXPECT_EQ(cmd.ops().size(), recorded);
    // Equal counts mean that nothing was left unexecuted at the end of the camera and that nothing
    // was counted twice.
    EXPECT_EQ(cmd.executed(), recorded);
    size_t writes = 0;
    // Each comparison adds 0 or 1. The name filter is needed because the transparent pass also
    // writes a global float.
    for (const auto* op : cmd.OfKind(RenderOpKind::SetGlobalFloat)) writes += render::PipelineName(op->name) == "_StateValue";
    EXPECT_EQ(writes, 2u);  // both writes stay recorded

    // For a camera drawing into a texture, the camera target is that texture.
    auto texture = std::make_shared<engine::RenderTexture>(32, 16);
    camera->targetTexture = texture;
    Step();
    EXPECT_EQ(RenderPipeline::lastFrame().at(0).cmd->Resolve(RenderTargetId::CameraTarget()), texture);
    EXPECT_EQ(engine::RenderTexture::active(), outside);
    // The active target, the executor and the globals are process-wide, so the test puts them back
    // itself.
    engine::RenderTexture::setActive(nullptr);
    RenderPipeline::SetCommandExecutor(nullptr);
    render::Shader::ClearGlobals();
}

// Explicit renders repeated within one engine frame (a caller that never steps the engine) keep
// a bounded number of records, the last render always among them.
TEST_F(RenderPipelineTest, RepeatedExplicitRendersKeepBoundedRecords) {
    auto a = MakeCamera("a", 0);
    auto b = MakeCamera("b", 1);
    // With both cameras disabled, the explicit Render calls are the only source of renders and
    // records.
    a->setEnabled(false);
    b->setEnabled(false);
    // Even i renders a and odd i renders b, 500 times each. The last one is i = 999, so the final
    // record must belong to b.
    for (int i = 0; i < 1000; ++i) (i % 2 ? b : a)->Render();
    const auto& records = RenderPipeline::lastFrame();
    EXPECT_LE(records.size(), 64u);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().camera, b.get());
    // Dropping old records must not empty the newest one: its operations are still readable.
    EXPECT_FALSE(records.back().cmd->ops().empty());
    EXPECT_EQ(a->renderCount(), 500);
}

TEST_F(RenderPipelineTest, TemporaryTargetsComeFromThePoolAndReturnAtTheEndOfTheCamera) {
    auto log = std::make_shared<std::vector<std::string>>();
    renderer().AddFeature(std::make_shared<LoggingFeature>(log, render::RenderPassEvent::AfterRenderingOpaques));
    MakeCamera("a", 0);
    MakeCamera("b", 1);
    Step();
    auto& pool = RenderPipeline::pool();
    // The feature never releases its temporary, so a count of zero shows that the end of each
    // camera does it.
    EXPECT_EQ(pool.inUse(), 0u);
    EXPECT_EQ(pool.created(), 1);  // the second camera reused the first one's target
    // Three more frames with two cameras each ask for the same description and still create
    // nothing new.
    Step(3);
    EXPECT_EQ(pool.created(), 1);
    EXPECT_EQ(RenderPipeline::lastFrame().at(0).cmd->liveTemporaries(), 0u);
}

TEST_F(RenderPipelineTest, PoolKeysByDescriptionAndTextureArraysCarryTheirSlices) {
    // A pool of its own, so that targets left over from the pipeline's pool cannot affect the
    // result.
    render::RenderTargetPool pool;
    render::RenderTextureDescriptor array{256, 256};
    // Width and height equal those of the plain target below. Only dimension and slice count
    // differ, and that must be enough to keep the two apart.
    array.dimension = render::TextureDimension::Tex2DArray;
    array.volumeDepth = 4;
    auto a = pool.Get(array);
    auto plain = pool.Get({256, 256});
    EXPECT_NE(a, plain);
    EXPECT_EQ(a->descriptor.volumeDepth, 4);
    pool.Release(a);
    // Asking again after the release returns the same object, not merely an equal one.
    EXPECT_EQ(pool.Get(array), a);
    // Sizes below one are raised to one on each axis separately, so 0 by -3 gives a 1 by 1
    // texture.
    auto degenerate = pool.Get({0, -3});
    EXPECT_EQ(degenerate->width(), 1);
    EXPECT_EQ(degenerate->height(), 1);

    CommandBuffer cmd;
    // The buffer takes its temporaries from this pool. The pool is declared earlier and so is
    // destroyed after the buffer that points to it.
    cmd.SetPool(&pool);
    const auto id = RenderTargetId::Named("_Slices");
    cmd.GetTemporaryRT(id, array);
    cmd.SetRenderTargetSlice(id, 2);
    EXPECT_EQ(cmd.Temporary(id)->descriptor.dimension, render::TextureDimension::Tex2DArray);
    EXPECT_EQ(cmd.ops().back().depthSlice, 2);
    cmd.ReleaseTemporaryRT(id);
    // After the release the id no longer resolves, although the recorded operations still mention
    // it.
    EXPECT_EQ(cmd.Temporary(id), nullptr);
}

TEST_F(RenderPipelineTest, UICamerasAreTheTaggedOverlayAndThoseAfterIt) {
    struct Case {
        const char* name;
        // Entry i describes camera i + 1, because the base comes first in the stack and has no
        // entry here.
        std::vector<bool> tagged;  // overlays, in stack order
        std::vector<bool> isUI, nextIsUI;  // base first
    };
    // In "second tagged" the stack is base, plain overlay, tagged overlay. Only camera 2 is a UI
    // camera, while nextIsUI holds for camera 1, just before it, and for camera 2 itself, although
    // nothing follows it.
    const std::vector<Case> cases = {
        {"no overlays", {}, {false}, {false}},
        {"first tagged", {true, false}, {false, true, true}, {true, true, true}},
        {"second tagged", {false, true}, {false, false, true}, {false, true, true}},
        {"none tagged", {false, false}, {false, false, false}, {false, false, false}},
    };
    for (const auto& c : cases) {
        // Sized once and never grown, so the pointers collected in stack stay valid.
        std::vector<render::CameraData> data(c.tagged.size() + 1);
        std::vector<std::shared_ptr<Camera>> cams;
        std::vector<render::CameraData*> stack;
        for (size_t i = 0; i < data.size(); ++i) {
            cams.push_back(MakeCamera("c" + std::to_string(i), 0));
            // The test for i > 0 spares the base and keeps i - 1 from wrapping around to a huge
            // index.
            if (i > 0 && c.tagged[i - 1]) cams.back()->node()->setTag("UICamera");
            data[i].camera = cams.back().get();
            stack.push_back(&data[i]);
        }
        // Called directly instead of through Step, so the result depends on the stack order and
        // tags set up here.
        RenderPipeline::ClassifyUICameras(stack);
        for (size_t i = 0; i < data.size(); ++i) {
            EXPECT_EQ(data[i].isUICamera, c.isUI[i]) << c.name << " camera " << i;
            EXPECT_EQ(data[i].nextIsUICamera, c.nextIsUI[i]) << c.name << " camera " << i;
        }
    }
}

TEST_F(RenderPipelineTest, AnInactiveTaggedOverlayAtTheHeadDoesNotCount) {
    auto base = MakeCamera("base", 0);
    auto hiddenUI = MakeCamera("hiddenUI", 0, Camera::RenderType::Overlay);
    hiddenUI->node()->setTag("UICamera");
    // Disables the camera component while its node stays active, a different way of being left out
    // than deactivating the node.
    hiddenUI->setEnabled(false);
    auto world = MakeCamera("world", 0, Camera::RenderType::Overlay);
    auto ui = MakeCamera("ui", 0, Camera::RenderType::Overlay);
    ui->node()->setTag("UICamera");
    base->cameraStack = {hiddenUI, world, ui};
    Step();
    const auto& frame = RenderPipeline::lastFrame();
    // The records are base, world and ui. If the hidden camera counted, world would come after a
    // tagged overlay and be classified as UI; instead the UI part starts at ui.
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_FALSE(frame[0].data.cameraData.nextIsUICamera);
    EXPECT_TRUE(frame[1].data.cameraData.nextIsUICamera);
    EXPECT_FALSE(frame[1].data.cameraData.isUICamera);
    EXPECT_TRUE(frame[2].data.cameraData.isUICamera);
}

TEST_F(RenderPipelineTest, SwitchesAreCopiedFromTheCurrentAssetAtEachBaseStack) {
    asset_->m_SplitUIRendering = false;
    asset_->m_MaxUISize = {1280, 720};
    asset_->m_BloomMaxStep = 3;
    asset_->m_HalfDepthCopy = true;
    MakeCamera("cam", 0);
    // Still the value set by ResetStatics: changing the asset does nothing to the static switches
    // until a frame is rendered.
    EXPECT_TRUE(PipelineRenderer::sUISplitEnable);
    Step();
    EXPECT_FALSE(PipelineRenderer::sUISplitEnable);
    EXPECT_EQ(PipelineRenderer::sMaxUISize, (render::Int2{1280, 720}));
    EXPECT_EQ(PipelineRenderer::BloomMaxStep, 3);
    EXPECT_TRUE(PipelineRenderer::sHalfDepthCopy);
    EXPECT_TRUE(PipelineRenderer::sIsGammaCorrectEnable);  // nothing writes it
}

TEST_F(RenderPipelineTest, QualityLevelsSwitchTheAssetAndRaiseTheChangeEvent) {
    auto low = std::make_shared<render::PipelineAsset>("Low");
    render::QualitySettings::SetLevelPipeline(0, low);
    std::vector<std::pair<int, int>> changes;
    const auto id = render::QualitySettings::AddLevelChanged([&changes](int from, int to) { changes.emplace_back(from, to); });
    // The current level has no asset of its own yet, so the default one applies.
    EXPECT_EQ(render::GraphicsSettings::currentRenderPipeline(), asset_);
    render::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(render::GraphicsSettings::currentRenderPipeline(), low);
    render::QualitySettings::SetQualityLevel(0);   // unchanged: no event
    render::QualitySettings::SetQualityLevel(7);   // no such level
    render::QualitySettings::SetQualityLevel(-1);
    render::QualitySettings::SetQualityLevel(1);
    // The callback refers to the local vector, so it is removed before that vector goes away.
    render::QualitySettings::RemoveLevelChanged(id);
    // The first pair shows that the level after a reset is 2. Requests for 7 and -1 leave the
    // level at 0, so the second pair starts there.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 0}, {0, 1}}));
    EXPECT_EQ(render::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(RenderPipelineTest, RenderObserversAreBeginCameraCallbacksOfLoopAndExplicitRenders) {
    auto looped = MakeCamera("looped", 0);
    auto asked = MakeCamera("asked", 0);
    // Disabled, so it takes no part in the frame loop and can only be seen through its explicit
    // Render.
    asked->setEnabled(false);
    std::vector<std::string> seen;
    const auto id = Camera::AddRenderObserver([&seen](Camera& c) { seen.push_back(c.node()->name()); });
    Step();
    asked->Render();
    Camera::RemoveRenderObserver(id);
    // Without the observer this frame adds no name, yet it still raises the looped camera's render
    // count to 2.
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"looped", "asked"}));
    EXPECT_EQ(looped->renderCount(), 2);
    EXPECT_EQ(asked->renderCount(), 1);
}

TEST_F(RenderPipelineTest, ACallbackRemovingItselfOrAnotherIsSafe) {
    MakeCamera("cam", 0);
    int first = 0, second = 0;
    // Declared ahead because the first callback captures both ids by reference: they are assigned
    // only once registration returns, and are read when the frame runs.
    RenderPipeline::CallbackId a = 0, b = 0;
    a = RenderPipeline::AddBeginCameraRendering([&](Camera&) {
        ++first;
        // The callback unregisters itself while the list it is called from is being run through,
        // which must not disturb that run.
        RenderPipeline::RemoveCallback(a);
        RenderPipeline::RemoveCallback(b);
    });
    b = RenderPipeline::AddBeginCameraRendering([&](Camera&) { ++second; });
    // Registered second, b would run next in the same frame. Its count of 0 shows that a removal
    // takes effect at once; the second frame shows that a is gone as well.
    Step(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace stalwyn::test
