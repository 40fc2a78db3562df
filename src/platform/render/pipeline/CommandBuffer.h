#pragma once
// A command buffer of the headless pipeline: the typed operations a pass issues, kept in order so
// a frame can be read back (tests, the host's pass listing). Names of properties, keywords and
// targets are interned ids (PipelineIds); materials are the engine objects the passes hand in.
// A buffer is cleared, keeping its storage, when its camera starts, so a steady frame records
// without allocating.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/pipeline/RenderTargetPool.h"

namespace stalwyn::render {

/// Interned names: the same text gives the same id for the life of the process.
int PipelineId(std::string_view name);
/// The text of an id ("" for an unknown one).
const std::string& PipelineName(int id);

/// A render target as a command names it: the camera's final target, or a named target.
struct RenderTargetId {
    int id = 0;  // 0: none
    static constexpr int kCameraTarget = -1;
    static RenderTargetId CameraTarget() { return {kCameraTarget}; }
    static RenderTargetId Named(std::string_view name) { return {PipelineId(name)}; }
    bool valid() const { return id != 0; }
    bool operator==(const RenderTargetId&) const = default;
};

enum class LoadAction : uint8_t { Load, Clear, DontCare };
enum class StoreAction : uint8_t { Store, DontCare };

enum class RenderOpKind : uint8_t {
    SetRenderTarget,   // target (+ depth), loads and stores, depth slice (-1: all)
    ClearRenderTarget, // flags in `flag` (depth) and `flag2` (colour), colour in `value`
    Blit,              // source -> target, material (null: plain copy), pass (-1: every pass)
    DrawRenderers,     // layer mask, queue range, pass tag in `name`; `flag`: inverted culling;
                       // only renderers whose rendering-layer mask meets `renderingLayerMask`
    DrawMesh,          // full-screen mesh with material, sub-mesh, pass
    SetGlobalFloat,    // name, value.x
    SetGlobalVector,   // name, value
    SetGlobalTexture,  // name, source
    SetGlobalMatrix,   // name (the value stays with the caller)
    SetKeyword,        // name, flag (on or off), material (null: global)
    SetViewProjection, // flag: identity (true) or the camera's own
    SetViewport,       // value = (x, y, width, height)
    GetTemporaryRT,    // target, descriptor
    ReleaseTemporaryRT,// target
    BeginSample,       // name
    EndSample,         // name
    DrawRenderer,      // one renderer (`object`) with material (null: its own), sub-mesh, pass
    SetComputeParam,   // compute shader (`material`), kernel in `pass` (-1: every kernel), name;
                       // a texture in `source`, else a number or vector in `value`
    DispatchCompute,   // compute shader (`material`), kernel name in `name`, groups in `value`
    SetGlobalTextureObject, // name, `texture` (null: the engine's stock texture `stock`)
    SetViewProjectionMatrices, // view and projection given by the caller: ViewProjection(op)
};

/// The engine's stock textures a texture binding falls back to.
enum class StockTexture : uint8_t { None, White, Black, LinearGray };

/// One recorded operation; which fields an operation uses is listed with its kind, the others
/// keep their defaults. Laid out small fields first so an operation packs tight.
struct RenderOp {
    // The member defaults are the whole initial state: recording an operation writes them and
    // the fields it has, never a blanket zero fill of the whole operation first.
    RenderOp() {}
    explicit RenderOp(RenderOpKind k) : kind(k) {}

    RenderOpKind kind{};
    LoadAction colorLoad = LoadAction::Load, depthLoad = LoadAction::Load;
    StoreAction colorStore = StoreAction::Store, depthStore = StoreAction::Store;
    bool flag = false, flag2 = false;
    StockTexture stock = StockTexture::None;
    int name = 0;
    RenderTargetId target{}, source{}, depth{};
    int pass = 0;
    int subMesh = 0;
    int layerMask = -1;
    int queueMin = 0, queueMax = 0;
    int depthSlice = -1;
    uint32_t renderingLayerMask = 0xFFFFFFFFu;
    const engine::Object* material = nullptr;
    /// The renderer a DrawRenderer draws.
    const engine::Object* object = nullptr;
    Vector4 value{0.0f};
    RenderTextureDescriptor descriptor{};
    /// The texture a SetGlobalTextureObject binds, held until the buffer is cleared.
    std::shared_ptr<engine::Object> texture;
};

/// Queue ranges of the stock draws.
struct RenderQueueRange {
    int lower = 0, upper = 5000;
    static RenderQueueRange Opaque() { return {0, 2500}; }
    static RenderQueueRange Transparent() { return {2501, 5000}; }
    static RenderQueueRange All() { return {0, 5000}; }
};

class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<RenderOp>& ops() const { return ops_; }
    /// Forgets the operations, keeping the storage.
    void Clear() {
        ops_.clear();
        matrices_.clear();
        executed_ = 0;
    }
    /// How many operations from the start have been executed (the pipeline executes a camera's
    /// buffer piecewise, each operation once).
    size_t executed() const { return executed_; }
    void MarkExecuted(size_t count) { executed_ = count; }

