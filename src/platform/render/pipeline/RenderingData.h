#pragma once
// What the passes of one camera know about it this frame: the camera's data, the shadow data and
// the frame's timing.
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineAsset.h"

namespace stalwyn::render {

enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };
/// How the final image reaches the camera's size from its colour target's.
enum class ImageScalingMode { None = 0, Upscaling = 1, Downscaling = 2 };

struct CameraData {
    engine::Camera* camera = nullptr;
    CameraType cameraType = CameraType::Game;
    engine::Camera::RenderType renderType = engine::Camera::RenderType::Base;
    bool isLastInStack = true;
    bool isUICamera = false;
    bool nextIsUICamera = false;
    bool singleUI = false;
    bool hasSingleUI = false;
    bool postProcessEnabled = false;
    engine::Camera::AntialiasingMode antialiasing = engine::Camera::AntialiasingMode::None;
    engine::Camera::AntialiasingQuality antialiasingQuality = engine::Camera::AntialiasingQuality::High;
    bool isStopNaNEnabled = false;
    int msaaSamples = 1;
    float renderScale = 1.0f;
    int pixelWidth = 1, pixelHeight = 1;  // the camera's
    int scaledWidth = 1, scaledHeight = 1;  // its colour target's, after the render scale
    int cullingMask = -1;
    int volumeLayerMask = 1;
    bool requiresDepthTexture = false;
    bool requiresOpaqueTexture = false;
    ImageScalingMode imageScalingMode = ImageScalingMode::None;
    bool allowDynamicResolution = false;
    /// The camera's temporal anti-aliasing this frame: a copy of its settings and its history.
    TemporalAA::Settings taaSettings;
    TaaPersistentData* taaPersistentData = nullptr;
    /// The camera's view-projection this frame and last frame's (for motion vectors).
    MotionVectorsPersistentData* motionVectorsPersistentData = nullptr;
    /// The sizes of the temporal configuration (output = internal without TAAU).
    Int2 taaOutputSize{}, taaInternalSize{};

    /// The stock conditions of temporal anti-aliasing: TAA asked for, a history object, one
    /// sample, no dynamic resolution, post-processing on.
    bool TemporalAAConditions() const {
        return antialiasing == engine::Camera::AntialiasingMode::TemporalAntiAliasing && taaPersistentData &&
               msaaSamples == 1 && !allowDynamicResolution && postProcessEnabled;
    }
    bool IsTAAUEnabled() const { return TemporalAAConditions() && taaSettings.mode == TemporalAAMode::TAAU; }
    bool IsLegacyTAAEnabled() const { return TemporalAAConditions() && taaSettings.mode == TemporalAAMode::Legacy; }
    bool IsTemporalAAEnabled() const { return IsTAAUEnabled() || IsLegacyTAAEnabled(); }
    bool upscaling() const { return imageScalingMode == ImageScalingMode::Upscaling; }
};

struct ShadowData {
    bool supportsMainLightShadows = true;
    int mainLightShadowmapResolution = 2048;
    int mainLightShadowCascadesCount = 1;
    bool bShadowProjectionCtrl = false;
    float shadowProjectionScale = 1.0f;
    float shadowProjectionHorizontalOffset = 0.0f;
    float shadowProjectionVerticalOffset = 0.0f;
};

struct RenderingData {
    CameraData cameraData;
    ShadowData shadowData;
    const PipelineAsset* asset = nullptr;
    float deltaTime = 0.0f;
    bool postProcessingEnabled = false;
};

}  // namespace stalwyn::render
