#pragma once
// Moves the scene from day (0) to night (1) and back: a request fades the global day-to-night
// percentage toward a target at one whole range per fade time, switches the renderers that show
// only by day and shrinks the particles that fade out at night. Every frame it pushes the day and
// night base looks and weather-default looks into the blend tree; while idle it follows the
// global percentage.
#include <memory>
#include <vector>

#include "environment/core/BaseEnvironment.h"
#include "environment/drivers/ComEnvir.h"

namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

class DayAndNightDriver : public BaseEnvironment {
public:
    static constexpr float DefaultSceneHeight = 40.0f;

    DayAndNightDriver();

    ComEnvir m_DayBaseEnvir;
    ComEnvir m_NightBaseEnvir;
    ComEnvir m_DayWeatherDefaultEnvir;
    ComEnvir m_NightWeatherDefaultEnvir;
    std::vector<std::shared_ptr<engine::Node>> m_DisappearPSInNight;
    std::vector<std::shared_ptr<render::Renderer>> m_NightHideRenders;

    float m_TargetPercent = 0.0f;
    float m_CurrentPercent = 0.0f;
    /// Percent per second, negative toward day.
    float m_TimeToPercent = 0.0f;

    static ComEnvir DefaultBaseDay();
    static ComEnvir DefaultBaseNight();
    static ComEnvir DefaultWeatherDefaultDay();
    static ComEnvir DefaultWeatherDefaultNight();

    EnvironmentType environmentType() const override { return EnvironmentType::Day2Night; }
    float GetFadePercentage() const override { return m_CurrentPercent; }
    void DoInit() override;
    /// Arguments: [toward night (bool), seconds (0 or less: at once), target, start, restart]; the
    /// last three are optional (target 1 and start 0 toward night, the other way toward day). A
    /// running fade continues from where it is unless restart is given.
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    void DoUpdate(float deltaTime) override;
    void DoDestroy() override;

    /// Sets the global percentage (clamped to 0..1); at exactly 0 the day-only renderers go on,
    /// at exactly 1 off; the night particles shrink by the percentage.
    void UpdateFadePercentage(float percentage);
    void ResetDayAndNight();
    void SetNightHideObjsVisable(bool visible);
    void SetEnvironmentalParams(float percentage) { EnvironmentGlobals::Day2NightPercentage = percentage; }
    void ApplyLightDisappear(float) {}

private:
    ParticleList _nightDisappearPsArray;
    std::vector<PSStartSize> _nightDisappearPsStartSizesArray;
};

}  // namespace stalwyn::environment
