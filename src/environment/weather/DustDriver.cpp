/*
 * Handles dust requests either at once, when the fade time is 0 or less, or as a countdown that
 * DoUpdate runs down. While dust is the main weather, DoUpdate also hands the day and night looks
 * to the environment system. Fade-outs, disabling and destruction all end in ResetDust, which
 * undoes the visible effects.
 */
#include "environment/weather/DustDriver.h"

#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentPresets.h"

namespace stalwyn::environment {

DustDriver::DustDriver() : BaseEnvironment("DustDriver"), m_DayEnvir(DefaultDay()), m_NightEnvir(DefaultNight()) {}

ComEnvir DustDriver::DefaultDay() { return presets::DustDefaultDay(); }
ComEnvir DustDriver::DefaultNight() { return presets::DustDefaultNight(); }

void DustDriver::DoInit() {
    if (!m_DustCameraPS.empty()) _dustCamera.Collect(m_DustCameraPS);
    // Emptied even when there is nothing to collect, so a repeated DoInit keeps no stale entries.
    _dustDisappearPs.clear();
    _dustDisappearPsStartSizes.clear();
    if (!m_DustDisappearPS.empty())
        InitDisappearPSBuffer(&m_DustDisappearPS, &_dustDisappearPs, &_dustDisappearPsStartSizes);
}

void DustDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (!weather::BeginWeatherRequest(*this, EnvironmentType::Dust, callback, args)) return;
    if (m_TotalFadeTime <= 0.0f) {
        m_FadeTimeTick = 0.0f;
        if (m_FadeIn) {
            SetDustEffectVisable(true);
            SetDustEffectHideOrPause(false);
        } else {
            ResetDust(true);
        }
        FinishFade();
        return;
    }
    // The seconds must be copied before the next line replaces them with their reciprocal.
    m_FadeTimeTick = m_TotalFadeTime;
    m_TotalFadeTime = 1.0f / m_TotalFadeTime;
    _dusting = false;
}

void DustDriver::DoUpdate(float deltaTime) {
    if (!m_Enable) return;
    // Another weather has taken over; the driver only switches itself off, since a full reset
    // would overwrite the new weather's global state.
    if (EnvironmentGlobals::MainWeatherType != EnvironmentType::Dust) {
        m_Enable = false;
        return;
    }
    if (m_FadeTimeTick > 0.0f) {
        m_FadeTimeTick -= deltaTime;
        if (m_FadeTimeTick <= 0.0f) {
            m_FadeTimeTick = 0.0f;
            // The reset comes first, so the callback already finds the global weather cleared.
            if (!m_FadeIn) ResetDust(true);
            FinishFade();
        }
    }
    if (auto* system = EnvironmentDriver::GetInstance()) system->SetWeatherEnvir(m_DayEnvir, m_NightEnvir);
}

void DustDriver::ApplyDust(float percentage) {
    EnvironmentGlobals::MainWeatherFadePercentage = percentage;
    _dustCamera.Scale(percentage);
    if (!m_DustDisappearPS.empty()) ApplyDisappearPS(percentage, &_dustDisappearPs, &_dustDisappearPsStartSizes);
}

void DustDriver::SetDustEffectHideOrPause(bool on) {
    weather::SetBehavioursEnabled(m_DustPauseBehaviours, on);
    weather::SetRenderersEnabled(m_DustHideRenders, on);
}

void DustDriver::ResetDust(bool resetGlobal) {
    ApplyDust(0.0f);
    m_Enable = false;
    _dusting = false;
    _skyChangePercentage = 0.0f;
    SetDustEffectVisable(false);
    SetDustEffectHideOrPause(true);
    // ApplyDust(0) above has set the fade percentage to 0 in either case, so the flag really
    // decides whether the main weather type becomes None. DoDisable passes false and leaves the
    // type as it is.
    if (resetGlobal) {
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
    }
}

void DustDriver::DoDestroy() {
    FinishFade();
    ResetDust(true);
    BaseEnvironment::DoDestroy();
}

}  // namespace stalwyn::environment
