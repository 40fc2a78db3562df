/*
 * Turns the few stored values of an EnvColor into four global shader colours and records them into
 * a command buffer. The character and skin colours are the scene colour brightened and then pulled
 * towards grey, while the effect colour is a grey made from the scene's luminance. They are
 * recomputed at every call, so a changed field shows up at the next ApplyParams without any
 * refresh step.
 */
#include "environment/drivers/EnvColor.h"

#include <algorithm>
#include <cmath>

#include "environment/drivers/ColorMath.h"

namespace stalwyn::environment {

namespace {
// Brightens first, then mixes with the grey of equal luminance: red (1, 0, 0) at intensity 1 and
// saturate 0.5 has luminance 0.299 and becomes about (0.65, 0.15, 0.15). Alpha passes through
// untouched.
Color Saturated(const Color& scene, float intensity, float saturate) {
    const float r = scene.r * intensity, g = scene.g * intensity, b = scene.b * intensity;
    const float l = Luminance(r, g, b);
    const float s = Clamp01(saturate);
    return {l + s * (r - l), l + s * (g - l), l + s * (b - l), scene.a};
}

struct Ids {
    int scene = render::PipelineId(EnvColor::Param_GlobalSceneColor);
    int character = render::PipelineId(EnvColor::Param_GlobalCharacterColor);
    int skin = render::PipelineId(EnvColor::Param_GlobalSkinColor);
    int effect = render::PipelineId(EnvColor::Param_GlobalEffectColor);
};
// The ids are looked up on the first call and kept for the life of the process; initialising a
// function-local static is thread-safe.
const Ids& PropIds() {
    static const Ids ids;
    return ids;
}
}  // namespace

Color EnvColor::m_CharacterColor() const {
    return Saturated(m_SceneColor, m_CharacterIntensity, m_CharacterSaturate);
}

Color EnvColor::m_SkinColor() const {
    // The two saturations multiply before Saturated clamps the product, so 0.8 and 0.8 give 0.64,
    // and 2 with 0.5 gives full saturation.
    return Saturated(m_SceneColor, m_CharacterIntensity, m_CharacterSaturate * m_SkinSaturate);
}

Color EnvColor::m_EffectColor() const {
    const float l = Luminance(m_SceneColor);
    // A negative luminance becomes 0 first, because pow of a negative base with a fractional
    // exponent is NaN. A luminance of 0.5 gives about 0.54.
    const float e = std::pow(std::max(l, 0.0f), 0.9f);
    return {e, e, e, m_SceneColor.a};
}

EnvColor EnvColor::Lerp(EnvColor a, EnvColor b, float t) {
    EnvColor r;
    LerpInto(a, b, t, r);
    return r;
}

void EnvColor::ApplyParams(render::CommandBuffer& cmd) const {
    const Ids& ids = PropIds();
    cmd.SetGlobalVector(ids.scene, ToVector(m_SceneColor));
    cmd.SetGlobalVector(ids.character, ToVector(m_CharacterColor()));
    cmd.SetGlobalVector(ids.skin, ToVector(m_SkinColor()));
    cmd.SetGlobalVector(ids.effect, ToVector(m_EffectColor()));
}

void EnvColor::ApplyParams(render::CommandBuffer& cmd, Color add) const {
    const Ids& ids = PropIds();
    const Vector4 a = ToVector(add);
    cmd.SetGlobalVector(ids.scene, ToVector(m_SceneColor) + a);
    cmd.SetGlobalVector(ids.character, ToVector(m_CharacterColor()) + a);
    cmd.SetGlobalVector(ids.skin, ToVector(m_SkinColor()) + a);
    cmd.SetGlobalVector(ids.effect, ToVector(m_EffectColor()));
}

}  // namespace stalwyn::environment
