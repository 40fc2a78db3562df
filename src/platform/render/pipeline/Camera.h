#pragma once
// A camera component: projection settings and the conversions between screen, viewport and
// world space. Screen space is in pixels with the origin at the bottom left.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/pipeline/TemporalAA.h"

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
    /// Width over height: the one set explicitly, else the pixel size's.
    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a > 0.0f ? a : 0.0f; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    /// The projection: the one set explicitly, else the one the settings give.
    Matrix4x4 projectionMatrix() const;
    /// World to camera space (camera looks down +Z in world terms, -Z in view space): the one
    /// set explicitly, else the node's.
    Matrix4x4 worldToCameraMatrix() const;
    /// Explicit matrices stay until reset (a reset goes back to the settings and the node).
    void SetProjectionMatrix(const Matrix4x4& m) { projectionOverride_ = m, hasProjection_ = true; }
    void SetWorldToCameraMatrix(const Matrix4x4& m) { viewOverride_ = m, hasView_ = true; }
    void ResetProjectionMatrix() { hasProjection_ = false; }
    void ResetWorldToCameraMatrix() { hasView_ = false; }
    /// The settings' projection with its near plane replaced by `clipPlane` (camera space:
    /// points p with dot(clipPlane, (p, 1)) < 0 are clipped), the far plane kept as far as the
    /// oblique plane allows.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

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
    enum class AntialiasingMode { None = 0, FastApproximate = 1, SubpixelMorphological = 2, TemporalAntiAliasing = 3 };
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
    RenderType renderType = RenderType::Base;
    std::vector<std::weak_ptr<Camera>> cameraStack;  // overlays of a base camera, drawn in order
    AntialiasingMode antialiasing = AntialiasingMode::None;
    /// How thoroughly SMAA looks for edges.
    enum class AntialiasingQuality { Low = 0, Medium = 1, High = 2 };
    AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
    /// Post-processing starts by replacing not-a-number and infinite pixels with black.
    bool stopNaN = false;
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
    /// Whether the camera asks for the opaque-colour copy: off, on, or as the pipeline asset says.
    CameraOverrideOption requiresColorOption = CameraOverrideOption::UsePipelineSettings;
    /// What the camera is for (the pipeline's passes tell reflections and previews apart).
    enum class Type { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };
    Type cameraType = Type::Game;
    /// Textures the camera asks the pipeline for (Depth = 1, DepthNormals = 2, MotionVectors = 4).
    int depthTextureMode = 0;
    bool renderShadows = true;
    /// Whether the camera's target may change size at run time (temporal anti-aliasing stays off).
    bool allowDynamicResolution = false;

    // Temporal anti-aliasing of the camera: its settings (copied into the camera data every
    // frame), its history and its motion between frames. A reset asked for is done at the next
    // render's setup.
    render::TemporalAA::Settings taaSettings;
    std::shared_ptr<render::TaaPersistentData> taaPersistentData = std::make_shared<render::TaaPersistentData>();
    render::MotionVectorsPersistentData motionVectorsPersistentData;
    bool resetHistory = false;

private:
    int64_t renderCount_ = 0;
    Matrix4x4 projectionOverride_{1.0f}, viewOverride_{1.0f};
    bool hasProjection_ = false, hasView_ = false;
    float aspectOverride_ = 0.0f;
};

}  // namespace stalwyn::engine