    void SetRenderTarget(RenderTargetId color, LoadAction load = LoadAction::Load, StoreAction store = StoreAction::Store);
    void SetRenderTarget(RenderTargetId color, LoadAction colorLoad, StoreAction colorStore, RenderTargetId depth,
                         LoadAction depthLoad, StoreAction depthStore);
    /// One slice of a texture array (-1: every slice).
    void SetRenderTargetSlice(RenderTargetId color, int depthSlice);
    void ClearRenderTarget(bool depth, bool color, Color background);
    /// A full-screen copy through `material` (null: a plain copy); pass -1 draws every pass.
    void Blit(RenderTargetId source, RenderTargetId dest, const engine::Object* material = nullptr, int pass = -1);
    void DrawRenderers(int layerMask, RenderQueueRange range, std::string_view passTag = {});
    /// The same with the pass tag's id (PipelineId), for callers that look it up once.
    void DrawRenderers(int layerMask, RenderQueueRange range, int passTag);
    /// The same, drawing only the renderers whose rendering-layer mask shares a bit with
    /// `renderingLayerMask`.
    void DrawRenderers(int layerMask, RenderQueueRange range, std::string_view passTag, uint32_t renderingLayerMask);
    void DrawMesh(const engine::Object* material, int subMesh, int pass);
    void SetGlobalFloat(int name, float value);
    void SetGlobalVector(int name, Vector4 value);
    void SetGlobalTexture(int name, RenderTargetId texture);
    /// Binds a texture object; when it is missing (null or destroyed) the stock texture `fallback`
    /// is bound instead (None: the binding is cleared).
    void SetGlobalTexture(int name, std::shared_ptr<engine::Object> texture, StockTexture fallback);
    void SetGlobalMatrix(int name);
    void SetKeyword(int keyword, bool on, const engine::Object* material = nullptr);
    void SetViewProjectionIdentity(bool identity);
    /// Draws from here on with this view and projection (a camera of the caller's own).
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    /// The view and projection a SetViewProjectionMatrices operation of this buffer gave.
    std::pair<Matrix4x4, Matrix4x4> ViewProjection(const RenderOp& op) const;
    void SetViewport(Vector4 rect);
    void GetTemporaryRT(RenderTargetId id, const RenderTextureDescriptor& descriptor);
    void ReleaseTemporaryRT(RenderTargetId id);
    void BeginSample(int name);
    void EndSample(int name);
    /// Draws one renderer with `material` (null: its own material).
    void DrawRenderer(const engine::Object* renderer, const engine::Object* material, int subMesh = 0, int pass = -1);
    void SetComputeFloatParam(const engine::Object* shader, int name, float value);
    void SetComputeVectorParam(const engine::Object* shader, int name, Vector4 value);
    void SetComputeTextureParam(const engine::Object* shader, int kernel, int name, RenderTargetId texture);
    /// Runs a kernel (by its name id) over that many thread groups.
    void DispatchCompute(const engine::Object* shader, int kernelName, int groupsX, int groupsY, int groupsZ);

    /// Temporary targets come from `pool` while one is set (the pipeline sets its own for the
    /// camera being rendered); without a pool they are only recorded.
    void SetPool(RenderTargetPool* pool) { pool_ = pool; }
    /// The texture a live temporary target holds, or null.
    std::shared_ptr<PooledTexture> Temporary(RenderTargetId id) const;
    /// The texture the camera target stands for while the buffer records a camera (null: the
    /// screen).
    void SetCameraTarget(std::weak_ptr<engine::RenderTexture> target) { cameraTarget_ = std::move(target); }
    /// The texture a target names here: the camera target's, a live temporary's, else null.
    std::shared_ptr<engine::RenderTexture> Resolve(RenderTargetId id) const;
    size_t liveTemporaries() const { return temporaries_.size(); }
    /// Hands every temporary target still held back to the pool (the end of a camera).
    void ReleaseAllTemporaries();

    /// Operations of one kind, in order (tests).
    std::vector<const RenderOp*> OfKind(RenderOpKind kind) const;

private:
    RenderOp& Push(RenderOpKind kind);
    std::string name_;
    std::vector<RenderOp> ops_;
    std::vector<std::pair<Matrix4x4, Matrix4x4>> matrices_;  // view and projection pairs
    size_t executed_ = 0;
    RenderTargetPool* pool_ = nullptr;
    std::vector<std::pair<RenderTargetId, std::shared_ptr<PooledTexture>>> temporaries_;
    std::weak_ptr<engine::RenderTexture> cameraTarget_;
};

}  // namespace stalwyn::render
