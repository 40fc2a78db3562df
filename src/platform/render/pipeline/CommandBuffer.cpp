/*
 * Records rendering commands as a list of typed operations and interns the names they refer to.
 * Each recording method appends an operation through Push and fills in just the fields its kind
 * uses. Temporary targets are the exception to pure recording: with a pool set, their textures are
 * taken and returned at once, so Resolve can find them while later passes are still being
 * recorded. Matrix pairs sit in a side list that operations index, so operations and matrices must
 * be cleared together.
 */
#include "platform/render/pipeline/CommandBuffer.h"

#include <deque>
#include <unordered_map>

#include "platform/render/pipeline/GL.h"

namespace stalwyn::render {

namespace {
// Looked up by view, so asking for a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    // The map's find accepts a string_view only when both the hash and the equality are
    // transparent, hence this type alongside std::equal_to<>. A view and a string of equal text
    // hash alike.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// A name's id is its index in `texts`, so entries must never be removed or reordered. Index 0
// holds the empty text and means no name. A deque keeps references to its elements valid as it
// grows at the end, which PipelineName relies on when it returns one.
struct Names {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::deque<std::string> texts{""};
};
// The table has no lock, so names must not be interned from two threads at once.
Names& Interned() {
    static Names names;
    return names;
}
}  // namespace

int PipelineId(std::string_view name) {
    auto& n = Interned();
    if (name.empty()) return 0;
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return it->second;
    // The size before the append is the new entry's index: the first name gets 1, the next 2.
    const int id = static_cast<int>(n.texts.size());
    n.texts.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& PipelineName(int id) {
    auto& n = Interned();
    // The camera target's id is -1, so it has to be picked out before the range check below, which
    // answers negative ids with the empty text.
    if (id == RenderTargetId::kCameraTarget) {
        static const std::string camera = "<camera target>";
        return camera;
    }
    if (id < 0 || static_cast<size_t>(id) >= n.texts.size()) return n.texts.front();
    return n.texts[static_cast<size_t>(id)];
}

// The reference lasts only until the next Push, which may move the vector's storage, so callers
// fill in the fields straight away.
RenderOp& CommandBuffer::Push(RenderOpKind kind) { return ops_.emplace_back(kind); }

// The depth target keeps its default id 0, meaning none is named.
void CommandBuffer::SetRenderTarget(RenderTargetId color, LoadAction load, StoreAction store) {
    auto& op = Push(RenderOpKind::SetRenderTarget);
    op.target = color;
    op.colorLoad = load;
    op.colorStore = store;
}

void CommandBuffer::SetRenderTarget(RenderTargetId color, LoadAction colorLoad, StoreAction colorStore,
                                    RenderTargetId depth, LoadAction depthLoad, StoreAction depthStore) {
    auto& op = Push(RenderOpKind::SetRenderTarget);
    op.target = color;
    op.colorLoad = colorLoad;
    op.colorStore = colorStore;
    op.depth = depth;
    op.depthLoad = depthLoad;
    op.depthStore = depthStore;
}

void CommandBuffer::SetRenderTargetSlice(RenderTargetId color, int depthSlice) {
    auto& op = Push(RenderOpKind::SetRenderTarget);
    op.target = color;
    op.depthSlice = depthSlice;
}

void CommandBuffer::ClearRenderTarget(bool depth, bool color, Color background) {
    auto& op = Push(RenderOpKind::ClearRenderTarget);
    op.flag = depth;
    op.flag2 = color;
    op.value = Vector4(background.r, background.g, background.b, background.a);
}

void CommandBuffer::Blit(RenderTargetId source, RenderTargetId dest, const engine::Object* material, int pass) {
    auto& op = Push(RenderOpKind::Blit);
    op.source = source;
    op.target = dest;
    op.material = material;
    // A plain copy has no material passes to choose from, so the default -1 is recorded as 0 for
    // it.
    op.pass = material ? pass : 0;
}

void CommandBuffer::DrawRenderers(int layerMask, RenderQueueRange range, std::string_view passTag) {
    DrawRenderers(layerMask, range, PipelineId(passTag));
}

void CommandBuffer::DrawRenderers(int layerMask, RenderQueueRange range, int passTag) {
    auto& op = Push(RenderOpKind::DrawRenderers);
    op.layerMask = layerMask;
    op.queueMin = range.lower;
    op.queueMax = range.upper;
    op.name = passTag;
    // The culling state is captured at recording time; changing it later does not alter draws
    // already recorded.
    op.flag = GL::invertCulling;
}

void CommandBuffer::DrawRenderers(int layerMask, RenderQueueRange range, std::string_view passTag,
                                  uint32_t renderingLayerMask) {
    DrawRenderers(layerMask, range, PipelineId(passTag));
    // The call above has just appended its operation, so the last one is the draw to restrict.
    ops_.back().renderingLayerMask = renderingLayerMask;
}

void CommandBuffer::DrawRenderer(const engine::Object* renderer, const engine::Object* material, int subMesh,
                                 int pass) {
    auto& op = Push(RenderOpKind::DrawRenderer);
    op.object = renderer;
    op.material = material;
    op.subMesh = subMesh;
    op.pass = pass;
}

void CommandBuffer::SetComputeFloatParam(const engine::Object* shader, int name, float value) {
    auto& op = Push(RenderOpKind::SetComputeParam);
    op.material = shader;
    // Numbers and vectors are set for every kernel, unlike SetComputeTextureParam, which names
    // one.
    op.pass = -1;
    op.name = name;
    op.value = Vector4{value, 0.0f, 0.0f, 0.0f};
}

void CommandBuffer::SetComputeVectorParam(const engine::Object* shader, int name, Vector4 value) {
    auto& op = Push(RenderOpKind::SetComputeParam);
    op.material = shader;
    op.pass = -1;
    op.name = name;
    op.value = value;
}

void CommandBuffer::SetComputeTextureParam(const engine::Object* shader, int kernel, int name, RenderTargetId texture) {
    auto& op = Push(RenderOpKind::SetComputeParam);
    op.material = shader;
    op.pass = kernel;
    op.name = name;
    op.source = texture;
}

void CommandBuffer::DispatchCompute(const engine::Object* shader, int kernelName, int groupsX, int groupsY, int groupsZ) {
    auto& op = Push(RenderOpKind::DispatchCompute);
    op.material = shader;
    op.name = kernelName;
    // Group counts travel as floats, which hold whole numbers exactly up to 16,777,216.
    op.value = Vector4{static_cast<float>(groupsX), static_cast<float>(groupsY), static_cast<float>(groupsZ), 0.0f};
}

void CommandBuffer::DrawMesh(const engine::Object* material, int subMesh, int pass) {
    auto& op = Push(RenderOpKind::DrawMesh);
    op.material = material;
    op.subMesh = subMesh;
    op.pass = pass;
}

void CommandBuffer::SetGlobalFloat(int name, float value) {
    auto& op = Push(RenderOpKind::SetGlobalFloat);
    op.name = name;
    op.value = Vector4(value, 0, 0, 0);
}

void CommandBuffer::SetGlobalVector(int name, Vector4 value) {
    auto& op = Push(RenderOpKind::SetGlobalVector);
    op.name = name;
    op.value = value;
}

void CommandBuffer::SetGlobalTexture(int name, RenderTargetId texture) {
    auto& op = Push(RenderOpKind::SetGlobalTexture);
    op.name = name;
    op.source = texture;
}

// Liveness is tested once, here. The operation then shares ownership of the texture, so the
// pointer stays valid until the operations are cleared, and `stock` stays None when a live texture
// is bound.
void CommandBuffer::SetGlobalTexture(int name, std::shared_ptr<engine::Object> texture, StockTexture fallback) {
    auto& op = Push(RenderOpKind::SetGlobalTextureObject);
    op.name = name;
    if (texture && texture->IsAlive())
        op.texture = std::move(texture);
    else
        op.stock = fallback;
}

void CommandBuffer::SetGlobalMatrix(int name) { Push(RenderOpKind::SetGlobalMatrix).name = name; }

void CommandBuffer::SetKeyword(int keyword, bool on, const engine::Object* material) {
    auto& op = Push(RenderOpKind::SetKeyword);
    op.name = keyword;
    op.flag = on;
    op.material = material;
}

void CommandBuffer::SetViewProjectionIdentity(bool identity) { Push(RenderOpKind::SetViewProjection).flag = identity; }

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    // `pass` serves as an index into the matrix list here. It is read before the pair is appended,
    // so the first pair gets 0.
    Push(RenderOpKind::SetViewProjectionMatrices).pass = static_cast<int>(matrices_.size());
    matrices_.emplace_back(view, projection);
}

std::pair<Matrix4x4, Matrix4x4> CommandBuffer::ViewProjection(const RenderOp& op) const {
    // The kind is checked first because in other operations `pass` is a shader pass or a kernel. A
    // mismatch or an index out of range gives two identity matrices.
    if (op.kind != RenderOpKind::SetViewProjectionMatrices || op.pass < 0 ||
        static_cast<size_t>(op.pass) >= matrices_.size())
        return {Matrix4x4(1.0f), Matrix4x4(1.0f)};
    return matrices_[static_cast<size_t>(op.pass)];
}

void CommandBuffer::SetViewport(Vector4 rect) { Push(RenderOpKind::SetViewport).value = rect; }

void CommandBuffer::GetTemporaryRT(RenderTargetId id, const RenderTextureDescriptor& descriptor) {
    auto& op = Push(RenderOpKind::GetTemporaryRT);
    op.target = id;
    op.descriptor = descriptor;
    // The request is recorded with or without a pool, but only a pool provides a texture for
    // Temporary and Resolve to find.
    if (!pool_) return;
    // Asking again for a live id replaces its target, as a second allocation under one name does.
    for (auto& [tid, texture] : temporaries_)
        if (tid == id) {
            // The old texture must go back before the assignment overwrites this list's pointer to
            // it. Reusing the entry keeps one texture per id.
            pool_->Release(texture);
            texture = pool_->Get(descriptor);
            return;
        }
    temporaries_.emplace_back(id, pool_->Get(descriptor));
}

// An id that is not live is still recorded, but nothing goes back to the pool.
void CommandBuffer::ReleaseTemporaryRT(RenderTargetId id) {
    Push(RenderOpKind::ReleaseTemporaryRT).target = id;
    for (size_t i = 0; i < temporaries_.size(); ++i)
        if (temporaries_[i].first == id) {
            if (pool_) pool_->Release(temporaries_[i].second);
            temporaries_.erase(temporaries_.begin() + static_cast<std::ptrdiff_t>(i));
            // Ids are unique in the list, so the search ends here, before the erased index could
            // be used again.
            return;
        }
}

std::shared_ptr<PooledTexture> CommandBuffer::Temporary(RenderTargetId id) const {
    for (const auto& [tid, texture] : temporaries_)
        if (tid == id) return texture;
    return nullptr;
}

// Null can mean the screen, a camera texture that no longer exists, or a name without a live
// temporary; callers cannot tell these apart from the result.
std::shared_ptr<engine::RenderTexture> CommandBuffer::Resolve(RenderTargetId id) const {
    if (id.id == RenderTargetId::kCameraTarget) return cameraTarget_.lock();
    if (temporaries_.empty()) return nullptr;
    return Temporary(id);
}

// Unlike ReleaseTemporaryRT this records no operation. Clear leaves the temporaries alone, so they
// need this call to be returned together.
void CommandBuffer::ReleaseAllTemporaries() {
    for (auto& [id, texture] : temporaries_)
        if (pool_) pool_->Release(texture);
    temporaries_.clear();
}

void CommandBuffer::BeginSample(int name) { Push(RenderOpKind::BeginSample).name = name; }

void CommandBuffer::EndSample(int name) { Push(RenderOpKind::EndSample).name = name; }

// The pointers refer to the buffer's own storage, so recording another operation or clearing the
// buffer can leave them dangling.
std::vector<const RenderOp*> CommandBuffer::OfKind(RenderOpKind kind) const {
    std::vector<const RenderOp*> out;
    for (const auto& op : ops_)
        if (op.kind == kind) out.push_back(&op);
    return out;
}

}  // namespace stalwyn::render
