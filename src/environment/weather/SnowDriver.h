#pragma once
// The snow weather: the rain driver's fade, with snow's own looks, shader values and keyword.
// Entering the snow freezes the listed particle systems, disables the listed behaviours and
// switches the listed renderers off before the camera snow is shown; leaving undoes that.
#include <memory>
#include <vector>

#include "environment/core/BaseEnvironment.h"
#include "environment/drivers/ComEnvir.h"
#include "environment/weather/WeatherEffects.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

class SnowDriver : public BaseEnvironment {
public:
    static constexpr const char* GLOBAL_SNOW_COLOR = "_GlobalSnowColor";
    static constexpr const char* GLOBAL_SNOW_RANGE = "_GlobalSnowRange";
    static constexpr const char* GLOBAL_SNOW_STRENGTH = "_GlobalSnowStrength";
    static constexpr const char* GLOBAL_SNOW_UV_SCALE = "_GlobalSnowUVScale";
    static constexpr const char* GLOBAL_SNOW_TEX = "_GlobalSnowTex";

    SnowDriver();

    ComEnvir m_DayEnvir;
    ComEnvir m_NightEnvir;
    float m_Strength = 0.9f;
    float m_NormalStart = 0.5f;
    float m_NormalRange = 0.15f;
    float m_ColorStart = 0.38f;
    float m_ColorRange = -0.05f;
    float m_roughness = 0.8f;
    Color m_SnowColor{0.8f, 0.8f, 0.8f, 1.0f};
    float m_SnowTexSize = 4.0f;
    std::shared_ptr<engine::Object> m_SnowTex;
    /// Read by nothing.
    float m_ExposureAdd = 0.4f;
    std::vector<std::shared_ptr<engine::Node>> m_SnowCameraPS;
    std::vector<std::shared_ptr<engine::Node>> m_SnowDisappearPS;
    std::vector<std::shared_ptr<engine::ParticleSystem>> m_SnowPausePS;
    std::vector<std::shared_ptr<engine::Component>> m_SnowPauseBehaviours;
    std::vector<std::shared_ptr<render::Renderer>> m_SnowHideRenders;

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();
    static float SimpleToLinear(float c) { return (c < 0.0f ? -c : c) * c; }

    EnvironmentType environmentType() const override { return EnvironmentType::Snow; }
    void DoInit() override;
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    void DoDisable() override { ResetSnow(false); }
    void DoUpdate(float deltaTime) override;
    void DoApply(render::CommandBuffer& cmd) override;
    void DoDestroy() override;

    void ResetSnow(bool resetGlobal);
    void UpdateSnowPercentage(float percentage);
    void ApplySnow(float percentage);
    void SetSnowEffectVisable(bool visible) { weather::SetNodesActive(m_SnowCameraPS, visible); }
    /// false: pause systems stopped, behaviours disabled, renderers off; true undoes it.
    void SetSnowEffectHideOrPause(bool on);
    /// Writes nothing (the earlier values stay) where the ramps are saturated.
    void SetShaderParams(render::CommandBuffer& cmd, float percentage) const;
    void ApplyExposureAdd(float) {}

    bool snowing() const { return _snowing; }
    float currentSnowPercent() const { return _currentSnowPercent; }

private:
    CameraParticles _snowCamera;
    ParticleList _snowDisappearPss;
    std::vector<PSStartSize> _snowDisappearPsStartSizes;
    bool _snowing = false;
    float _skyChangePercentage = 0.0f;
    float _currentSnowPercent = 0.0f;
};

}  // namespace stalwyn::environment
