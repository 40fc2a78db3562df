/*
 * Runs snow as the main weather. A request starts a countdown, DoUpdate turns the time left into a
 * fade share, and UpdateSnowPercentage spends that share first on the sky and then, from
 * m_SkyFadeMaxPercentage on, on the snow effect. The effect share is held in _currentSnowPercent,
 * from which DoApply derives the shader keyword and values. Finished fade-outs, disabling and
 * destruction all end in ResetSnow.
 */
#include "environment/weather/SnowDriver.h"

#include <algorithm>
#include <cmath>

#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentPresets.h"

namespace stalwyn::environment {

namespace {
struct Ids {
    int color = render::PipelineId(SnowDriver::GLOBAL_SNOW_COLOR);
    int range = render::PipelineId(SnowDriver::GLOBAL_SNOW_RANGE);
    int strength = render::PipelineId(SnowDriver::GLOBAL_SNOW_STRENGTH);
    int uvScale = render::PipelineId(SnowDriver::GLOBAL_SNOW_UV_SCALE);
    int tex = render::PipelineId(SnowDriver::GLOBAL_SNOW_TEX);
};
// The ids are resolved on the first call and kept, so later frames do not look the names up again.
const Ids& K() {
    static const Ids ids;
    return ids;
}
}  // namespace

SnowDriver::SnowDriver() : BaseEnvironment("SnowDriver"), m_DayEnvir(DefaultDay()), m_NightEnvir(DefaultNight()) {}

ComEnvir SnowDriver::DefaultDay() { return presets::SnowDefaultDay(); }
ComEnvir SnowDriver::DefaultNight() { return presets::SnowDefaultNight(); }

void SnowDriver::DoInit() {
    if (!m_SnowCameraPS.empty()) _snowCamera.Collect(m_SnowCameraPS);
    _snowDisappearPss.clear();
    _snowDisappearPsStartSizes.clear();
    if (!m_SnowDisappearPS.empty())
        InitDisappearPSBuffer(&m_SnowDisappearPS, &_snowDisappearPss, &_snowDisappearPsStartSizes);
}

void SnowDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (!weather::BeginWeatherRequest(*this, EnvironmentType::Snow, callback, args)) return;
    if (m_TotalFadeTime <= 0.0f) {
        m_FadeTimeTick = 0.0f;
        if (m_FadeIn) {
            SetSnowEffectHideOrPause(false);
            SetSnowEffectVisable(true);
            UpdateSnowPercentage(1.0f);
        } else {
            ResetSnow(true);
        }
        FinishFade();
        return;
    }
    m_FadeTimeTick = m_TotalFadeTime;
    // From here the field holds the reciprocal of the seconds, which is why the tick is filled
    // first. A 4 second fade stores 0.25; after 1 second the 3 left give 0.75 in DoUpdate.
    m_TotalFadeTime = 1.0f / m_TotalFadeTime;
    // Makes the first update at or above the threshold run the entry steps again, for a fade out
    // too.
    _snowing = false;
}

void SnowDriver::DoUpdate(float deltaTime) {
    if (!m_Enable) return;
    // Another weather has taken over: the looks are no longer pushed, and the zero share makes
    // DoApply turn the keyword off.
    if (EnvironmentGlobals::MainWeatherType != EnvironmentType::Snow) {
        _currentSnowPercent = 0.0f;
        m_Enable = false;
        return;
    }
    if (m_FadeTimeTick > 0.0f) {
        m_FadeTimeTick -= deltaTime;
        const float left = m_FadeTimeTick * m_TotalFadeTime;
        // The last step can take the time left below zero; UpdateSnowPercentage clamps the result.
        UpdateSnowPercentage(m_FadeIn ? 1.0f - left : left);
        if (m_FadeTimeTick <= 0.0f) {
            m_FadeTimeTick = 0.0f;
            if (!m_FadeIn) ResetSnow(true);
            FinishFade();
        }
    }
    if (auto* system = EnvironmentDriver::GetInstance()) system->SetWeatherEnvir(m_DayEnvir, m_NightEnvir);
}

