#pragma once
// Distance and height fog of a look. Densities are exposure values: each +1 doubles the fog
// distance (thinner fog), clamped to [-9, 9].
#include <cstdint>

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::environment {

struct Fog {
    using ContentRecord = void;  // content writes it as a nested object
    int32_t m_Queue = 0;
    bool m_Enabled = true;
    float m_Start = 20.0f;
    float m_DistanceEV = 0.0f;
    bool m_HeightEnabled = true;
    float m_HeightBase = 0.0f;
    float m_HeightDistanceEV = 0.0f;
    Color m_FogColor{0.6f, 0.85f, 1.0f, 1.0f};

    static constexpr float m_FarFogDisRate = 0.125f;
    static constexpr float m_FarFogHeightDis = 50.0f;
    static constexpr float MinEV = -9.0f;
    static constexpr float MaxEV = 9.0f;
    static constexpr float BaseDistance = 250.0f;
    static constexpr float BaseDistance_1 = 0.004f;
    static constexpr float BaseHeightDistance = 50.0f;
    static constexpr float BaseHeightDistance_1 = 0.02f;
    static constexpr const char* GLOBAL_FOG_PARAMS = "_GlobalFogParams";
    static constexpr const char* GLOBAL_FOG_COLOR = "_GlobalFogColor";
    static constexpr const char* GLOBAL_FAR_FOG_PARAMS = "_GlobalFarFogParams";

    static Fog DefaultBase() { return {}; }
    static Fog Default() { return {}; }
    static Fog DefaultQueue(int queue);
    static Fog DefaultDisable();
    void ResetToDefaultBase() { *this = DefaultBase(); }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }
    void ResetToDisable() { *this = DefaultDisable(); }

    /// The distance exposure; a disabled fog counts as 9 (almost none) in the base queue and as
    /// 0 in an overlay queue.
    float DistanceEV() const;
    /// The height exposure; without height fog, 9 in the base queue and 0 above.
    float HeightDistanceEV() const;

    static float ClampEV(float ev);
    static float EVToDistanceRate(float ev);
    static float EVToDistanceRate_1(float ev);
    Vector4 CalculateRangeParams() const;
    Vector4 GetColorParam() const;

    void CombineWith(const Fog& other);
    static void CheckAndCombineQueue(Fog& a, Fog& b);
    static Fog Lerp(Fog a, Fog b, float t);
    static void LerpInto(const Fog& a, const Fog& b, float t, Fog& out);

    /// The three fog globals. An overlay fog (queue above 0) logs "Apply fog by not base data!"
    /// and applies its combination with the default base fog instead.
    void ApplyParams(render::CommandBuffer& cmd) const;
    /// The same with the base an overlay fog is combined with given (a source whose base default
    /// is another, such as the simple source's, which is off).
    void ApplyParams(render::CommandBuffer& cmd, const Fog& base) const;
    /// The same with the far fog's rate and height distance given (the simple source keeps
    /// them as fields of its own).
    void ApplyParams(render::CommandBuffer& cmd, const Fog& base, float farFogDisRate,
                     float farFogHeightDis) const;
};

}  // namespace stalwyn::environment
