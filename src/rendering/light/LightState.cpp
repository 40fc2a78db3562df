/*
 * A state is plain data that reaches the screen in two ways: ApplySate writes it straight to the
 * light and the shader globals, while LerpState first fills a state from two others, which the
 * caller then applies. Nothing is cached between calls, so a changed field has no effect until the
 * state is applied again. SchemeCompare looks only at custom value names, not at their values.
 */
#include "rendering/light/LightState.h"

#include <algorithm>

#include "platform/render/lighting/Light.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::rendering {

namespace {

// Linear blend: intensities 1 and 3 at t = 0.25 give 1 + 2 * 0.25 = 1.5. It does not limit t
// itself; LerpState does that first.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

// Each blended field has its own line, so a new field that should blend needs one too, or the
// target keeps its old value. Each line reads its inputs before writing the same field, so the
// target may also be one of the two sources.
void LightState::LerpState(const LightState& a, const LightState& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    lightColor = Lerp(a.lightColor, b.lightColor, t);
    lightIntensity = Lerp(a.lightIntensity, b.lightIntensity, t);
    ShadowDarker = Lerp(a.ShadowDarker, b.ShadowDarker, t);
    RealTimeShadowDarker = Lerp(a.RealTimeShadowDarker, b.RealTimeShadowDarker, t);
    CharacterShadowAtten = Lerp(a.CharacterShadowAtten, b.CharacterShadowAtten, t);
    characterLightColor = Lerp(a.characterLightColor, b.characterLightColor, t);
    characterEnvLightTint = Lerp(a.characterEnvLightTint, b.characterEnvLightTint, t);
    characterViewLightColor = Lerp(a.characterViewLightColor, b.characterViewLightColor, t);
    characterRimColor = Lerp(a.characterRimColor, b.characterRimColor, t);
    characterRimColorBlack = Lerp(a.characterRimColorBlack, b.characterRimColorBlack, t);
    indirectTint = Lerp(a.indirectTint, b.indirectTint, t);
    envfilter = Lerp(a.envfilter, b.envfilter, t);
    envHue = Lerp(a.envHue, b.envHue, t);
    envSaturation = Lerp(a.envSaturation, b.envSaturation, t);
    envValue = Lerp(a.envValue, b.envValue, t);
    effectTint01 = Lerp(a.effectTint01, b.effectTint01, t);
    effectTint02 = Lerp(a.effectTint02, b.effectTint02, t);
    effectTint03 = Lerp(a.effectTint03, b.effectTint03, t);
    globalEmissionStrength = Lerp(a.globalEmissionStrength, b.globalEmissionStrength, t);
}

void LightState::ApplySate(render::Light* light) const {
    using render::Shader;
    // Without a light the shader globals are still written; only colour and intensity are skipped.
    if (light != nullptr) {
        light->color = lightColor;
        light->intensity = lightIntensity;
    }
    Shader::SetGlobalFloat("_ShadowDarker", ShadowDarker);
    Shader::SetGlobalFloat("_RealTimeShadowDarker", RealTimeShadowDarker);
    Shader::SetGlobalFloat("_CharacterShadowAtten", CharacterShadowAtten);
    Shader::SetGlobalColor("_CharacterLightColor", characterLightColor);
    Shader::SetGlobalColor("_CharacterEnvLightTint", characterEnvLightTint);
    Shader::SetGlobalColor("_CharacterViewLightColor", characterViewLightColor);
    Shader::SetGlobalColor("_CharacterRimColor", characterRimColor);
    Shader::SetGlobalColor("_CharacterRimColorBlack", characterRimColorBlack);
    // The switch goes out as 1 or 0, and the four adjustment values below are written either way.
    Shader::SetGlobalFloat("_EnvEnable", enableEnvAdjust ? 1.0f : 0.0f);
    Shader::SetGlobalColor("_EnvColorFilter", envfilter);
    // Degrees become a fraction of a turn, so 90 gives 0.25; the next line turns percent into a
    // fraction, so 50 gives 0.5. envValue is passed on unscaled.
    Shader::SetGlobalFloat("_EnvHue", envHue / 360.0f);
    Shader::SetGlobalFloat("_EnvSaturation", envSaturation / 100.0f);
    Shader::SetGlobalFloat("_EnvValue", envValue);
    Shader::SetGlobalColor("_IndirectLightingTint", indirectTint);
    render::RenderSettings::setFog(false);
    Shader::SetGlobalColor("_EffectTint01", effectTint01);
    Shader::SetGlobalColor("_EffectTint02", effectTint02);
    Shader::SetGlobalColor("_EffectTint03", effectTint03);
    // Only x carries data, the emission strength; the other three components are written as zero.
    Shader::SetGlobalVector("_GlobalLightData", Vector4(globalEmissionStrength, 0, 0, 0));
    // The shadow distance in force: the current quality level's pipeline (0 without one).
    const auto pipeline = render::GraphicsSettings::currentRenderPipeline();
    Shader::SetGlobalFloat("_ShadowDistance", pipeline ? pipeline->shadowDistance : 0.0f);
    // Custom values go last, so one that reuses a built-in name of the same kind replaces the
    // value written above. Within a list, the later of two equal names wins.
    for (const auto& s : customScalars) Shader::SetGlobalFloat(s.name, s.value);
    for (const auto& c : customColors) Shader::SetGlobalColor(c.name, c.value);
}

bool LightState::SchemeCompare(const LightState& other) const {
    auto sameNames = [](const auto& a, const auto& b) {
        // Passing both end iterators makes lists of different length compare unequal instead of
        // reading past the shorter one. Two empty lists match.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const auto& x, const auto& y) { return x.name == y.name; });
    };
    return sameNames(customScalars, other.customScalars) &&
           sameNames(customColors, other.customColors);
}

}  // namespace stalwyn::rendering
