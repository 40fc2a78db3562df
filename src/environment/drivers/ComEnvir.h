#pragma once
// A whole look of a scene: colours, lights, fog and sky, combined and interpolated part by part.
#include "environment/drivers/EnvColor.h"
#include "environment/drivers/Fog.h"
#include "environment/drivers/LightColor.h"
#include "environment/drivers/SkyBox.h"

namespace stalwyn::environment {

struct ComEnvir {
    using ContentRecord = void;  // content writes it as a nested object
    EnvColor m_EnvColor;
    LightColor m_LightColor;
    Fog m_Fog;
    SkyBox m_SkyBox;

    static ComEnvir DefaultBase() { return {}; }
    static ComEnvir Default() { return {}; }
    static ComEnvir DefaultQueue(int queue) {
        return {EnvColor::DefaultQueue(queue), LightColor::DefaultQueue(queue), Fog::DefaultQueue(queue),
                SkyBox::DefaultQueue(queue)};
    }
    void ResetToDefaultBase() { *this = DefaultBase(); }
    /// Copies `other` in, touching the sky's texture references only where they change.
    void AssignFrom(const ComEnvir& other) {
        m_EnvColor = other.m_EnvColor;
        m_LightColor = other.m_LightColor;
        m_Fog = other.m_Fog;
        m_SkyBox.AssignFrom(other.m_SkyBox);
    }
    void ResetToDefaultInQueue(int queue) { *this = DefaultQueue(queue); }

    void CombineWith(const ComEnvir& x) {
        m_EnvColor.CombineWith(x.m_EnvColor);
        m_LightColor.CombineWith(x.m_LightColor);
        m_Fog.CombineWith(x.m_Fog);
        m_SkyBox.CombineWith(x.m_SkyBox);
    }
    static void CheckAndCombineQueue(ComEnvir& a, ComEnvir& b) {
        EnvColor::CheckAndCombineQueue(a.m_EnvColor, b.m_EnvColor);
        LightColor::CheckAndCombineQueue(a.m_LightColor, b.m_LightColor);
        Fog::CheckAndCombineQueue(a.m_Fog, b.m_Fog);
        SkyBox::CheckAndCombineQueue(a.m_SkyBox, b.m_SkyBox);
    }
    /// Into `out` (which is neither input); parts of one queue are read in place.
    static void LerpInto(const ComEnvir& a, const ComEnvir& b, float t, ComEnvir& out) {
        EnvColor::LerpInto(a.m_EnvColor, b.m_EnvColor, t, out.m_EnvColor);
        LightColor::LerpInto(a.m_LightColor, b.m_LightColor, t, out.m_LightColor);
        Fog::LerpInto(a.m_Fog, b.m_Fog, t, out.m_Fog);
        SkyBox::LerpInto(a.m_SkyBox, b.m_SkyBox, t, out.m_SkyBox);
    }
    static ComEnvir Lerp(const ComEnvir& a, const ComEnvir& b, float t) {
        ComEnvir out;
        LerpInto(a, b, t, out);
        return out;
    }
};

/// Registers the look and its parts (colours, lights, fog, sky) and the scene's light and sky
/// pieces as value records, so drivers and scenes carry them as content.
void RegisterComEnvirTypes();

}  // namespace stalwyn::environment
