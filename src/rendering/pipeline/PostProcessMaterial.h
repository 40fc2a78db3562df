#pragma once
// Post-process materials: a component on a node with a mesh renderer turns that renderer's
// material into a full-screen pass, drawn after the transparent objects or at the start of
// post-processing, ordered by location then priority (registration order among equals).
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

enum class PostProcessMaterialLocation { AfterTransparent = 0, BeforePostProcess = 1, AfterPostProcess = 2 };

class PostProcessMaterial final : public engine::Component {
public:
    PostProcessMaterial() : Component("PostProcessMaterial") {}

    PostProcessMaterialLocation m_Location = PostProcessMaterialLocation::AfterTransparent;
    int m_Priority = 0;
    bool m_UseStencil = false;
    std::weak_ptr<render::MeshRenderer> m_MeshRenderer;

    /// The renderer's shared material (null without renderer or material).
    std::shared_ptr<render::Material> material() const;
    /// Fills `block` from the renderer (left empty without one).
    void GetPropertyBlock(render::MaterialPropertyBlock& block) const;
    int layer() const;

    static bool op_LessThan(const PostProcessMaterial& a, const PostProcessMaterial& b) {
        return a.m_Location < b.m_Location || (a.m_Location == b.m_Location && a.m_Priority < b.m_Priority);
    }
    static bool op_GreaterThan(const PostProcessMaterial& a, const PostProcessMaterial& b) { return op_LessThan(b, a); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The registry the passes draw from.
class PostProcessMaterialCoreUtils {
public:
    struct BlockRange {
        int start = 0, end = 0;
    };
    static void Register(PostProcessMaterial& component);
    static void Unregister(PostProcessMaterial& component);
    /// Sorts the registrations (stable insertion sort) and rebuilds the location blocks.
    static void Prepare();
    /// Components of the location's block; with a mask other than -1 only those whose node's
    /// layer is in it.
    static int GetMaterialCount(PostProcessMaterialLocation location, int cullingMask);
    static int GetMaterialCount(int cullingMask);
    static BlockRange GetRange(PostProcessMaterialLocation location);
    static PostProcessMaterial* GetMaterial(int index);
    static void Clear();
};

/// Draws the after-transparent block over the renderer's colour double buffer.
class FullScreenEffectPass final : public render::RenderPass {
public:
    FullScreenEffectPass() : RenderPass("FullScreenEffectPass", 498) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
};

/// The before-post-process block inside the post-processing pass (ping-pong over the chain).
void DrawBeforePostProcess(render::CommandBuffer& cmd, const render::RenderingData& data, render::PostProcessChain& chain);

void RegisterPostProcessMaterialType();

}  // namespace stalwyn::rendering
