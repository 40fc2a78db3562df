/*
 * Keeps a shared list of enabled post-process components and draws their materials as full-screen
 * passes. Components join the list in OnEnable and leave in OnDisable; Prepare sorts it and cuts
 * it into one index range per location, and the two draw functions walk their range by index. The
 * ranges describe the list as it stood at the last Prepare, so Prepare has to run after
 * registrations, locations or priorities change and before anything is drawn. Each draw reads the
 * image the previous one wrote, so effects stack in list order.
 */
#include "rendering/pipeline/PostProcessMaterial.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace stalwyn::rendering {

namespace {
// The pointers are not owned, so a component must be unregistered before it is destroyed. Four
// borders describe three blocks: block l runs from start[l] up to, but not including, start[l +
// 1].
struct Registry {
    std::vector<PostProcessMaterial*> list;
    std::array<int, 4> start{0, 0, 0, 0};
};
Registry& R() {
    static Registry registry;
    return registry;
}
// Mask -1 accepts every layer. Otherwise the layer picks one bit: layer 5 tests bit value 32. The
// & 31 keeps the shift within the 32 bits of the mask.
bool InMask(const PostProcessMaterial& c, int mask) {
    return mask == -1 || (static_cast<unsigned>(mask) & (1u << (c.layer() & 31))) != 0;
}
const int kMainTex = render::PipelineId("_MainTex");
}  // namespace

