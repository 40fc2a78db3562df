#pragma once
// The global colours of a look: scene tint, character brightness and saturation, skin
// saturation. The character, skin and effect colours derive from them.
#include <algorithm>
#include <cstdint>

#include "environment/drivers/ColorMath.h"

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::environment {

struct EnvColor {
    using ContentRecord = void;  // content writes it as a nested object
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
    /// Lerp into `out` (which is neither input), copying an input only when the queues differ.
    static void LerpInto(const EnvColor& a, const EnvColor& b, float t, EnvColor& out);

    void ApplyParams(render::CommandBuffer& cmd) const;
    /// Adds `addColor` to the scene, character and skin colours; the effect colour stays.
    void ApplyParams(render::CommandBuffer& cmd, Color addColor) const;
};

inline void EnvColor::CombineWith(const EnvColor& x) {
    m_Queue = std::min(m_Queue, x.m_Queue);
    m_SceneColor = Mul(m_SceneColor, x.m_SceneColor);
    m_CharacterIntensity *= x.m_CharacterIntensity;
    m_CharacterSaturate *= x.m_CharacterSaturate;
    m_SkinSaturate *= x.m_SkinSaturate;
}
inline void EnvColor::CheckAndCombineQueue(EnvColor& a, EnvColor& b) {
    if (a.m_Queue > b.m_Queue)
        a.CombineWith(b);
    else if (b.m_Queue > a.m_Queue)
        b.CombineWith(a);
}
inline void EnvColor::LerpInto(const EnvColor& a, const EnvColor& b, float t, EnvColor& r) {
    if (a.m_Queue != b.m_Queue) {
        EnvColor ca = a, cb = b;
        CheckAndCombineQueue(ca, cb);
        return LerpInto(ca, cb, t, r);
    }
    if (t <= 0.0f) return void(r = a);
    if (t >= 1.0f) return void(r = b);
    r.m_Queue = a.m_Queue;
    r.m_SceneColor = LerpColor(a.m_SceneColor, b.m_SceneColor, t);
    r.m_CharacterIntensity = environment::Lerp(a.m_CharacterIntensity, b.m_CharacterIntensity, t);
    r.m_CharacterSaturate = environment::Lerp(a.m_CharacterSaturate, b.m_CharacterSaturate, t);
    r.m_SkinSaturate = environment::Lerp(a.m_SkinSaturate, b.m_SkinSaturate, t);
}

}  // namespace stalwyn::environment
