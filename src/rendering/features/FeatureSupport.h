#pragma once
// What the game's features share: the full-screen draw into the camera, the layer test of the UI
// cameras and the blur pyramid's target names.
#include <array>
#include <string>

#include "platform/math/LayerMask.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

/// The mask bit of the layer "UI" (0 when the project has no such layer).
inline int UILayerMask() {
    const int layer = engine::LayerMask::NameToLayer("UI");
    return layer < 0 ? 0 : (1 << layer);
}

/// Whether a camera's culling mask draws the layer "UI".
inline bool CullsUILayer(const render::CameraData& camera) {
    return (camera.cullingMask & UILayerMask()) != 0;
}

/// Draws the full-screen mesh with `material` into the camera colour (with its depth), with the
/// view and projection set to identity around the draw.
inline void DrawFullScreenIntoCamera(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                     const engine::Object* material, int pass,
                                     render::LoadAction colorLoad = render::LoadAction::Load) {
    cmd.SetRenderTarget(r.cameraColorTarget(), colorLoad, render::StoreAction::Store, r.cameraDepthTarget(),
                        render::LoadAction::Load, render::StoreAction::Store);
    cmd.SetViewProjectionIdentity(true);
    cmd.DrawMesh(material, 0, pass);
    cmd.SetViewProjectionIdentity(false);
}

/// The down and up targets of the blur pyramid, "_BlurMipDown" + i and "_BlurMipUp" + i.
struct BlurPyramid {
    static constexpr int k_MaxPyramidSize = 16;
    struct Level {
        render::RenderTargetId down, up;
    };
    std::array<Level, k_MaxPyramidSize> levels;
    BlurPyramid() {
        for (int i = 0; i < k_MaxPyramidSize; ++i)
            levels[static_cast<size_t>(i)] = {render::RenderTargetId::Named("_BlurMipDown" + std::to_string(i)),
                                              render::RenderTargetId::Named("_BlurMipUp" + std::to_string(i))};
    }
    const Level& operator[](int i) const { return levels[static_cast<size_t>(i)]; }
};

}  // namespace stalwyn::rendering
