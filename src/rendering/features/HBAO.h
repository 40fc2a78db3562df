#pragma once
// Horizon-based ambient occlusion: occlusion and blur at half resolution into two targets kept
// across frames, then composited into the camera colour just before post-processing.
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"

namespace stalwyn::rendering {

struct HBAOSettings {
    float intensity = 1.0f;
    float radius = 1.2f;
    float maxRadiusPixelCount = 256.0f;
    float angleBias = 0.05f;
    float maxDistance = 150.0f;
    float distanceFalloff = 50.0f;
    float sharpness = 8.0f;

    float Intensity() const { return intensity; }
    void setIntensity(float v) { intensity = v; }
    float Radius() const { return radius; }
    void setRadius(float v) { radius = v; }
    float MaxRadiusPixelCount() const { return maxRadiusPixelCount; }
    void setMaxRadiusPixelCount(float v) { maxRadiusPixelCount = v; }
    float AngleBias() const { return angleBias; }
    void setAngleBias(float v) { angleBias = v; }
    float MaxDistance() const { return maxDistance; }
    void setMaxDistance(float v) { maxDistance = v; }
    float DistanceFalloff() const { return distanceFalloff; }
    void setDistanceFalloff(float v) { distanceFalloff = v; }
    float Sharpness() const { return sharpness; }
    void setSharpness(float v) { sharpness = v; }
};

/// The globals one HBAO frame publishes, from the settings, the target size and the field of view.
struct HBAOGlobals {
    float radius, negativeInverseSquareRadius, maxRadiusPixelCount, aoMultiplier;
    static HBAOGlobals Of(const HBAOSettings& s, int width, int height, float fieldOfView);
};

class HBAORenderPass final : public render::RenderPass {
public:
    HBAORenderPass(std::shared_ptr<HBAOSettings> settings, std::shared_ptr<render::Material> material)
        : RenderPass("HBAO", render::RenderPassEvent::BeforeRenderingPostProcessing),
          hbaoSettings(std::move(settings)), material(std::move(material)) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;
    /// Releases both targets.
    void Dispose();

    std::shared_ptr<HBAOSettings> hbaoSettings;
    std::shared_ptr<render::Material> material;
    /// The description both half-resolution targets have now (width 0: none allocated).
    render::RenderTextureDescriptor targetDescriptor{0, 0};
    Matrix4x4 inversedPMatrix{1.0f}, inversedVPMatrix{1.0f};
    /// Times the two targets were (re)allocated.
    int allocations = 0;

private:
    std::shared_ptr<render::PooledTexture> temp_, hbao_;
};

class HBAORendererFeature final : public render::RendererFeature {
public:
    HBAORendererFeature() : RendererFeature("HBAO", "HBAORendererFeature") {}
    std::string shader = "Hidden/Corvane/HBAO";
    std::shared_ptr<HBAOSettings> hbaoSettings = std::make_shared<HBAOSettings>();
    std::unique_ptr<HBAORenderPass> hbaoPass;
    std::shared_ptr<render::Material> hbaoMaterial;

    void Create() override;
    /// Game cameras that draw the layer "UI" get none; others need post-processing on.
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
    void Dispose() override;
};

}  // namespace stalwyn::rendering
