/*
 * Holds the values that drive the post effects, one component per effect, together with the test
 * that says whether the effect has anything to draw. A renderer reads its component from the
 * volume stack each time, asks IsActive first and then copies the values into its material. The
 * defaults make each component inactive, so an effect appears only once a profile raises its main
 * strength. Quality levels and stencil values are handed on as plain integers, so their numbers
 * must fit the shaders.
 */
#pragma once
// The parameters of the game's seven effect volume components. Every parameter starts with its
// override off, so a profile overrides each one explicitly; clamped ones stay in their range and
// refuse values that are not numbers.
#include "platform/math/MathTypes.h"
#include "rendering/volumes/VolumeSetting.h"

namespace stalwyn::rendering {

using render::BoolParameter;
using render::ClampedFloatParameter;
using render::ClampedIntParameter;
using render::ColorParameter;
using render::EnumParameter;
using render::IntParameter;

// The number is passed to Blit as the shader pass, so a new level needs a pass at that index.
enum class CircleBlurVolumeQuality { Normal = 0 };

class CircleBlurVolume final : public VolumeSetting<CircleBlurVolume> {
public:
    CircleBlurVolume() : VolumeSetting("CircleBlurVolume") {
        // The members are declared below but are already constructed when this body runs, so their
        // addresses can be handed over. The base learns of a parameter through this list; a new
        // one has to be added here as well.
        AddParameters({&QualityLevel, &CircleBlurRadian, &CircleBlurCenterX, &CircleBlurCenterY, &CircleBlurRange});
    }
    // The range starts at 0, so anything other than 0 is a positive blur.
    bool IsActive() const override { return CircleBlurRadian.value != 0.0f; }

    EnumParameter QualityLevel{static_cast<int>(CircleBlurVolumeQuality::Normal)};
    ClampedFloatParameter CircleBlurRadian{0.0f, 0.0f, 0.5f};
    // The centre is given around 0 here, from -0.5 to 0.5, while RadialBlurV2Volume counts from 0
    // to 1 with 0.5 in the middle; values can't be moved from one to the other unchanged.
    ClampedFloatParameter CircleBlurCenterX{0.0f, -0.5f, 0.5f};
    ClampedFloatParameter CircleBlurCenterY{0.0f, -0.5f, 0.5f};
    ClampedFloatParameter CircleBlurRange{0.0f, 0.0f, 10.0f};
};

// Used as a pass index, like the circle blur's level. The radial renderers reserve pass 7 for the
// chromatic fringe, so a quality level shouldn't take that number.
enum class RadialBlurQuality { RadialBlur_8Tap_Balance = 2 };

class RadialBlurV2Volume final : public VolumeSetting<RadialBlurV2Volume> {
public:
    RadialBlurV2Volume() : VolumeSetting("RadialBlurV2Volume") {
        AddParameters({&QualityLevel, &BlurRadius, &RadialCenterX, &RadialCenterY, &BlurStartRadius,
                       &ChromaticAberrationIntensity, &ChromaticAberrationOffsetEnable});
    }
    // The radius may be negative, so it is compared with 0 for inequality: -0.3 is an active blur.
    // The fringe alone also activates the effect, with a radius of 0.
    bool IsActive() const override { return BlurRadius.value != 0.0f || ChromaticAberrationIntensity.value > 0.0f; }

    EnumParameter QualityLevel{static_cast<int>(RadialBlurQuality::RadialBlur_8Tap_Balance)};
    ClampedFloatParameter BlurRadius{0.0f, -1.0f, 1.0f};
    ClampedFloatParameter RadialCenterX{0.5f, 0.0f, 1.0f};
    ClampedFloatParameter RadialCenterY{0.5f, 0.0f, 1.0f};
    ClampedFloatParameter BlurStartRadius{0.0f, 0.0f, 1.5f};
    ClampedFloatParameter ChromaticAberrationIntensity{0.0f, 0.0f, 1.0f};
    BoolParameter ChromaticAberrationOffsetEnable{false};
};

class DualKawaseBlurVolume final : public VolumeSetting<DualKawaseBlurVolume> {
public:
    DualKawaseBlurVolume() : VolumeSetting("DualKawaseBlurVolume") {
        AddParameters({&BlurRadius, &Iteration, &RTDownScaling});
    }
    // Iteration and RTDownScaling have no say here, since their lowest value is 1 and they only
    // shape a blur that is already on.
    bool IsActive() const override { return BlurRadius.value > 0.0f; }

