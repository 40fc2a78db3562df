#pragma once
// Where the blended look goes: the global colours (with the lightning flash added), the light
// values, the fog values, and the sky, sun and hill materials. The grass driver has no effect.
#include <memory>

#include "environment/drivers/ComEnvir.h"
#include "environment/drivers/GrassColor.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::environment {

class GlobalBrightnessDriver {
public:
    EnvColor m_CurEnvColor;
    Color m_FlashAddedColor{0, 0, 0, 1};
    bool m_Enabled = false;

    void Init() {}
    void Destroy() {}
    void Enable(bool enable);
    /// The colours with the flash added, while enabled.
    void DoApply(render::CommandBuffer& cmd) const;
    void ApplyData(render::CommandBuffer& cmd) const;
    void SetFlashAddedColor(Color added) { m_FlashAddedColor = added; }
    void SetEnvColors(const EnvColor& color) { m_CurEnvColor = color; }
};

class LightingDriver {
public:
    LightData m_LightData;
    LightColor m_LightColor;
    EnvColor m_EnvColor;

    void Init(const LightData& data) { m_LightData = data; }
    void InitLightData(const LightData& data) { m_LightData = data; }
    void SetLightData(const LightData& data) { m_LightData = data; }
    void Destroy() { m_LightData.Reset(); }
    void Enable(bool enable) {
        if (!enable) m_LightColor = LightColor::Default();
    }
    void SetLightColor(const LightColor& light, const EnvColor& env) {
        m_LightColor = light;
        m_EnvColor = env;
    }
    void DoApply(render::CommandBuffer& cmd) const;
    void ApplyData(render::CommandBuffer& cmd) const { DoApply(cmd); }
};

class FogDriver {
public:
    /// Every field zero or off until the first blended fog arrives.
    Fog m_CurFog = Zero();

    void Init() {}
    void Destroy() {}
    void Enable(bool enable) {
        if (!enable) m_CurFog.ResetToDisable();
    }
    void DoApply(render::CommandBuffer& cmd) const { m_CurFog.ApplyParams(cmd); }
    void ApplyData(render::CommandBuffer& cmd) const { DoApply(cmd); }
    void SetFog(const Fog& fog) { m_CurFog = fog; }

private:
    static Fog Zero() {
        Fog f;
        f.m_Enabled = false;
        f.m_Start = 0.0f;
        f.m_HeightEnabled = false;
        f.m_FogColor = {0, 0, 0, 0};
        return f;
    }
};

/// Writes the sky materials during the frame update, and only when the sky values, the blend
/// percentage or the scene's sky pieces changed.
class SkyBoxDriver {
public:
    SkyBoxData m_SkyBoxData;
    std::shared_ptr<engine::Object> m_PostProcessVolume;
    SkyBox m_SkyBoxStart = Zero();
    SkyBox m_SkyBoxEnd = Zero();
    float m_Percentage = 0.0f;
    bool m_Dirty = false;
    std::shared_ptr<render::Material> m_MtrSky, m_MtrSun, m_MtrHill;
    bool m_Enabled = false;

    void Init(const SkyBoxData& data, std::shared_ptr<engine::Object> volume) { InitSkyBoxData(data, std::move(volume), true); }
    /// Takes the scene's sky pieces: a private copy of the sky-box material (made once per
    /// sky-box component; it becomes the render settings' sky box) and the sun's and hill's own
    /// material instances.
    void InitSkyBoxData(const SkyBoxData& data, std::shared_ptr<engine::Object> volume, bool reset);
    void Destroy();
    void Update();
    void ApplyData();
    void Enable(bool enable);
    void SetSkyBoxData(const SkyBoxData& data, std::shared_ptr<engine::Object> volume);
    void SetSkyBox(const SkyBox& start, const SkyBox& end, float percent);
    void SetSkyBox(const SkyBox& sky);

    /// Times the materials were written (tests).
    long long appliedCount() const { return applied_; }

private:
    static SkyBox Zero();
    long long applied_ = 0;
    std::weak_ptr<render::Material> ownSkyCopy_;
};

class GrassDriver {
public:
    GrassColor m_CurGrassColor = GrassColor::DefaultBase();
    bool m_Enable = false;

    void Init() {}
    void Destroy() {}
    void Update() {}
    void Enable(bool enable) {
        m_Enable = enable;
        if (!enable) m_CurGrassColor.ResetToDefaultBase();
        ApplyData(enable);
    }
    void ApplyData(bool) const {}
    void SetGrassColors(const GrassColor& color) { m_CurGrassColor = color; }
};

}  // namespace stalwyn::environment
