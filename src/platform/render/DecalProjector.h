#pragma once
// A decal projector: projects its material onto the opaque surfaces inside a box in front of its
// node (size, pivot). The decal renderer feature draws every enabled projector a camera's
// culling mask sees after the opaque objects, fading by the projector's fade factor.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/RenderPass.h"

namespace stalwyn::render {

class DecalProjector : public engine::Component {
public:
    DecalProjector() : Component("DecalProjector") {}

    std::shared_ptr<Material> material;
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 pivot{0.0f, 0.0f, 0.5f};
    float fadeFactor = 1.0f;
    float drawDistance = 1000.0f;

    /// The enabled projectors, in enable order.
    static const std::vector<DecalProjector*>& enabledProjectors();
    /// Told of every projector that comes into the scene (true) or leaves it (false): what
    /// tracks demand for the depth copy installs it (null: nobody).
    static void SetDemandHook(std::function<void(bool added)> hook);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// The renderer feature that draws the decals ("DrawDecals", after the opaque objects): each
/// enabled projector with a material, a node in the camera's culling mask, a fade above zero and
/// within its draw distance of the camera, drawn with its material (pass 0).
class DecalRendererFeature final : public RendererFeature {
public:
    DecalRendererFeature();
    void AddRenderPasses(PipelineRenderer& renderer, RenderingData& data) override;

private:
    class Pass final : public RenderPass {
    public:
        Pass() : RenderPass("DrawDecals", RenderPassEvent::AfterRenderingOpaques) {}
        void Execute(PipelineRenderer& renderer, CommandBuffer& cmd, const RenderingData& data) override;
    };
    Pass pass_;
};

}  // namespace stalwyn::render
