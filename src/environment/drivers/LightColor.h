#pragma once
// The light tints of a look: multipliers of the scene's main and fill lights and the main
// light's strength on characters and skin, and the lights they apply to.
#include <algorithm>
#include <cstdint>

#include "environment/drivers/ColorMath.h"
#include <memory>

#include "environment/drivers/EnvColor.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

struct LightData {
    using ContentRecord = void;  // content writes it as a nested object
    std::shared_ptr<render::Light> m_MainLight;
    std::shared_ptr<render::Light> m_FillLight;
    void Reset() { *this = LightData{}; }
};

struct LightColor {
    using ContentRecord = void;  // content writes it as a nested object
    int32_t m_Queue = 0;
    Color m_MainLightColor{1, 1, 1, 1};
    float m_MainLightIntensity = 1.0f;
    float m_CharacterIntensity = 1.0f;
    float m_SkinIntensity = 1.0f;
    Color m_FillLightColor{1, 1, 1, 1};
    float m_FillLightIntensity = 1.0f;

    static constexpr float FillLightIntensityCoef = 6.0f;
    static constexpr float FillLightSaturate = 0.5f;
    static constexpr float MainLightShadowRemainCoef = 1.0f;
    static constexpr float SceneGISpecBase = 0.25f;
    static constexpr float SceneGISpecRange = 0.75f;
    static constexpr float CharacterGISpecBase = 0.5f;
    static constexpr float CharacterGISpecRange = 0.75f;
    static constexpr float GISpecShadowCoef = 0.5f;
    static constexpr float GISpecShadowCoef_1 = 0.5f;
    static constexpr const char* Param_GlobalSceneMainLightColor = "_GlobalSceneMainLightColor";
    static constexpr const char* Param_GlobalCharacterMainLightColor = "_GlobalCharacterMainLightColor";
    static constexpr const char* Param_GlobalSkinMainLightColor = "_GlobalSkinMainLightColor";
    static constexpr const char* Param_GlobalCharacterFillLightDir = "_GlobalCharacterFillLightDir";
    static constexpr const char* Param_GlobalCharacterFillLightColor = "_GlobalCharacterFillLightColor";
    static constexpr const char* Param_GlobalSceneGISpecAdjust = "_GlobalSceneGISpecAdjust";
    static constexpr const char* Param_GlobalCharacterGISpecAdjust = "_GlobalCharacterGISpecAdjust";

    static LightColor DefaultBase() { return {}; }
    static LightColor Default() { return {}; }
    static LightColor DefaultQueue(int queue) {
        LightColor c;
        c.m_Queue = queue;
        return c;
    }
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    /// The light's colour and intensity become the main (fill) multipliers; no light gives white
    /// and 1.
    void SetMainLight(const render::Light* light);
    void SetFillLight(const render::Light* light);

    void CombineWith(const LightColor& other);
    static void CheckAndCombineQueue(LightColor& a, LightColor& b);
    static LightColor Lerp(LightColor a, LightColor b, float t);
    static void LerpInto(const LightColor& a, const LightColor& b, float t, LightColor& out);

    /// The seven light globals from the lights (either may be missing) and the look's colours.
    /// Where both luminances of a fill ratio are 0 the ratio is written as 0.
    void ApplyParams(render::CommandBuffer& cmd, const render::Light* mainLight, const render::Light* fillLight,
                     const EnvColor& envColor) const;
};

inline void LightColor::CombineWith(const LightColor& x) {
    m_Queue = std::min(m_Queue, x.m_Queue);
    m_MainLightColor = Mul(m_MainLightColor, x.m_MainLightColor);
    m_MainLightIntensity *= x.m_MainLightIntensity;
    m_CharacterIntensity *= x.m_CharacterIntensity;
    m_SkinIntensity *= x.m_SkinIntensity;
    m_FillLightColor = Mul(m_FillLightColor, x.m_FillLightColor);
    m_FillLightIntensity *= x.m_FillLightIntensity;
}
inline void LightColor::CheckAndCombineQueue(LightColor& a, LightColor& b) {
    if (a.m_Queue > b.m_Queue)
        a.CombineWith(b);
    else if (b.m_Queue > a.m_Queue)
        b.CombineWith(a);
}
inline void LightColor::LerpInto(const LightColor& a, const LightColor& b, float t, LightColor& r) {
    if (a.m_Queue != b.m_Queue) {
        LightColor ca = a, cb = b;
        CheckAndCombineQueue(ca, cb);
        return LerpInto(ca, cb, t, r);
    }
    if (t <= 0.0f) return void(r = a);
    if (t >= 1.0f) return void(r = b);
    r.m_Queue = a.m_Queue;
    r.m_MainLightColor = LerpColor(a.m_MainLightColor, b.m_MainLightColor, t);
    r.m_MainLightIntensity = environment::Lerp(a.m_MainLightIntensity, b.m_MainLightIntensity, t);
    r.m_CharacterIntensity = environment::Lerp(a.m_CharacterIntensity, b.m_CharacterIntensity, t);
    r.m_SkinIntensity = environment::Lerp(a.m_SkinIntensity, b.m_SkinIntensity, t);
    r.m_FillLightColor = LerpColor(a.m_FillLightColor, b.m_FillLightColor, t);
    r.m_FillLightIntensity = environment::Lerp(a.m_FillLightIntensity, b.m_FillLightIntensity, t);
}

}  // namespace stalwyn::environment
