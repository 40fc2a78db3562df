#pragma once
// The frame's camera loop and its callbacks. Each Render phase the pipeline takes the enabled
// cameras sorted by depth; every base camera renders, followed by the active overlay cameras of
// its stack. The callbacks run in this order: begin-frame once, then per camera begin-camera, the
// camera's setup (features add their passes) and passes, end-camera; end-frame once at the end.
// Each camera's operations go into a command buffer of its own, readable until the next frame.
// The buffer is executed as the camera goes: what each pass recorded at the end of that pass, and
// what is left at the end of the camera, so the state a pass sets (globals, keywords, targets) is
// in force for the passes after it. The render target the camera found is put back after it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/RenderTargetPool.h"

namespace stalwyn::render {

class RenderPipeline {
public:
    using CameraCallback = std::function<void(engine::Camera&)>;
    using FrameCallback = std::function<void(const std::vector<std::shared_ptr<engine::Camera>>&)>;
    using CallbackId = uint64_t;

    static CallbackId AddBeginFrameRendering(FrameCallback callback);
    static CallbackId AddBeginCameraRendering(CameraCallback callback);
    static CallbackId AddEndCameraRendering(CameraCallback callback);
    static CallbackId AddEndFrameRendering(FrameCallback callback);
    /// Removes a callback of any of the four lists; an unknown id does nothing. Safe from inside
    /// a callback (the removed one is not called again).
    static void RemoveCallback(CallbackId id);

    /// The game's changes to the frame (null: the stock frame).
    static void SetExtension(std::shared_ptr<PipelineExtension> extension);
    static PipelineExtension* extension();

    /// Executes operations [begin, end) of a camera's buffer. Installed from above (the rendering
    /// layer's; none: the buffers are recorded only).
    using CommandExecutor = void (*)(const CommandBuffer& cmd, size_t begin, size_t end);
    static void SetCommandExecutor(CommandExecutor executor);
    static CommandExecutor commandExecutor();
    /// Executes what `cmd` recorded since it was last executed (the end of a pass, of a camera).
    static void ExecutePending(CommandBuffer& cmd);

    /// One frame of every enabled camera (the Render phase's work).
    static void RenderFrame();
    /// Renders one camera now, as a base camera alone, without the frame callbacks (explicit
    /// rendering; works on a disabled camera).
    static void RenderSingleCamera(engine::Camera& camera);

    /// What one camera recorded in the last frame (explicit renders of the frame included).
    struct CameraRecord {
        engine::Camera* camera = nullptr;
        std::weak_ptr<engine::Camera> owner;
        const CommandBuffer* cmd = nullptr;
        RenderingData data;
    };
    static const std::vector<CameraRecord>& lastFrame();
    static int64_t frameCount();

    /// The renderer cameras of `asset` use: its first, else the default renderer.
    static PipelineRenderer& RendererFor(const PipelineAsset* asset);
    /// The renderer cameras use when the current asset lists none.
    static PipelineRenderer& defaultRenderer();
    static RenderTargetPool& pool();

    /// Per-camera stack classification of UI cameras (overlays tagged "UICamera" and those after
    /// them); `stack` is the base camera then its active overlays in order.
    static void ClassifyUICameras(std::vector<CameraData*>& stack);

    /// Drops callbacks, the extension, recorded frames, pooled targets and the default renderer.
    static void Reset();
};

}  // namespace stalwyn::render
