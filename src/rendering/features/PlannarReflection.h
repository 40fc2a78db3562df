#pragma once
// Planar reflection by a mirror camera: while enabled, the component keeps a hidden reflection
// camera and its texture ("_ReflectionTex"). At the start of the main camera it mirrors that
// camera's view about the plane through its node (normal: the node's up), clips everything
// below the plane with an oblique near plane and renders the reflection once, with the culling
// winding inverted and, if asked, without height fog. It follows the planar-reflection switch of
// the rendering LOD settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderTargetPool.h"

namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::rendering {

class PlannarReflection : public engine::Component {
public:
    PlannarReflection() : Component("PlannarReflection") {}

    render::Int2 TexSize{960, 540};
    bool ShowReflectCam = false;
    int RenderLayerMask = -1;
    engine::Camera::ClearFlags ClearType = engine::Camera::ClearFlags::SolidColor;
    Color BackgroundColor{0.0f, 0.0f, 1.0f, 0.0f};
    bool ExcludeHeightFog = true;

    std::shared_ptr<engine::Camera> _reflectionCamera;
    std::shared_ptr<render::PooledTexture> _reflectionRT;

    /// The reflection about the plane through `point` with unit normal `normal`: x maps to
    /// x - 2 (n.x - d) n with d = n.point.
    static Matrix4x4 ReflectionMatrix(Vector3 normal, Vector3 point);
    /// The plane (n, -n.p) in the space of a camera with that world-to-camera matrix.
    static Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 normal, Vector3 point);
    /// Sets the reflection camera up for viewing camera `view` (matrices, lens, mask, clear).
    void SetupReflectionCamera(const engine::Camera& view);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BeginCamera(engine::Camera& camera);
    uint64_t switchId_ = 0, beginId_ = 0;
    std::shared_ptr<engine::Node> cameraNode_;
    /// Renderers the switch being off at creation turned off: they come back with the switch.
    std::vector<std::weak_ptr<render::Renderer>> hiddenAtCreation_;
};

void RegisterPlannarReflectionType();

}  // namespace stalwyn::rendering
