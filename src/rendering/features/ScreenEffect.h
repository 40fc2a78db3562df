#pragma once
// A quad kept just in front of each rendering camera (1% of the way from the near to the far
// plane), drawn by the node's mesh renderer with a material of its own; SphereScanScreenEffect
// writes the sphere scan into that material.
#include <array>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "rendering/features/SphereScan.h"

namespace stalwyn::rendering {

class ScreenEffect : public engine::Component {
public:
    explicit ScreenEffect(std::string name = "ScreenEffect") : Component(std::move(name)) {}
    ~ScreenEffect() override;

    std::string shader = "Corvane/ScreenEffect";
    std::shared_ptr<render::Material> material;
    std::shared_ptr<render::Mesh> mesh;
    /// Enabled instances.
    static inline int instanceCount = 0;

    /// The quad's corners in world space for a camera (bottom left, top left, top right, bottom
    /// right).
    static std::array<Vector3, 4> QuadCorners(const engine::Camera& camera);

    virtual bool HasTransformChange(const engine::Camera& camera);
    /// The quad mesh and the material, once.
    virtual void Init();
    /// Places the quad in front of the camera.
    virtual void SetUp(engine::Camera& camera);

protected:
    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    render::RenderPipeline::CallbackId beginCamera_ = 0;
};

class SphereScanScreenEffect final : public ScreenEffect, public SphereScanValues {
public:
    SphereScanScreenEffect() : ScreenEffect("SphereScanScreenEffect") {}
    std::weak_ptr<engine::Object> volume;
    float edgeFlickerTimer = 0.0f;
    void SetUp(engine::Camera& camera) override;
};

/// Registers the quad and the scan on it for content (the quad's shader by name).
void RegisterSphereScanScreenEffectType();

}  // namespace stalwyn::rendering
