#pragma once
// The sphere scan: an expanding sphere with a glowing edge band. The renderer feature draws it
// full-screen after the transparent objects from the blended SphereScanVolume; the scene
// components write the same shader values into the material of a mesh on their node, the sphere
// centred on the node.
#include <array>
#include <cfloat>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/volume/VolumeComponent.h"
#include "platform/render/volume/VolumeParameter.h"

namespace stalwyn::engine {
class Camera;
}
namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::rendering {

class SphereScanVolume final : public render::VolumeComponentOf<SphereScanVolume> {
public:
    SphereScanVolume() : VolumeComponentOf("SphereScanVolume") {
        AddParameters({&Center, &Radius, &OutterSphereEdgeRatio, &MiddleSphereEdgeRatio, &InnerSphereEdgeRatio,
                       &Strength, &Luminace, &EdgeTex_ST, &EdgeColor, &EdgeFlickerTimeScale, &EdgeBlendData});
    }
    bool IsActive() const { return Radius.value > 0.0f && Strength.value > 0.0f; }
    bool IsTileCompatible() const { return false; }

    /// The centre in x, y, z (w unused).
    render::Vector4Parameter Center{Vector4{0.0f}};
    render::ClampedFloatParameter Radius{10.0f, 0.0f, FLT_MAX};
    render::ClampedFloatParameter OutterSphereEdgeRatio{0.0f, 0.0f, 1.0f};
    render::ClampedFloatParameter MiddleSphereEdgeRatio{0.1f, 0.0f, 1.0f};
    render::ClampedFloatParameter InnerSphereEdgeRatio{0.0f, 0.0f, 1.0f};
    render::ClampedFloatParameter Strength{0.0f, 0.0f, 1.0f};
    render::ClampedFloatParameter Luminace{0.3f, 0.0f, 1.0f};
    render::Vector4Parameter EdgeTex_ST{Vector4{1.0f, 1.0f, 0.0f, 0.0f}};
    render::ColorParameter EdgeColor{Color{1, 1, 1, 1}};
    render::FloatParameter EdgeFlickerTimeScale{1.0f};
    render::Vector4Parameter EdgeBlendData{Vector4{0.0f, 0.0f, 2.0f, 0.0f}};
};

class SphereScanRenderPass final : public render::RenderPass {
public:
    static constexpr const char* ProfilerTag = "Sphere Scan";
    explicit SphereScanRenderPass(std::shared_ptr<render::Material> material)
        : RenderPass(ProfilerTag, render::RenderPassEvent::AfterRenderingTransparents), material(std::move(material)) {}
    void Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd, const render::RenderingData& data) override;

    std::shared_ptr<render::Material> material;
    float edgeFlickerTimer = 0.0f;
};

class SphereScanRenderFeature final : public render::RendererFeature {
public:
    SphereScanRenderFeature() : RendererFeature("SphereScan", "SphereScanRenderFeature") {}
    std::string shader = "Hidden/Corvane/SphereScan";
    std::unique_ptr<SphereScanRenderPass> renderPass;

    void Create() override;
    /// Every camera that does not draw the layer "UI".
    void AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) override;
};

/// The scan values a scene component writes each frame.
struct SphereScanValues {
    float sphereRadius = 10.0f;
    float outterSphereEdgeRatio = 0.0f;
    float middleSphereEdigeRatio = 0.1f;
    float innderSphereEdigeRatio = 0.0f;
    float strength = 1.0f;
    float luminance = 0.3f;
    std::shared_ptr<engine::Object> edgeTex;
    Vector4 edgeTex_ST{1.0f, 1.0f, 0.0f, 0.0f};
    Color edgeColor{1, 1, 1, 1};
    int edgeBlendOp = 0;
    int edgeSrcBlendMode = 0;
    int edgeDestBlendMode = 2;
    float edgeFlickerTimeScale = 1.0f;
    std::weak_ptr<engine::Camera> camera;
    Matrix4x4 vpMatrix{1.0f};
    bool hasVPMatrix = false;

    /// Advances the flicker timer by the frame's game time and writes every value into `m`.
    void Write(render::Material& m, Vector3 centre, float& edgeFlickerTimer) const;
    /// vpMatrix = the camera's projection x its world-to-camera matrix (nothing without one).
    void SetVPMatrix();

    /// `vpMatrix` as content writes it: 16 numbers, row by row.
    std::array<float, 16> vpMatrixRows() const;
    void setVpMatrixRows(const std::array<float, 16>& rows);
};

/// Writes the scan into the mesh renderer's shared material.
class SphereScanConfig : public engine::Component, public SphereScanValues {
public:
    SphereScanConfig() : Component("SphereScanConfig") {}
    float edgeFlickerTimer = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<render::Material> material_;
};

/// Writes the scan into the mesh renderer's own material instance.
class SphereScanSettings : public engine::Component, public SphereScanValues {
public:
    SphereScanSettings() : Component("SphereScanSettings") {}
    /// Kept for the editor; the code does not read it.
    std::weak_ptr<engine::Object> volume;
    float edgeFlickerTimer = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<render::Material> material_;
};

/// The scan components and the fields content sets on them.
void RegisterSphereScanTypes();
/// The scan values' fields, for each class that carries them.
template <class C, class Builder>
void AddSphereScanFields(Builder& b) {
    b.Field("sphereRadius", &C::sphereRadius)
        .Field("outterSphereEdgeRatio", &C::outterSphereEdgeRatio)
        .Field("middleSphereEdigeRatio", &C::middleSphereEdigeRatio)
        .Field("innderSphereEdigeRatio", &C::innderSphereEdigeRatio)
        .Field("strength", &C::strength)
        .Field("luminance", &C::luminance)
        .Field("edgeTex", &C::edgeTex)
        .Field("edgeTex_ST", &C::edgeTex_ST)
        .Field("edgeColor", &C::edgeColor)
        .Field("edgeBlendOp", &C::edgeBlendOp)
        .Field("edgeSrcBlendMode", &C::edgeSrcBlendMode)
        .Field("edgeDestBlendMode", &C::edgeDestBlendMode)
        .Field("edgeFlickerTimeScale", &C::edgeFlickerTimeScale)
        .Field("camera", &C::camera)
        .Property("vpMatrix", &C::vpMatrixRows, &C::setVpMatrixRows)
        .Field("hasVPMatrix", &C::hasVPMatrix);
}

}  // namespace stalwyn::rendering
