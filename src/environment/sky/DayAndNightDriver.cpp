/*
 * Drives one shared value, the global day-to-night percentage, from timed requests. DoEnable turns
 * a request into a target and a signed speed, DoUpdate steps toward it, and UpdateFadePercentage
 * is where a step reaches the global, the renderers and the particles. The global outlives a fade,
 * so an idle driver reads it back instead of writing it.
 */
#include "environment/sky/DayAndNightDriver.h"

#include <algorithm>
#include <cmath>

#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentPresets.h"
#include "environment/weather/WeatherEffects.h"

namespace stalwyn::environment {

DayAndNightDriver::DayAndNightDriver()
    : BaseEnvironment("DayAndNightDriver"),
      m_DayBaseEnvir(DefaultBaseDay()),
      m_NightBaseEnvir(DefaultBaseNight()),
      m_DayWeatherDefaultEnvir(DefaultWeatherDefaultDay()),
      m_NightWeatherDefaultEnvir(DefaultWeatherDefaultNight()) {}

ComEnvir DayAndNightDriver::DefaultBaseDay() { return presets::DefaultBaseDay(); }
ComEnvir DayAndNightDriver::DefaultBaseNight() { return presets::DefaultBaseNight(); }
ComEnvir DayAndNightDriver::DefaultWeatherDefaultDay() { return presets::DefaultWeatherDefaultDay(); }
ComEnvir DayAndNightDriver::DefaultWeatherDefaultNight() { return presets::DefaultWeatherDefaultNight(); }

void DayAndNightDriver::DoInit() {
    // Both lists are emptied first, so a second init does not gather the particles twice.
    _nightDisappearPsArray.clear();
    _nightDisappearPsStartSizesArray.clear();
    if (!m_DisappearPSInNight.empty())
        InitDisappearPSBuffer(&m_DisappearPSInNight, &_nightDisappearPsArray, &_nightDisappearPsStartSizesArray);
    EnvironmentGlobals::Day2NightPercentage = 0.0f;
}

void DayAndNightDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (args.size() < 2) {
        m_Enable = false;
        if (callback) callback();
        return;
    }
    // Read before the base call, so it tells whether a fade was already running when the request
    // came.
    const bool wasEnabled = m_Enable;
    BaseEnvironment::DoEnable(callback, args);
    bool ok = SafeGetArg(m_FadeIn, args, 0, "m_FadeIn") && SafeGetArg(m_TotalFadeTime, args, 1, "m_TotalFadeTime");
    float target = m_FadeIn ? 1.0f : 0.0f;
    float start = m_FadeIn ? 0.0f : 1.0f;
    bool restart = false;
    if (ok && args.size() > 2) ok = SafeGetArg(target, args, 2, "targetPercent");
    if (ok && args.size() > 3) ok = SafeGetArg(start, args, 3, "startPercent");
    if (ok && args.size() > 4) ok = SafeGetArg(restart, args, 4, "restart");
    if (!ok) {
        if (callback) callback();
        return;
    }
    m_TargetPercent = target;
    // The negated test also catches NaN, and an infinite time would give a speed of zero that
    // never arrives; such requests jump straight to the target.
    if (!(m_TotalFadeTime > 0.0f) || !std::isfinite(m_TotalFadeTime)) {
        m_TimeToPercent = 0.0f;
        m_CurrentPercent = target;
        UpdateFadePercentage(target);
        m_Enable = false;
        FinishFade();
        return;
    }
    if (restart || !wasEnabled) m_CurrentPercent = start;
    m_TimeToPercent = 1.0f / m_TotalFadeTime;
    // The sign comes from the positions, not from m_FadeIn. With a fade time of 4, going from 0.5
    // to 0 runs at -0.25 per second and takes 2 seconds.
    if (m_TargetPercent < m_CurrentPercent) m_TimeToPercent = -m_TimeToPercent;
}

void DayAndNightDriver::DoUpdate(float deltaTime) {
    if (m_Enable) {
        m_CurrentPercent += m_TimeToPercent * deltaTime;
        // The comparison follows the direction of travel, so a long frame that steps past the
        // target still counts as arrival and is then set back to it exactly.
        const bool reached =
            m_TimeToPercent < 0.0f ? m_CurrentPercent <= m_TargetPercent : m_CurrentPercent >= m_TargetPercent;
        if (reached) {
            m_CurrentPercent = m_TargetPercent;
            UpdateFadePercentage(m_TargetPercent);
            m_Enable = false;
            FinishFade();
        } else {
            UpdateFadePercentage(m_CurrentPercent);
        }
    } else {
        // Keeps GetFadePercentage right when something else has set the global.
        m_CurrentPercent = EnvironmentGlobals::Day2NightPercentage;
    }
    // Pushed in idle updates too, so a change to any of the four looks reaches the system at the
    // next update.
    if (auto* system = EnvironmentDriver::GetInstance()) {
        system->SetBaseEnvir(m_DayBaseEnvir, m_NightBaseEnvir);
        system->SetWeatherDefaultEnvir(m_DayWeatherDefaultEnvir, m_NightWeatherDefaultEnvir);
    }
}

void DayAndNightDriver::UpdateFadePercentage(float percentage) {
    const float p = std::clamp(percentage, 0.0f, 1.0f);
    EnvironmentGlobals::Day2NightPercentage = p;
    // Exact comparison works because clamping and arrival yield the end values themselves. In
    // between, the renderers keep their last state: a fade from 1 to 0.5 leaves them hidden.
    if (p == 0.0f) SetNightHideObjsVisable(true);
    if (p == 1.0f) SetNightHideObjsVisable(false);
    ApplyDisappearPS(p, &_nightDisappearPsArray, &_nightDisappearPsStartSizesArray);
}

void DayAndNightDriver::ResetDayAndNight() {
    UpdateFadePercentage(0.0f);
    m_Enable = false;
}

void DayAndNightDriver::SetNightHideObjsVisable(bool visible) { weather::SetRenderersEnabled(m_NightHideRenders, visible); }

void DayAndNightDriver::DoDestroy() {
    // The global would otherwise keep its night value after the driver is gone; this also shows
    // the hidden renderers again.
    UpdateFadePercentage(0.0f);
    m_Enable = false;
    BaseEnvironment::DoDestroy();
}

}  // namespace stalwyn::environment
