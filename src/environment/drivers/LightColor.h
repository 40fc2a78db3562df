#pragma once
// The light tints of a look: multipliers of the scene's main and fill lights and the main
// light's strength on characters and skin, and the lights they apply to.
#include <cstdint>
#include <memory>

#include "environment/drivers/EnvColor.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

struct LightData {
    std::shared_ptr<render::Light> m_MainLight;
    std::shared_ptr<render::Light> m_FillLight;
    void Reset() { *this = LightData{}; }
};

struct LightColor {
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

    /// The seven light globals from the lights (either may be missing) and the look's colours.
    /// Where both luminances of a fill ratio are 0 the ratio is written as 0.
    void ApplyParams(render::CommandBuffer& cmd, const render::Light* mainLight, const render::Light* fillLight,
                     const EnvColor& envColor) const;
};

}  // namespace stalwyn::environment
