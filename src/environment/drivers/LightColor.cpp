/*
 * Multiplies the scene's main and fill lights by a look's tints and writes the results as seven
 * global shader vectors. ApplyParams works as a chain: the main light gives the scene colour, then
 * the character colour, then the skin colour. The fill light's luminance is then set against the
 * last two, and each ratio travels in the fourth component of its colour.
 */
#include "environment/drivers/LightColor.h"

#include <algorithm>

#include "environment/drivers/ColorMath.h"
#include "platform/engine/Node.h"

namespace stalwyn::environment {

namespace {
struct Ids {
    int sceneMain = render::PipelineId(LightColor::Param_GlobalSceneMainLightColor);
    int characterMain = render::PipelineId(LightColor::Param_GlobalCharacterMainLightColor);
    int skinMain = render::PipelineId(LightColor::Param_GlobalSkinMainLightColor);
    int fillDir = render::PipelineId(LightColor::Param_GlobalCharacterFillLightDir);
    int fillColor = render::PipelineId(LightColor::Param_GlobalCharacterFillLightColor);
    int sceneGI = render::PipelineId(LightColor::Param_GlobalSceneGISpecAdjust);
    int characterGI = render::PipelineId(LightColor::Param_GlobalCharacterGISpecAdjust);
};
// A local static, so the names are looked up once, on the first call, and not at program start.
const Ids& PropIds() {
    static const Ids ids;
    return ids;
}

/// coef × o ÷ max(o, l); 0 where both are 0 (no light at all reaches the character).
float FillRatio(float o, float l) {
    // For lights that are not negative the result runs from 0 to 6: fill 0.2 against main 0.8
    // gives 6 × 0.2 / 0.8 = 1.5, and a fill at least as bright as the main gives 6.
    const float k = o > l ? o : l;
    return k == 0.0f ? 0.0f : LightColor::FillLightIntensityCoef * o / k;
}
}  // namespace

void LightColor::SetMainLight(const render::Light* light) {
    m_MainLightColor = light ? light->color : Color{1, 1, 1, 1};
    m_MainLightIntensity = light ? light->intensity : 1.0f;
}

void LightColor::SetFillLight(const render::Light* light) {
    m_FillLightColor = light ? light->color : Color{1, 1, 1, 1};
    m_FillLightIntensity = light ? light->intensity : 1.0f;
}

LightColor LightColor::Lerp(LightColor a, LightColor b, float t) {
    LightColor r;
    LerpInto(a, b, t, r);
    return r;
}

void LightColor::ApplyParams(render::CommandBuffer& cmd, const render::Light* mainLight,
                             const render::Light* fillLight, const EnvColor& envColor) const {
    const Ids& ids = PropIds();
    const Color C = envColor.m_CharacterColor();
    // Without a main light the look's own tint and intensity stand alone; a light that is switched
    // off gives black.
    Vector3 M(1.0f);
    if (mainLight)
        M = mainLight->enabled() ? Vector3(mainLight->color.r, mainLight->color.g, mainLight->color.b) *
                                       mainLight->intensity
                                 : Vector3(0.0f);
    const Vector3 S = M * Vector3(m_MainLightColor.r, m_MainLightColor.g, m_MainLightColor.b) * m_MainLightIntensity;
    const Color& E = envColor.m_SceneColor;
    cmd.SetGlobalVector(ids.sceneMain, Vector4(S.x * E.r, S.y * E.g, S.z * E.b, 1.0f));

    const Vector3 H = Vector3(C.r, C.g, C.b) * S * m_CharacterIntensity;
    Vector4 F(0.0f, 0.0f, 0.0f, 1.0f);
    const bool fillActive = fillLight && fillLight->node() && fillLight->node()->activeInHierarchy();
    if (fillActive) F = ToVector(fillLight->color) * fillLight->intensity;
    const float m = Luminance(C);
    const Vector4 Cv = ToVector(C);
    // Pulls the character tint halfway to its own grey: a channel of 1.0 with luminance 0.4
    // becomes 0.7.
    const Vector4 D = Vector4(m) + (Cv - Vector4(m)) * FillLightSaturate;
    const Vector4 Q = F * D * ToVector(m_FillLightColor) * m_FillLightIntensity;
    const float o = Luminance(Q.x, Q.y, Q.z);

    cmd.SetGlobalVector(ids.characterMain, Vector4(H, FillRatio(o, Luminance(H.x, H.y, H.z))));
    // Skin needs a ratio of its own: at skin intensity 0.5 the main luminance halves, so a ratio
    // of 1.5 becomes 3.
    const Vector3 Hs = H * m_SkinIntensity;
    cmd.SetGlobalVector(ids.skinMain, Vector4(Hs, FillRatio(o, Luminance(Hs.x, Hs.y, Hs.z))));

    Vector4 dir(0.0f, 0.0f, -1.0f, 0.0f);
    // The node's local -Z axis, written even while the node is inactive and the fill colour is
    // black.
    if (fillLight && fillLight->node()) dir = Vector4(fillLight->node()->rotation() * Vector3(0, 0, -1), 0.0f);
    cmd.SetGlobalVector(ids.fillDir, dir);
    cmd.SetGlobalVector(ids.fillColor, Q * FillLightIntensityCoef);

    // Built from the look's multipliers alone, not from the scene's light. With u and the
    // character intensity at 1, the scene gets (0.375, 0.625) and characters get (0.375, 0.875).
    const float u = m_MainLightIntensity * Luminance(m_MainLightColor);
    const float x = u * SceneGISpecRange * GISpecShadowCoef;
    cmd.SetGlobalVector(ids.sceneGI, Vector4(x, x + SceneGISpecBase, 0.0f, 0.0f));
    const float y = m_CharacterIntensity * u * CharacterGISpecRange * GISpecShadowCoef_1;
    cmd.SetGlobalVector(ids.characterGI, Vector4(y, y + CharacterGISpecBase, 0.0f, 0.0f));
}

}  // namespace stalwyn::environment
