/*
 * Publishes one component's depth-fog settings as global shader values and switches the fog
 * keyword. Apply compares the fields with the values it last wrote and skips the work when nothing
 * changed, unless forced. ResetProperty restores the defaults and forces a write, while OnDisable
 * turns only the keyword off. Since the shader state is global, several such components overwrite
 * one another and the last write wins.
 */
#include "rendering/scene/DepthFogControl.h"

#include <cmath>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/Shader.h"
#include "rendering/scene/SceneEffectControl.h"

namespace stalwyn::rendering {

using render::Shader;

namespace {
constexpr const char* kKeyword = "_DEPTHFOG_ON";
}

// The standard sRGB decoding curve: linear near black, a power above that. 0.5 becomes about
// 0.214, while 0 and 1 stay as they are.
float DepthFogControl::GammaToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

void DepthFogControl::Apply(bool force) {
    // The node's position is part of the compared value, so moving the node triggers a write even
    // when PivotOffset is unchanged.
    Vector3 pivot = node()->position() + PivotOffset;
    if (!force) {
        // A new field that feeds the shader has to be added in three places: this comparison, the
        // writes and the stored copies. Left out of the comparison, a change to it alone would not
        // reach the shader.
        bool same = DepthFogOn == _prevDepthFogOn && BlendMode == _prevBlendMode &&
                    !ColorsDiffer(FogColor, _prevFogColor) && FogIntensity == _prevFogIntensity &&
                    Mode == _prevMode && LinearStart == _prevLinearStart && LinearEnd == _prevLinearEnd &&
                    FarCtrlOn == _prevFarCtrlOn && FarStart == _prevFarStart && FarEnd == _prevFarEnd &&
                    !VectorsDiffer(pivot, _prevPivotOffset) && RadiusStart == _prevRadiusStart &&
                    RadiusEnd == _prevRadiusEnd;
        if (same) return;
    }
    if (DepthFogOn) Shader::EnableKeyword(kKeyword);
    else Shader::DisableKeyword(kKeyword);
    Shader::SetGlobalFloat("_DepthFogBlendMode", static_cast<float>(BlendMode));
    // Only the colour channels are converted; alpha passes through unchanged. The comparison above
    // works on the unconverted colour, so the stored copy must stay unconverted too.
    Shader::SetGlobalColor("_EffectDepthFogColor",
                           {GammaToLinear(FogColor.r), GammaToLinear(FogColor.g), GammaToLinear(FogColor.b), FogColor.a});
    Shader::SetGlobalFloat("_EffectDepthFogIntensity", FogIntensity);
    Shader::SetGlobalFloat("_EffectDepthFogMode", static_cast<float>(Mode));
    Shader::SetGlobalFloat("_EffectDepthFogStart", LinearStart);
    Shader::SetGlobalFloat("_EffectDepthFogEnd", LinearEnd);
    Shader::SetGlobalFloat("_EffectDepthFogCtrlFar", FarCtrlOn ? 1.0f : 0.0f);
    Shader::SetGlobalFloat("_EffectDepthFogStartFar", FarStart);
    Shader::SetGlobalFloat("_EffectDepthFogEndFar", FarEnd);
    Shader::SetGlobalVector("_EffectDepthFogPivotOffset", Vector4(pivot, 0.0f));
    Shader::SetGlobalFloat("_EffectDepthFogRadiusStart", RadiusStart);
    Shader::SetGlobalFloat("_EffectDepthFogRadiusEnd", RadiusEnd);
    _prevDepthFogOn = DepthFogOn;
    _prevBlendMode = BlendMode;
    _prevFogColor = FogColor;
    _prevFogIntensity = FogIntensity;
    _prevMode = Mode;
    _prevLinearStart = LinearStart;
    _prevLinearEnd = LinearEnd;
    _prevFarCtrlOn = FarCtrlOn;
    _prevFarStart = FarStart;
    _prevFarEnd = FarEnd;
    // Stores the sum with the node's position, not the bare PivotOffset, to match the comparison
    // above.
    _prevPivotOffset = pivot;
    _prevRadiusStart = RadiusStart;
    _prevRadiusEnd = RadiusEnd;
}

void DepthFogControl::ResetProperty() {
    DepthFogOn = false;
    BlendMode = DepthFogBlendMode::Blend;
    FogColor = {0, 0, 0, 1};
    Mode = DepthFogMode::LinearMode;
    FogIntensity = 0.9f;
    LinearStart = 5.0f;
    LinearEnd = 20.0f;
    FarCtrlOn = false;
    FarStart = 5.0f;
    FarEnd = 20.0f;
    PivotOffset = Vector3(0.0f);
    RadiusStart = 1.0f;
    RadiusEnd = 5.0f;
    // Forced because the stored copies may already equal the defaults while something else has
    // changed the globals.
    Apply(true);
}

void DepthFogControl::OnDisable() {
    if (!DepthFogOn) return;
    Shader::DisableKeyword(kKeyword);
    // Marks the fog as off in the stored state while DepthFogOn stays true. The next unforced
    // Apply then sees a difference, enables the keyword again and rewrites the globals; without
    // this it would return early and the fog would stay off.
    _prevDepthFogOn = false;
}

void RegisterDepthFogControlType() {
    using D = DepthFogControl;
    reflect::Enum<D::DepthFogBlendMode>("DepthFogControl.DepthFogBlendMode")
        .Value("Blend", D::DepthFogBlendMode::Blend)
        .Value("Additive", D::DepthFogBlendMode::Additive);
    reflect::Enum<D::DepthFogMode>("DepthFogControl.DepthFogMode")
        .Value("LinearMode", D::DepthFogMode::LinearMode)
        .Value("RadiusMode", D::DepthFogMode::RadiusMode)
        .Value("MixMode", D::DepthFogMode::MixMode);
    reflect::Class<D>("DepthFogControl")
        .Base<engine::Component>()
        .Field("DepthFogOn", &D::DepthFogOn)
        .Field("BlendMode", &D::BlendMode)
        .Field("FogColor", &D::FogColor)
        .Field("Mode", &D::Mode)
        .Field("FogIntensity", &D::FogIntensity)
        .Field("LinearStart", &D::LinearStart)
        .Field("LinearEnd", &D::LinearEnd)
        .Field("FarCtrlOn", &D::FarCtrlOn)
        .Field("FarStart", &D::FarStart)
        .Field("FarEnd", &D::FarEnd)
        .Field("PivotOffset", &D::PivotOffset)
        .Field("RadiusStart", &D::RadiusStart)
        .Field("RadiusEnd", &D::RadiusEnd);
}

}  // namespace stalwyn::rendering
