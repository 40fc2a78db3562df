#pragma once
// The values of one post-effect clip, per family: what the author edits on the clip's template,
// copied into the clip's playable when the graph is built. They hold no logic; the family's
// mixer reads them.
#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn::rendering {

class CircleBlurBehaviour : public engine::PlayableBehaviour {
public:
    float m_BlurRadian = 0.0f;
    float m_BlurStartRange = 0.0f;
    /// The node whose screen position centres the blur.
    engine::ExposedReference m_Target;
    /// The camera that sees m_Target (the main camera when it names none).
    engine::ExposedReference m_Camera;
    float m_RadialCenterX = 0.0f;
    float m_RadialCenterY = 0.0f;
};

class DepthOfFieldBehaviour : public engine::PlayableBehaviour {
public:
    render::DepthOfFieldMode mode = render::DepthOfFieldMode::Off;
    float gaussianStart = 10.0f;
    float gaussianEnd = 30.0f;
    float gaussianMaxRadius = 0.0f;
    bool highQualitySampling = false;
    float focusDistance = 10.0f;
    float aperture = 5.6f;
    float focalLength = 50.0f;
    int32_t bladeCount = 5;
    float bladeCurvature = 0.0f;
    float bladeRotation = 0.0f;
};

class GlitchAnalogNoiseBehaviour : public engine::PlayableBehaviour {
public:
    float NoiseFading = 0.0f;
    float NoiseSpeed = 0.0f;
    float LuminanceJitterThreshold = 0.0f;
};

class GlitchImageBlockBehaviour : public engine::PlayableBehaviour {
public:
    float Fade = 0.0f;
    float Speed = 0.5f;
    float Amount = 1.0f;
    float BlockLayer1_U = 9.0f;
    float BlockLayer1_V = 9.0f;
    float BlockLayer2_U = 5.0f;
    float BlockLayer2_V = 5.0f;
    float BlockLayer1_Indensity = 8.0f;
    float BlockLayer2_Indensity = 4.0f;
    float RGBSplitIndensity = 0.5f;
};

class PostProcessBehaviour : public engine::PlayableBehaviour {
public:
    float m_ChromaticOffset = 0.0f;
    float m_ChromaticOffsetY = 0.0f;
};

class RadialBlurBehaviour : public engine::PlayableBehaviour {
public:
    float m_BlurRadius = 0.0f;
    float m_BlurStartRadius = 0.0f;
    engine::ExposedReference m_Target;
    engine::ExposedReference m_Camera;
    float m_RadialCenterX = 0.5f;
    float m_RadialCenterY = 0.5f;
    float m_ChromaticAberrationIntensity = 0.0f;
    bool m_ChromaticAberrationOffsetEnable = false;
};

class ScreenEffectBehaviour : public engine::PlayableBehaviour {
public:
    float m_FadeFactor = 0.0f;
    Color m_FadeColor{0, 0, 0, 0};
    float m_GrayFactor = 0.0f;
};

class VignetteBehaviour : public engine::PlayableBehaviour {
public:
    Color m_Color{0, 0, 0, 1};
    Vector2 m_Center{0.5f, 0.5f};
    float m_Intensity = 0.0f;
    float m_Smoothness = 0.2f;
    bool m_Rounded = false;
};

}  // namespace stalwyn::rendering
