/*
 * Drives the cameras of a frame: collects and sorts them, builds each one's rendering data, and
 * has a renderer record into a command buffer that is executed piece by piece. RenderFrame takes
 * each base camera through RenderStack, which fills the data of the whole stack before RenderOne
 * renders its members in turn. RenderSingleCamera enters at RenderOne with data of its own, also
 * from inside another camera's callbacks. All of it works on one shared state object without
 * locking, so buffers, records and the nesting depth must stay in step.
 */
#include "platform/render/pipeline/RenderPipeline.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/pipeline/GL.h"
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::render {

namespace {

// A list of callbacks that may be changed while it is being called. Remove only blanks an entry,
// and the outermost Raise sweeps the blanks out, so the indices of a running loop stay valid.
template <class Fn>
class CallbackList {
public:
    void Add(uint64_t id, Fn fn) { entries_.push_back({id, std::move(fn)}); }
    bool Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) {
                // Erasing here would shift later entries under a running Raise and make it skip
                // one. Outside a raise the blank simply stays until the next Raise ends.
                e.fn = nullptr;
                return true;
            }
        return false;
    }
    template <class... A>
    void Raise(A&... args) {
        // Counts nested raises, as when a camera is rendered from a begin-camera callback. Only
        // the outermost may erase, since the outer loops still hold indices into the list.
        ++depth_;
        // Entries added while raising wait for the next raise; removed ones are skipped.
        const size_t n = entries_.size();
        // The second bound matters when a callback empties the list through Clear: the size falls
        // below n and the loop stops.
        for (size_t i = 0; i < n && i < entries_.size(); ++i)
            if (entries_[i].fn) {
                // The copy also keeps the running callable in place if the callback adds another
                // and the vector reallocates.
                auto fn = entries_[i].fn;  // the callback may remove itself
                fn(args...);
            }
        if (--depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int depth_ = 0;
};

struct PipelineState {
    // One counter serves all four callback lists, so an id belongs to one list only and
    // RemoveCallback can stop at its first hit. It starts at 1 because the Add functions return 0
    // for an empty callback.
    uint64_t nextId = 1;
    CallbackList<RenderPipeline::FrameCallback> beginFrame, endFrame;
    CallbackList<RenderPipeline::CameraCallback> beginCamera, endCamera;
    std::shared_ptr<PipelineExtension> extension;
    RenderPipeline::CommandExecutor executor = nullptr;
    std::unique_ptr<PipelineRenderer> defaultRenderer;
    RenderTargetPool pool;
    // Held by pointer so that a buffer keeps its address when the vector grows while an outer
    // camera is still recording into its own. Slot i belongs to record i and is reused once the
    // records start afresh.
    std::vector<std::unique_ptr<CommandBuffer>> buffers;
    std::vector<RenderPipeline::CameraRecord> records;
    std::vector<std::shared_ptr<engine::Camera>> cameras;
    std::vector<engine::Camera*> stack;
    std::vector<CameraData*> stackData;
    // Only grows, so its slots are reused between stacks. The pointers in stackData lead into it,
    // so it must not be resized between filling the stack and classifying it.
    std::vector<RenderingData> stackRendering;
    std::vector<std::vector<RenderPass*>> pendingAside;  // per nesting level, kept for reuse
    size_t renderDepth = 0;
    int64_t frames = 0;
    int64_t recordsFrame = -1;  // the engine frame the records belong to
    bool loopRan = false;       // the frame loop recorded into them
};

PipelineState& S() {
    static PipelineState state;
    return state;
}

/// The records are the current engine frame's: its loop's and every explicit render of it. A
/// second loop within one engine frame (a caller driving frames itself) starts afresh.
void StartRecords(bool loop) {
    auto& s = S();
    const int64_t frame = engine::Time::frameCount();
    // In engine frame 7, an explicit render followed by the loop shares one set of records, since
    // loopRan is still false. A second loop in frame 7 finds it true and clears them.
    if (s.recordsFrame != frame || (loop && s.loopRan)) {
        s.records.clear();
        s.recordsFrame = frame;
        s.loopRan = false;
    }
    if (loop) s.loopRan = true;
}

/// The most renders one engine frame keeps records of. Explicit renders repeated within one
/// engine frame (a caller rendering without stepping the engine) start the records afresh past
/// it, so the records and their buffers stay bounded.
constexpr size_t kMaxRecordsPerFrame = 64;

// Takes the buffer whose index equals the number of records so far, empties it and adds the
// matching record. RenderOne must have raised renderDepth already, so that 1 means the outermost
// render.
CommandBuffer& NextBuffer(engine::Camera& camera) {
    auto& s = S();
    StartRecords(false);
    // Only with no other camera's render in progress: its buffer is in use.
    if (s.records.size() >= kMaxRecordsPerFrame && s.renderDepth == 1) s.records.clear();
    const size_t i = s.records.size();
    if (i >= s.buffers.size()) s.buffers.push_back(std::make_unique<CommandBuffer>());
    CommandBuffer& cmd = *s.buffers[i];
    cmd.Clear();
    cmd.SetPool(&s.pool);
    RenderPipeline::CameraRecord& record = s.records.emplace_back();
    record.camera = &camera;
    // A weak reference, so the record does not keep the camera alive; the raw pointer beside it
    // may outlast the camera.
    record.owner = camera.sharedAs<engine::Camera>();
    record.cmd = &cmd;
    return cmd;
}

bool ActiveCamera(const engine::Camera& c) { return c.isActiveAndEnabled(); }

void FillData(RenderingData& data, engine::Camera& camera, const PipelineAsset* asset) {
    // The stack's slots are reused, so anything left from the previous camera has to go first.
    // Scaled sizes and temporal data are filled in later, by RenderCameraNow.
    data = RenderingData{};
    data.asset = asset;
    data.deltaTime = engine::Time::deltaTime();
    CameraData& c = data.cameraData;
    c.camera = &camera;
    c.renderType = camera.renderType;
    c.antialiasing = camera.antialiasing;
    c.antialiasingQuality = camera.antialiasingQuality;
    c.isStopNaNEnabled = camera.stopNaN;
    c.cullingMask = camera.cullingMask;
    c.volumeLayerMask = camera.volumeLayerMask;
    c.pixelWidth = camera.pixelWidth();
    c.pixelHeight = camera.pixelHeight();
    c.postProcessEnabled = camera.renderPostProcessing && PipelineRenderer::postProcessEnabled;
    c.cameraType = static_cast<CameraType>(camera.cameraType);
    c.allowDynamicResolution = camera.allowDynamicResolution;
    if (asset) {
        // A sample count of 0 or less in the asset becomes 1.
        c.msaaSamples = std::max(1, asset->msaaSampleCount);
        c.renderScale = asset->renderScale;
        c.requiresDepthTexture = asset->supportsCameraDepthTexture;
        c.requiresOpaqueTexture = asset->supportsCameraOpaqueTexture;
        ShadowData& sh = data.shadowData;
        sh.supportsMainLightShadows = asset->supportsMainLightShadows;
        sh.mainLightShadowmapResolution = asset->mainLightShadowmapResolution;
        sh.mainLightShadowCascadesCount = asset->shadowCascadeCount;
        sh.bShadowProjectionCtrl = asset->m_bShadowProjectionCtrl;
        sh.shadowProjectionScale = asset->m_ShadowProjectionScale;
        sh.shadowProjectionHorizontalOffset = asset->m_ShadowProjectionHorizontalOffset;
        sh.shadowProjectionVerticalOffset = asset->m_ShadowProjectionVerticalOffset;
    }
    using Option = engine::Camera::CameraOverrideOption;
    // The camera's own choice comes after the asset's so that it wins: On and Off both replace the
    // value, and only UsePipelineSettings keeps it.
    if (camera.requiresDepthOption != Option::UsePipelineSettings)
        c.requiresDepthTexture = camera.requiresDepthOption == Option::On;
    if (camera.requiresColorOption != Option::UsePipelineSettings)
        c.requiresOpaqueTexture = camera.requiresColorOption == Option::On;
    // A camera can only switch main light shadows off; true leaves the asset's choice as it is.
    if (!camera.renderShadows) data.shadowData.supportsMainLightShadows = false;
    data.postProcessingEnabled = c.postProcessEnabled;
}

/// The camera's temporal anti-aliasing at its setup: the settings copied, a reset asked for
/// done, the configuration and history brought to this frame's sizes (TAAU: the colour target
/// takes the internal size and the TAA pass does the scaling), the history targets allocated
/// while TAA is on and released while it is off.
void SetupTemporalAA(engine::Camera& camera, RenderingData& data) {
    CameraData& c = data.cameraData;
    const int64_t frame = engine::Time::frameCount();
    c.taaPersistentData = camera.taaPersistentData.get();
    c.motionVectorsPersistentData = &camera.motionVectorsPersistentData;
    // The request is cleared as it is served, so it acts once. Serving it before the settings are
    // copied below means the copy shows whatever the reset changed in them.
    if (camera.resetHistory) {
        camera.resetHistory = false;
        if (c.taaPersistentData) ResetTemporalAAHistory(camera.taaSettings, *c.taaPersistentData, frame);
        camera.motionVectorsPersistentData.Reset();
    }
    camera.motionVectorsPersistentData.Update(camera.projectionMatrix() * camera.worldToCameraMatrix(), frame);
    c.taaSettings = camera.taaSettings;
    // Both sizes start as the scaled size, so they are valid even for a camera without persistent
    // data, which returns on the next line.
    c.taaOutputSize = c.taaInternalSize = Int2{c.scaledWidth, c.scaledHeight};
    if (!c.taaPersistentData) return;
    const bool taau = c.IsTAAUEnabled();
    const GraphicsFormat format = data.asset && data.asset->supportsHDR ? GraphicsFormat::B10G11R11
                                                                        : GraphicsFormat::R8G8B8A8_UNorm;
    const auto setup = SetupTemporalAACamera(camera.taaSettings, *c.taaPersistentData, taau, c.IsTemporalAAEnabled(),
                                             c.taaOutputSize, PipelineRenderer::GetTemporalAAOutputSize(), format);
    c.taaSettings.resetHistoryFrames = setup.resetHistoryFrames;
    c.taaOutputSize = setup.output;
    c.taaInternalSize = setup.internal;
    // The scaling mode was chosen earlier from the render scale. Left as it was, it would still
    // ask for a scaling step on top of the one the TAA pass does.
    if (taau) {
        c.scaledWidth = setup.internal.x;
        c.scaledHeight = setup.internal.y;
        c.imageScalingMode = ImageScalingMode::None;
    }
}

void RenderCameraNow(engine::Camera& camera, RenderingData& data);

/// Renders one camera. A camera rendered from inside another camera's callbacks (a reflection
/// rendered at the start of the camera it reflects for) sets the passes already queued for the
/// outer camera aside and gives them back after, so each camera runs only its own.
void RenderOne(engine::Camera& camera, RenderingData& data) {
    auto& s = S();
    PipelineRenderer& renderer = RenderPipeline::RendererFor(data.asset);
    // The outermost camera gets level 0 and sets nothing aside. A camera rendered inside it gets
    // level 1 and uses slot 0, one inside that gets level 2 and uses slot 1.
    const size_t level = s.renderDepth++;
    if (level > 0) {
        if (s.pendingAside.size() < level) s.pendingAside.resize(level);
        renderer.SwapPendingPasses(s.pendingAside[level - 1]);
    }
    RenderCameraNow(camera, data);
    if (level > 0) {
        // After this swap the slot holds whatever the inner camera left queued, and clearing it
        // keeps those passes from the outer camera. The slot is indexed anew because deeper
        // nesting may have resized the vector.
        renderer.SwapPendingPasses(s.pendingAside[level - 1]);
        s.pendingAside[level - 1].clear();
    }
    --s.renderDepth;
}

void RenderCameraNow(engine::Camera& camera, RenderingData& data) {
    auto& s = S();
    CommandBuffer& cmd = NextBuffer(camera);
    // An index rather than a reference, because a camera rendered from a callback adds records and
    // may move the vector. The record limit cannot clear it meanwhile, as the depth is then above
    // 1.
    const size_t index = s.records.size() - 1;
    camera.CountRender();
    s.beginCamera.Raise(camera);
    // A begin-camera callback may destroy the camera. Nothing is then recorded and end-camera is
    // not raised, but control still returns to RenderOne, which restores the queued passes and the
    // depth.
    if (!camera.IsAlive()) return;
    if (s.extension) s.extension->BeginCamera(data);
    CameraData& c = data.cameraData;
    // Worked out after the extension's turn, so a render scale changed there counts. The product
    // is cut to a whole number and kept at 1 or more: 1281 pixels at 0.5 give 640.
    c.scaledWidth = std::max(1, static_cast<int>(static_cast<float>(c.pixelWidth) * c.renderScale));
    c.scaledHeight = std::max(1, static_cast<int>(static_cast<float>(c.pixelHeight) * c.renderScale));
    const bool smaller = c.scaledWidth < c.pixelWidth || c.scaledHeight < c.pixelHeight;
    const bool larger = c.scaledWidth > c.pixelWidth || c.scaledHeight > c.pixelHeight;
    // Names the step from the scaled image back to the camera's size: 1920 pixels at 0.5 render at
    // 960 and need Upscaling, at 1.5 they render at 2880 and need Downscaling.
    c.imageScalingMode = smaller ? ImageScalingMode::Upscaling : larger ? ImageScalingMode::Downscaling : ImageScalingMode::None;
    data.postProcessingEnabled = c.postProcessEnabled;
    SetupTemporalAA(camera, data);
    const auto activeBefore = engine::RenderTexture::active();
    cmd.SetCameraTarget(camera.targetTexture);
    RenderPipeline::RendererFor(data.asset).RenderCamera(data, cmd);
    // Runs what was recorded after the last pass was executed. It has to come before the
    // temporaries are released and before the end-camera callbacks.
    RenderPipeline::ExecutePending(cmd);
    // With no executor the operations were only recorded, so there is no target change of theirs
    // to undo.
    if (s.executor) engine::RenderTexture::setActive(activeBefore);
    cmd.ReleaseAllTemporaries();
    s.records[index].data = data;
    s.endCamera.Raise(camera);
}

// Copies the asset's switches into the renderer's static members, which all renderers share.
// Without an asset the values from the last copy stay in force.
void CopySwitches(const PipelineAsset* asset) {
    if (!asset) return;
    PipelineRenderer::sUISplitEnable = asset->m_SplitUIRendering;
    PipelineRenderer::sHalfDepthCopy = asset->m_HalfDepthCopy;
    PipelineRenderer::sMaxUISize = asset->m_MaxUISize;
    PipelineRenderer::sMaxScreenSize = asset->m_MaxScreenSize;
    PipelineRenderer::sUIRGBA8 = asset->m_UIRGBA8;
    PipelineRenderer::BloomMaxStep = asset->m_BloomMaxStep;
    PipelineRenderer::BloomDownscaleMode = asset->m_bloomDownScaleMode;
}

void RenderStack(engine::Camera& base) {
    auto& s = S();
    // The shared pointer is held for the whole stack, so the raw pointer in each camera's data
    // stays valid even if a callback changes the quality level.
    const auto assetPtr = GraphicsSettings::currentRenderPipeline();
    const PipelineAsset* asset = assetPtr.get();
    CopySwitches(asset);
    if (s.extension && asset) s.extension->BeginStack(*asset);
    s.stack.clear();
    s.stack.push_back(&base);
    for (const auto& weak : base.cameraStack) {
        auto overlay = weak.lock();
        // Expired, destroyed, inactive or non-overlay entries are left out, so the last camera
        // that really renders is the one marked isLastInStack.
        if (overlay && overlay->IsAlive() && overlay->renderType == engine::Camera::RenderType::Overlay &&
            ActiveCamera(*overlay))
            s.stack.push_back(overlay.get());
    }
    if (s.stackRendering.size() < s.stack.size()) s.stackRendering.resize(s.stack.size());
    s.stackData.clear();
    for (size_t i = 0; i < s.stack.size(); ++i) {
        // Every camera's data is filled before the first one renders, because classification looks
        // at the neighbours in the stack.
        FillData(s.stackRendering[i], *s.stack[i], asset);
        s.stackRendering[i].cameraData.isLastInStack = i + 1 == s.stack.size();
        s.stackData.push_back(&s.stackRendering[i].cameraData);
    }
    RenderPipeline::ClassifyUICameras(s.stackData);
    for (size_t i = 0; i < s.stack.size(); ++i) RenderOne(*s.stack[i], s.stackRendering[i]);
}

}  // namespace

RenderPipeline::CallbackId RenderPipeline::AddBeginFrameRendering(FrameCallback callback) {
    if (!callback) return 0;
    S().beginFrame.Add(S().nextId, std::move(callback));
    return S().nextId++;
}
RenderPipeline::CallbackId RenderPipeline::AddBeginCameraRendering(CameraCallback callback) {
    if (!callback) return 0;
    S().beginCamera.Add(S().nextId, std::move(callback));
    return S().nextId++;
}
RenderPipeline::CallbackId RenderPipeline::AddEndCameraRendering(CameraCallback callback) {
    if (!callback) return 0;
    S().endCamera.Add(S().nextId, std::move(callback));
    return S().nextId++;
}
RenderPipeline::CallbackId RenderPipeline::AddEndFrameRendering(FrameCallback callback) {
    if (!callback) return 0;
    S().endFrame.Add(S().nextId, std::move(callback));
    return S().nextId++;
}

void RenderPipeline::RemoveCallback(CallbackId id) {
    auto& s = S();
    // Stops at the first list that knows the id; the end-frame list is asked last and its answer
    // is not needed.
    if (s.beginFrame.Remove(id) || s.beginCamera.Remove(id) || s.endCamera.Remove(id)) return;
    s.endFrame.Remove(id);
}

void RenderPipeline::SetExtension(std::shared_ptr<PipelineExtension> extension) { S().extension = std::move(extension); }

void RenderPipeline::SetCommandExecutor(CommandExecutor executor) { S().executor = executor; }

RenderPipeline::CommandExecutor RenderPipeline::commandExecutor() { return S().executor; }

// With 10 operations recorded and 4 executed, the executor gets [4, 10) and the mark moves to 10,
// so a second call with nothing new does nothing. The mark moves without an executor too, so one
// installed later does not run the older operations.
void RenderPipeline::ExecutePending(CommandBuffer& cmd) {
    const size_t end = cmd.ops().size();
    const size_t begin = cmd.executed();
    if (begin >= end) return;
    if (auto* executor = S().executor) executor(cmd, begin, end);
    cmd.MarkExecuted(end);
}

PipelineExtension* RenderPipeline::extension() { return S().extension.get(); }

// Once a tagged overlay is met, it and all overlays after it count as UI, tagged or not. For base,
// A, B (tagged), C, the base and A are not UI, A has nextIsUICamera set, and B and C are UI. The
// base is not UI whatever its tag.
void RenderPipeline::ClassifyUICameras(std::vector<CameraData*>& stack) {
    if (stack.empty()) return;
    auto tagged = [](const CameraData* d) {
        return d->camera && d->camera->node() && d->camera->node()->CompareTag("UICamera");
    };
    CameraData& base = *stack.front();
    base.isUICamera = false;
    base.nextIsUICamera = stack.size() > 1 && tagged(stack[1]);
    bool met = false;
    for (size_t i = 1; i < stack.size(); ++i) {
        CameraData& d = *stack[i];
        met = met || tagged(&d);
        d.isUICamera = met;
        d.nextIsUICamera = met || (i + 1 < stack.size() && tagged(stack[i + 1]));
    }
}

void RenderPipeline::RenderFrame() {
    auto& s = S();
    StartRecords(true);
    ++s.frames;
    s.cameras.clear();
    engine::Camera::AppendEnabledCameras(s.cameras);
    // By depth, ties in enable order (an insertion sort: stable without a buffer).
    for (size_t i = 1; i < s.cameras.size(); ++i)
        for (size_t j = i; j > 0 && s.cameras[j - 1]->depth > s.cameras[j]->depth; --j)
            std::swap(s.cameras[j - 1], s.cameras[j]);
    s.beginFrame.Raise(s.cameras);
    for (const auto& camera : s.cameras)
        if (camera->IsAlive() && ActiveCamera(*camera) && camera->renderType == engine::Camera::RenderType::Base)
            RenderStack(*camera);
    s.endFrame.Raise(s.cameras);
}

// Uses local data instead of the shared stack slots, so a call from a callback leaves the stack
// being rendered untouched. The type is forced to Base, so an overlay can be rendered on its own.
void RenderPipeline::RenderSingleCamera(engine::Camera& camera) {
    const auto asset = GraphicsSettings::currentRenderPipeline();
    RenderingData data;
    FillData(data, camera, asset.get());
    data.cameraData.renderType = engine::Camera::RenderType::Base;
    RenderOne(camera, data);
}

const std::vector<RenderPipeline::CameraRecord>& RenderPipeline::lastFrame() { return S().records; }

int64_t RenderPipeline::frameCount() { return S().frames; }

PipelineRenderer& RenderPipeline::RendererFor(const PipelineAsset* asset) {
    // A null asset, an empty list and a null first entry all lead to the default renderer.
    if (asset && !asset->renderers.empty() && asset->renderers.front()) return *asset->renderers.front();
    return defaultRenderer();
}

PipelineRenderer& RenderPipeline::defaultRenderer() {
    auto& s = S();
    if (!s.defaultRenderer) s.defaultRenderer = std::make_unique<PipelineRenderer>();
    return *s.defaultRenderer;
}

RenderTargetPool& RenderPipeline::pool() { return S().pool; }

// The id counter and the installed executor are kept, so an id from before the reset cannot match
// a callback added after it. References to the default renderer or to buffers end here; the next
// defaultRenderer call creates a new one.
void RenderPipeline::Reset() {
    auto& s = S();
    s.beginFrame.Clear();
    s.beginCamera.Clear();
    s.endCamera.Clear();
    s.endFrame.Clear();
    s.extension.reset();
    s.records.clear();
    s.recordsFrame = -1;
    s.buffers.clear();
    s.cameras.clear();
    s.defaultRenderer.reset();
    s.pool = RenderTargetPool{};
    GL::invertCulling = false;
}

}  // namespace stalwyn::render
