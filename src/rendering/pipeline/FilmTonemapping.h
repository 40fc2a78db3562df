#pragma once
// The film tonemapping mode and the offset chromatic aberration of the uber post material. The
// film curve's ten constants are computed from the tonemapping component and published as global
// shader values; the uber material then takes the "_TONEMAP_CUSTOM" path instead of a lookup
// table.
#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::rendering {

enum class TonemappingMode { None = 0, Neutral = 1, ACES = 2, Custom = 3 };

class Tonemapping final : public render::VolumeComponentOf<Tonemapping> {
public:
    Tonemapping() : VolumeComponentOf("Tonemapping") {
        AddParameters({&mode, &preExposure, &filmWhitePoint, &filmSaturation, &filmChannelMixerRed,
                       &filmChannelMixerGreen, &filmChannelMixerBlue, &filmContrast, &filmDynamicRange,
                       &filmToeAmount, &filmHealAmount, &filmShadowTint, &filmShadowTintBlend, &filmShadowTintAmount});
    }
    bool IsActive() const { return mode.value != static_cast<int>(TonemappingMode::None); }
    TonemappingMode Mode() const { return static_cast<TonemappingMode>(mode.value); }

    render::EnumParameter mode{static_cast<int>(TonemappingMode::None)};
    render::FloatParameter preExposure{1.0f};
    render::ColorParameter filmWhitePoint{Color{1, 1, 1, 1}};
    render::FloatParameter filmSaturation{1.0f};
    render::ColorParameter filmChannelMixerRed{Color{1, 0, 0, 1}};
    render::ColorParameter filmChannelMixerGreen{Color{0, 1, 0, 1}};
    render::ColorParameter filmChannelMixerBlue{Color{0, 0, 1, 1}};
    render::FloatParameter filmContrast{0.03f};
    render::FloatParameter filmDynamicRange{4.0f};
    render::FloatParameter filmToeAmount{1.0f};
    render::FloatParameter filmHealAmount{1.0f};
    render::ColorParameter filmShadowTint{Color{1, 1, 1, 1}};
    render::FloatParameter filmShadowTintBlend{0.5f};
    render::FloatParameter filmShadowTintAmount{0.0f};
};

class Corvane_ChromaticAberration final : public render::VolumeComponentOf<Corvane_ChromaticAberration> {
public:
    Corvane_ChromaticAberration() : VolumeComponentOf("Corvane_ChromaticAberration") { AddParameters({&offsetX, &offsetY}); }
    bool IsActive() const { return offsetX.value != 0.0f || offsetY.value != 0.0f; }
    bool IsTileCompatible() const { return false; }

    render::ClampedFloatParameter offsetX{0.0f, -0.03f, 0.03f};
    render::ClampedFloatParameter offsetY{0.0f, -0.03f, 0.03f};
};

/// The stock chromatic aberration's intensity (the uber material reads it as well).
class ChromaticAberration final : public render::VolumeComponentOf<ChromaticAberration> {
public:
    ChromaticAberration() : VolumeComponentOf("ChromaticAberration") { AddParameters({&intensity}); }
    render::ClampedFloatParameter intensity{0.0f, 0.0f, 1.0f};
};

/// The film curve's published values.
struct FilmConstants {
    float filmInPixelShader = 0.0f;
    float preExposure = 1.0f;
    Vector4 matrixR_Cd1, matrixG_Cd3Cm3, matrixB_Cm2, curve_Cm0Cd0_Cd2_Ch0Cm1_Ch3, curve_Ch1_Ch2, shadowLuma, shadowTint1,
        shadowTint2;
};

/// Computes the constants in double precision. Inputs that are not finite numbers are taken at
/// their defaults, and a channel-mixer row whose sum is not positive falls back to its unit row,
/// so every constant is finite.
FilmConstants ComputeFilmConstants(const Tonemapping& t, bool postProcessEnabled);
/// Computes and publishes them as global values (recorded on `cmd` and set on the shaders).
void UpdateFilmUniforms(render::CommandBuffer& cmd, const Tonemapping& t, bool colorMatrix, bool shadowTint,
                        bool contrastCurve);

}  // namespace stalwyn::rendering
