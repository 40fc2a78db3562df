#pragma once
// The global colours of a look: scene tint, character brightness and saturation, skin
// saturation. The character, skin and effect colours derive from them.
#include <cstdint>

#include "platform/engine/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::environment {

struct EnvColor {
    int32_t m_Queue = 0;
    Color m_SceneColor{1, 1, 1, 1};
    float m_CharacterIntensity = 1.0f;
    float m_CharacterSaturate = 1.0f;
    float m_SkinSaturate = 1.0f;

    static constexpr const char* Param_GlobalSceneColor = "_GlobalSceneColor";
    static constexpr const char* Param_GlobalCharacterColor = "_GlobalCharacterColor";
    static constexpr const char* Param_GlobalSkinColor = "_GlobalSkinColor";
    static constexpr const char* Param_GlobalEffectColor = "_GlobalEffectColor";

    static EnvColor DefaultBase() { return {}; }
    static EnvColor Default() { return {}; }
    static EnvColor DefaultQueue(int queue) {
        EnvColor c;
        c.m_Queue = queue;
        return c;
    }
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    Color m_CharacterColor() const;
    Color m_SkinColor() const;
    Color m_EffectColor() const;

    void CombineWith(const EnvColor& other);
    static void CheckAndCombineQueue(EnvColor& a, EnvColor& b);
    static EnvColor Lerp(EnvColor a, EnvColor b, float t);

    void ApplyParams(render::CommandBuffer& cmd) const;
    /// Adds `addColor` to the scene, character and skin colours; the effect colour stays.
    void ApplyParams(render::CommandBuffer& cmd, Color addColor) const;
};

}  // namespace stalwyn::environment
