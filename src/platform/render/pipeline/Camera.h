#pragma once
// A camera component: projection settings and the conversions between screen, viewport and
// world space. Screen space is in pixels with the origin at the bottom left.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::engine {

class Camera : public Component {
public:
    Camera() : Component("Camera") {}

    /// How a physical camera fits its sensor to the screen.
    enum class GateFitMode { None = 0, Vertical = 1, Horizontal = 2, Fill = 3, Overscan = 4 };

    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised viewport
    std::shared_ptr<RenderTexture> targetTexture;
    // Physical-camera settings: with them on, the sensor and focal length describe the lens.
    bool usePhysicalProperties = false;
    Vector2 sensorSize{36.0f, 24.0f};  // millimetres
    float focalLength = 50.0f;         // millimetres
    GateFitMode gateFit = GateFitMode::Horizontal;

    /// The first enabled camera on a node tagged "MainCamera", or nullptr.
    static std::shared_ptr<Camera> main();
    /// Enabled cameras, in enable order.
    static std::vector<std::shared_ptr<Camera>> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    /// World to camera space (camera looks down +Z in world terms, -Z in view space).
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;  // z = distance from the camera
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // z = distance from the camera
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // --- physical lens, explicit rendering, post-processing -------------------------------------
    /// Whether the render pipeline runs its post effects for this camera (off until asked).
    bool renderPostProcessing = false;
    /// The vertical field of view the projection uses, in degrees: fieldOfView, or with physical
    /// properties the one that the sensor, focal length and gate fit give at the current aspect.
    float effectiveFieldOfView() const;
    /// Vertical field of view of a lens: 2 atan(sensor height / (2 focal length)), in degrees.
    static float FocalLengthToFieldOfView(float focalLength, float sensorHeight);

    /// Renders once now through the render pipeline, into targetTexture when set, else into the
    /// active render target: the render count grows, the pipeline's begin-camera callbacks (the
    /// render observers among them) run with this camera, its passes record, then end-camera.
    /// Works on a disabled camera, which is how cameras that only render when asked are driven.
    void Render();
    /// Times this camera rendered (the frame loop's renders and explicit ones).
    int64_t renderCount() const { return renderCount_; }
    void CountRender() { ++renderCount_; }
    using RenderObserver = std::function<void(Camera&)>;
    using ObserverId = uint64_t;
    /// A begin-camera callback of the render pipeline under its older name.
    static ObserverId AddRenderObserver(RenderObserver observer);
    static void RemoveRenderObserver(ObserverId id);
    /// Appends the enabled cameras (enable order) without allocating beyond `out`'s growth.
    static void AppendEnabledCameras(std::vector<std::shared_ptr<Camera>>& out);
    /// Nodes whose layer is in the culling mask, below `root` (root included): what Render draws.
    std::vector<Node*> VisibleNodes(Node& root) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Render-pipeline data: a base camera draws first, then the overlay cameras of its stack in
    // order; post-processing, anti-aliasing and the volume layers it blends are per camera.
    enum class RenderType { Base = 0, Overlay = 1 };
    enum class AntialiasingMode { None = 0, FastApproximate = 1, SubpixelMorphological = 2 };
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
    RenderType renderType = RenderType::Base;
    std::vector<std::weak_ptr<Camera>> cameraStack;  // overlays of a base camera, drawn in order
    AntialiasingMode antialiasing = AntialiasingMode::None;
    int volumeLayerMask = 1;
    ClearFlags clearFlags = ClearFlags::Skybox;
    /// Per-layer cull distances (0: the far plane); spherical measures them from the camera.
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    /// Whether the camera asks for a depth texture: off, on, or as the pipeline asset says.
    enum class CameraOverrideOption { Off = 0, On = 1, UsePipelineSettings = 2 };
    CameraOverrideOption requiresDepthOption = CameraOverrideOption::UsePipelineSettings;
    /// A UI camera a base camera refers to outside its stack (the pipeline draws stacked
    /// cameras only).
    std::weak_ptr<Camera> m_UICamera;
private:
    int64_t renderCount_ = 0;
};

}  // namespace stalwyn::engine
