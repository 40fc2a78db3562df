/*
 * Mirrors the scarlet tint settings into shader globals, using a last-written copy of each value
 * to skip needless writes. LateUpdate and Reset both end in UpdateProperty, which compares each
 * setting with its copy, writes the global and then refreshes the copy.
 */
#include "rendering/scene/SceneEffectControl.h"

#include <string>

#include "platform/math/Mathf.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/Shader.h"

namespace stalwyn::rendering {

using render::Shader;

namespace {
// A squared distance, so two values differ from about 0.00001 apart.
constexpr float kSqrEpsilon = 9.9999994e-11f;

// The global names the game's shaders read.
const std::string kEnable = "_ScarletEnvEnable";
// Globals are addressed by string, so each spelling must match the shader's letter for letter.
const std::string kColor = "_ScarletEnvColor";
const std::string kContrast = "_ScarletContrrast";
const std::string kDesaturation = "_ScarletDesaruration";
const std::string kLightenReverse = "_ScarletLightenReverse";
}  // namespace

bool ColorsDiffer(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= kSqrEpsilon;
}

bool VectorsDiffer(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z >= kSqrEpsilon;
}

void SceneEffectControl::ScarletPropertyData::UpdateProperty() {
    if (enableControl != _enableControl) {
        // The float and the keyword change together, so shaders reading either one agree.
        Shader::SetGlobalFloat(kEnable, enableControl ? 1.0f : 0.0f);
        if (enableControl) Shader::EnableKeyword(ScarletEnvEnableKeyword);
        else Shader::DisableKeyword(ScarletEnvEnableKeyword);
        _enableControl = enableControl;
    }
    if (ColorsDiffer(color, _color)) {
        Shader::SetGlobalColor(kColor, color);
        _color = color;
    }
    auto scalar = [](float value, float& last, const std::string& name) {
        // The comparison is with the last written value, not the last frame's, so a slow drift
        // adds up until it is written. last is a reference, so the assignment below updates the
        // stored copy.
        if (engine::Mathf::Approximately(value, last)) return;
        Shader::SetGlobalFloat(name, value);
        last = value;
    };
    scalar(contrrast, _contrrast, kContrast);
    scalar(desaruration, _desaruration, kDesaturation);
    scalar(lightenReverse, _lightenReverse, kLightenReverse);
}

void SceneEffectControl::ScarletPropertyData::ResetProperty() {
    enableControl = false;
    color = {0, 0, 0, 0};
    contrrast = 1.0f;
    desaruration = 1.0f;
    lightenReverse = 0.0f;
    // Goes through the same change test, so a value already written at its default is not sent
    // again.
    UpdateProperty();
}

void RegisterSceneEffectControlType() {
    using P = SceneEffectControl::ScarletPropertyData;
    // Only the five inputs are registered; the last-written copies stay run-time state.
    reflect::Record<P>("SceneEffectControl.ScarletPropertyData")
        .Field("enableControl", &P::enableControl)
        .Field("color", &P::color)
        .Field("contrrast", &P::contrrast)
        .Field("desaruration", &P::desaruration)
        .Field("lightenReverse", &P::lightenReverse);
    reflect::Class<SceneEffectControl>("SceneEffectControl")
        .Base<engine::Component>()
        .Field("refreshBtnColor", &SceneEffectControl::refreshBtnColor)
        .Field("ScarletProperty", &SceneEffectControl::ScarletProperty);
}

}  // namespace stalwyn::rendering