    ClampedFloatParameter BlurRadius{0.0f, 0.0f, 15.0f};
    // The number of pyramid levels; the upper bound must not exceed
    // DualKawaseBlurRenderer::k_MaxPyramidSize.
    ClampedIntParameter Iteration{4, 1, 8};
    // Divides the screen size for the first level: 2 gives half the width and half the height.
    ClampedFloatParameter RTDownScaling{2.0f, 1.0f, 10.0f};
};

class GlitchImageBlockVolume final : public VolumeSetting<GlitchImageBlockVolume> {
public:
    GlitchImageBlockVolume() : VolumeSetting("GlitchImageBlockVolume") {
        AddParameters({&Fade, &Speed, &Amount, &BlockLayer1_U, &BlockLayer1_V, &BlockLayer2_U, &BlockLayer2_V,
                       &BlockLayer1_Indensity, &BlockLayer2_Indensity, &RGBSplitIndensity, &StencilRef, &StencilComp,
                       &StencilPassOp, &BlockVisualizeDebug});
    }
    bool IsActive() const override { return Fade.value > 0.0f; }

    ClampedFloatParameter Fade{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter Speed{0.5f, 0.0f, 1.0f};
    ClampedFloatParameter Amount{1.0f, 0.0f, 10.0f};
    ClampedFloatParameter BlockLayer1_U{9.0f, 0.0f, 50.0f};
    ClampedFloatParameter BlockLayer1_V{9.0f, 0.0f, 50.0f};
    ClampedFloatParameter BlockLayer2_U{5.0f, 0.0f, 50.0f};
    ClampedFloatParameter BlockLayer2_V{5.0f, 0.0f, 50.0f};
    ClampedFloatParameter BlockLayer1_Indensity{8.0f, 0.0f, 50.0f};
    ClampedFloatParameter BlockLayer2_Indensity{4.0f, 0.0f, 50.0f};
    ClampedFloatParameter RGBSplitIndensity{0.5f, 0.0f, 50.0f};
    IntParameter StencilRef{0};
    IntParameter StencilComp{0};  // a compare function; 0 draws without the stencil test
    IntParameter StencilPassOp{0};
    BoolParameter BlockVisualizeDebug{false};  // no renderer reads it
};

class GlitchAnalogNoise final : public VolumeSetting<GlitchAnalogNoise> {
public:
    GlitchAnalogNoise() : VolumeSetting("GlitchAnalogNoise") {
        AddParameters({&NoiseFading, &NoiseSpeed, &LuminanceJitterThreshold, &StencilRef, &StencilComp, &StencilPassOp});
    }
    bool IsActive() const override { return NoiseFading.value > 0.0f; }

    ClampedFloatParameter NoiseFading{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter NoiseSpeed{0.5f, 0.0f, 1.0f};
    ClampedFloatParameter LuminanceJitterThreshold{0.8f, 0.0f, 1.0f};
    IntParameter StencilRef{0};
    // Read through the same GlitchDraw helper as the image block glitch, so 0 means a full-screen
    // draw here too.
    IntParameter StencilComp{0};
    IntParameter StencilPassOp{0};
};

class ScreenEffectVolume final : public VolumeSetting<ScreenEffectVolume> {
public:
    ScreenEffectVolume() : VolumeSetting("ScreenEffectVolume") { AddParameters({&FadeFactor, &FadeColor, &GrayFactor}); }
    // Either factor is enough; FadeColor has no effect on this test, so a colour set without a
    // factor draws nothing.
    bool IsActive() const override { return FadeFactor.value > 0.0f || GrayFactor.value > 0.0f; }

    ClampedFloatParameter FadeFactor{0.0f, 0.0f, 1.0f};
    ColorParameter FadeColor{Color{0, 0, 0, 1}};
    ClampedFloatParameter GrayFactor{0.0f, 0.0f, 1.0f};
};

class UniqueSkillVolume final : public VolumeSetting<UniqueSkillVolume> {
public:
    UniqueSkillVolume() : VolumeSetting("UniqueSkillVolume") { AddParameters({&Progress, &TargetColor}); }
    bool IsActive() const override { return Progress.value > 0.0f; }

    ClampedFloatParameter Progress{0.0f, 0.0f, 1.0f};
    ColorParameter TargetColor{Color{0, 0, 0, 1}};
};

}  // namespace stalwyn::rendering