std::shared_ptr<render::Material> PostProcessMaterial::material() const {
    auto renderer = m_MeshRenderer.lock();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

void PostProcessMaterial::GetPropertyBlock(render::MaterialPropertyBlock& block) const {
    if (auto renderer = m_MeshRenderer.lock()) renderer->GetPropertyBlock(block);
}

int PostProcessMaterial::layer() const { return node() ? node()->layer() : 0; }

// The renderer is looked up again on every enable, replacing whatever m_MeshRenderer held. The
// weak reference does not keep it alive, so material() has to cope with it disappearing later.
void PostProcessMaterial::OnEnable() {
    m_MeshRenderer = node()->GetComponent<render::MeshRenderer>();
    PostProcessMaterialCoreUtils::Register(*this);
}

void PostProcessMaterial::OnDisable() { PostProcessMaterialCoreUtils::Unregister(*this); }

void PostProcessMaterialCoreUtils::Register(PostProcessMaterial& c) {
    auto& list = R().list;
    // A second entry for the same component would draw its effect twice. The new entry goes at the
    // end and belongs to no block until Prepare has run.
    if (std::find(list.begin(), list.end(), &c) == list.end()) list.push_back(&c);
}

void PostProcessMaterialCoreUtils::Unregister(PostProcessMaterial& c) { std::erase(R().list, &c); }

void PostProcessMaterialCoreUtils::Prepare() {
    auto& r = R();
    auto& list = r.list;
    // Only a strictly smaller element moves forward, which keeps equal ones in registration order.
    // A list already in order costs one comparison per step.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && PostProcessMaterial::op_LessThan(*list[j], *list[j - 1]); --j)
            std::swap(list[j - 1], list[j]);
    r.start[0] = 0;
    int i = 0;
    const int n = static_cast<int>(list.size());
    for (int location = 0; location < 2; ++location) {
        while (i < n && static_cast<int>(list[static_cast<size_t>(i)]->m_Location) <= location) ++i;
        // Sorted locations 0, 0, 1, 2 give the borders 0, 2, 3, 4. A location without components
        // gets two equal borders and so an empty range.
        r.start[static_cast<size_t>(location + 1)] = i;
    }
    r.start[3] = n;
}

PostProcessMaterialCoreUtils::BlockRange PostProcessMaterialCoreUtils::GetRange(PostProcessMaterialLocation location) {
    const auto l = static_cast<size_t>(location);
    return {R().start[l], R().start[l + 1]};
}

int PostProcessMaterialCoreUtils::GetMaterialCount(PostProcessMaterialLocation location, int cullingMask) {
    const auto range = GetRange(location);
    int count = 0;
    for (int i = range.start; i < range.end; ++i)
        if (InMask(*R().list[static_cast<size_t>(i)], cullingMask)) ++count;
    return count;
}

int PostProcessMaterialCoreUtils::GetMaterialCount(int cullingMask) {
    int count = 0;
    for (auto* c : R().list)
        if (InMask(*c, cullingMask)) ++count;
    return count;
}

// The index counts through the whole sorted list, not within a block, so the values from GetRange
// can be passed in unchanged.
PostProcessMaterial* PostProcessMaterialCoreUtils::GetMaterial(int index) {
    auto& list = R().list;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

// Replacing the whole registry also zeroes the borders, so no range points into the emptied list.
// Components that are still enabled come back only through another Register.
void PostProcessMaterialCoreUtils::Clear() { R() = Registry{}; }

void FullScreenEffectPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) {
    static const int scope = render::PipelineId("AfterTransparent");
    static const int projection = render::PipelineId("_FullscreenProjMat");
    const int mask = data.cameraData.cullingMask;
    // Leaves before any command is recorded, so a frame without matching components changes no
    // render state.
    if (PostProcessMaterialCoreUtils::GetMaterialCount(PostProcessMaterialLocation::AfterTransparent, mask) < 1) return;
    const auto depth = r.cameraDepthTarget();
    auto source = r.cameraColorTarget();
    auto dest = r.backColorBuffer();
    cmd.BeginSample(scope);
    cmd.SetViewProjectionIdentity(true);
    cmd.SetGlobalMatrix(projection);
    const auto range = PostProcessMaterialCoreUtils::GetRange(PostProcessMaterialLocation::AfterTransparent);
    render::MaterialPropertyBlock block;
    for (int i = range.start; i < range.end; ++i) {
        auto* c = PostProcessMaterialCoreUtils::GetMaterial(i);
        auto material = c->material();
        // Without a renderer there is no material either: skipped like one without material.
        if (!material || !InMask(*c, mask)) continue;
        cmd.SetGlobalTexture(kMainTex, source);
        if (c->m_UseStencil) {
            // The draw may leave out pixels through the stencil test, so the current image is
            // copied into the target first and loaded rather than discarded. The depth target is
            // bound alongside to supply the stencil.
            cmd.Blit(source, dest);
            cmd.SetRenderTarget(dest, render::LoadAction::Load, render::StoreAction::Store, depth,
                                render::LoadAction::Load, render::StoreAction::Store);
        } else {
            cmd.SetRenderTarget(dest);
        }
        c->GetPropertyBlock(block);
        cmd.DrawMesh(material.get(), 0, 0);
        // One block serves all draws; without this, properties of one renderer could carry over
        // into the next draw.
        block.Clear();
        r.SwapColorBuffer();
        // The image just written becomes the next input. With buffers A and B, the first effect
        // reads A and writes B, and the second reads B and writes A. Skipped components never get
        // here, so they do not disturb the alternation.
        source = dest;
        dest = r.backColorBuffer();
    }
    cmd.SetViewProjectionIdentity(false);
    // Later passes continue on the camera's current colour target, loaded so that the finished
    // image is kept.
    cmd.SetRenderTarget(r.cameraColorTarget(), render::LoadAction::Load, render::StoreAction::Store, depth,
                        render::LoadAction::Load, render::StoreAction::Store);
    cmd.EndSample(scope);
}

void DrawBeforePostProcess(render::CommandBuffer& cmd, const render::RenderingData& data, render::PostProcessChain& chain) {
    static const int scope = render::PipelineId("BeforePostProcess");
    if (PostProcessMaterialCoreUtils::GetMaterialCount(PostProcessMaterialLocation::BeforePostProcess,
                                                       data.cameraData.cullingMask) < 1)
        return;
    cmd.BeginSample(scope);
    cmd.SetViewProjectionIdentity(true);
    const auto range = PostProcessMaterialCoreUtils::GetRange(PostProcessMaterialLocation::BeforePostProcess);
    render::MaterialPropertyBlock block;
    for (int i = range.start; i < range.end; ++i) {
        auto* c = PostProcessMaterialCoreUtils::GetMaterial(i);
        auto material = c->material();
        // Skipping before the swap matters: chain.source must stay the last image drawn, and a
        // swap without a draw would hand the next effect a target nobody filled.
        if (!material) continue;
        cmd.SetGlobalTexture(kMainTex, chain.source);
        cmd.SetRenderTarget(chain.dest);
        c->GetPropertyBlock(block);
        cmd.DrawMesh(material.get(), 0, 0);
        block.Clear();
        chain.Swap();
    }
    cmd.SetViewProjectionIdentity(false);
    cmd.EndSample(scope);
}

void RegisterPostProcessMaterialType() {
    reflect::Enum<PostProcessMaterialLocation>("PostProcessMaterialLocation")
        .Value("AfterTransparent", PostProcessMaterialLocation::AfterTransparent)
        .Value("BeforePostProcess", PostProcessMaterialLocation::BeforePostProcess)
        .Value("AfterPostProcess", PostProcessMaterialLocation::AfterPostProcess);
    reflect::Class<PostProcessMaterial>("PostProcessMaterial")
        .Base<engine::Component>()
        .Field("m_Location", &PostProcessMaterial::m_Location)
        .Field("m_Priority", &PostProcessMaterial::m_Priority)
        .Field("m_UseStencil", &PostProcessMaterial::m_UseStencil)
        .Field("m_MeshRenderer", &PostProcessMaterial::m_MeshRenderer);
}

}  // namespace stalwyn::rendering