void SnowDriver::UpdateSnowPercentage(float percentage) {
    const float p = std::clamp(percentage, 0.0f, 1.0f);
    const float m = m_SkyFadeMaxPercentage;
    // With m = 0.5, a share of 0.25 gives a sky change of 0.5 and no snow, while 0.75 gives an
    // effect share of 0.5.
    if (p >= m) {
        if (!_snowing) {
            _snowing = true;
            SetSnowEffectHideOrPause(false);
            SetSnowEffectVisable(true);
            _skyChangePercentage = 1.0f;
            SetSkyChangePercentage(_skyChangePercentage);
        }
        ApplySnow(weather::EffectShare(p, m));
    } else if (!_snowing) {
        // Here p is below m and at least 0, so m is positive and the division is defined.
        _skyChangePercentage = std::min(p / m, 1.0f);
        SetSkyChangePercentage(_skyChangePercentage);
    } else {
        // A fade out has just dropped below the threshold: the effect is switched off once, and
        // later updates take the sky branch above.
        _snowing = false;
        SetSnowEffectHideOrPause(true);
        SetSnowEffectVisable(false);
        _currentSnowPercent = 0.0f;
    }
}

void SnowDriver::ApplySnow(float percentage) {
    EnvironmentGlobals::MainWeatherFadePercentage = percentage;
    _currentSnowPercent = percentage;
    _snowCamera.Scale(percentage);
    if (!m_SnowDisappearPS.empty()) ApplyDisappearPS(percentage, &_snowDisappearPss, &_snowDisappearPsStartSizes);
}

void SnowDriver::SetSnowEffectHideOrPause(bool on) {
    weather::SetSimulationSpeed(m_SnowPausePS, on ? 1.0f : 0.0f);
    weather::SetBehavioursEnabled(m_SnowPauseBehaviours, on);
    weather::SetRenderersEnabled(m_SnowHideRenders, on);
}

void SnowDriver::ResetSnow(bool resetGlobal) {
    ApplySnow(0.0f);
    m_Enable = false;
    _snowing = false;
    _skyChangePercentage = 0.0f;
    SetSnowEffectVisable(false);
    SetSnowEffectHideOrPause(true);
    // DoDisable passes false, so the main weather type set by a newer request survives.
    if (resetGlobal) {
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
    }
}

void SnowDriver::DoApply(render::CommandBuffer& cmd) {
    EnableSnowKeyword(cmd, _currentSnowPercent > 0.0f);
    SetShaderParams(cmd, _currentSnowPercent);
}

void SnowDriver::SetShaderParams(render::CommandBuffer& cmd, float percentage) const {
    // The root makes the colour ramp move early: a quarter of the effect already gives q = 0.5.
    const float q = std::sqrt(percentage);
    const float a = weather::AwayFromZero(m_NormalRange, 0.05f);
    float r, ramp, d;
    if (m_ColorRange > 0.0f) {
        r = std::max(m_ColorRange, 0.02f);
        ramp = std::max(1.0f - m_ColorStart, 0.02f);
        d = 1.0f - q;
    } else {
        r = std::min(m_ColorRange, -0.02f);
        ramp = std::max(m_ColorStart, 0.02f);
        d = q - 1.0f;
    }
    // The threshold reaches m_ColorStart at full effect. With the defaults c = 0.38 x q, so a
    // share of 0.25 gives 0.19, squared to 0.0361.
    const float c = m_ColorStart + d * ramp;
    const float c2 = SimpleToLinear(c);
    if ((m_NormalStart >= 1.0f && a > 0.0f) || (m_NormalStart <= -1.0f && a < 0.0f) ||
        (m_ColorRange > 0.0f && c2 >= 1.0f) || (r < 0.0f && c2 <= 0.0f))
        return;
    const Ids& k = K();
    cmd.SetGlobalVector(k.color, Vector4(m_SnowColor.r, m_SnowColor.g, m_SnowColor.b, m_roughness));
    // Two ramps stored as scale and offset: v * x + z equals (v - m_NormalStart) / a, which for
    // 0.5 and 0.15 runs from 0 at 0.5 to 1 at 0.65. y and w do the same for c2 and r. The minimum
    // widths above keep both divisors away from zero.
    cmd.SetGlobalVector(k.range, Vector4(1.0f / a, 1.0f / r, -m_NormalStart / a, -c2 / r));
    cmd.SetGlobalFloat(k.strength, m_Strength);
    cmd.SetGlobalFloat(k.uvScale, 1.0f / std::max(m_SnowTexSize, 0.1f));
    cmd.SetGlobalTexture(k.tex, m_SnowTex, render::StockTexture::White);
}

void SnowDriver::DoDestroy() {
    ResetSnow(true);
    BaseEnvironment::DoDestroy();
}

}  // namespace stalwyn::environment
