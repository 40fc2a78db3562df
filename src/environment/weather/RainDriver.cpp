/*
 * Runs the rain weather as a fade in two phases: up to m_SkyFadeMaxPercentage only the sky
 * changes, and above it the rain itself grows. DoUpdate turns the countdown into a percentage,
 * UpdateRainPercentage picks the phase, and ApplyRain stores the rain's share in
 * _currentRainPercent. DoApply later reads that share to set the keyword and the shader values. A
 * fade-out takes the same path backwards and ends in ResetRain.
 */
#include "environment/weather/RainDriver.h"

#include <algorithm>
#include <cmath>

#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentPresets.h"
#include "platform/engine/Time.h"

namespace stalwyn::environment {

namespace {
struct Ids {
    int percent = render::PipelineId(RainDriver::GLOBAL_RAIN_PERCENT);
    int percentColor = render::PipelineId(RainDriver::GLOBAL_RAIN_PERCENT_COLOR);
    int strengths = render::PipelineId(RainDriver::GLOBAL_RAIN_STRENGTHS);
    int uvScale = render::PipelineId(RainDriver::GLOBAL_RAIN_UVSCALE);
    int uvAdd = render::PipelineId(RainDriver::GLOBAL_RAIN_UVADD);
    int roughness = render::PipelineId(RainDriver::GLOBAL_RAIN_RUGHNESS);
    int normalMap = render::PipelineId(RainDriver::GLOBAL_RAIN_NORMAL_MAP);
    int noiseMap = render::PipelineId(RainDriver::GLOBAL_RAIN_NOISE_MAP);
    int noiseScaleAdd = render::PipelineId(RainDriver::GLOBAL_RAIN_NOISE_UVSCALEADD);
};
// The ids are looked up on the first call and kept, so no lookup happens at program start or on
// later frames.
const Ids& K() {
    static const Ids ids;
    return ids;
}

/// floor(x) as a whole number; 0 for a value no whole number holds.
long long FloorToInt(double x) {
    const double f = std::floor(x);
    // The negated test also catches NaN and infinity. The limit lies just under 2^53, up to which
    // a double holds every whole number exactly.
    if (!(std::fabs(f) < 9.0e15)) return 0;
    return static_cast<long long>(f);
}
// Gives 0 to n - 1 for negative `a` too, where % alone would be negative: Mod(-1, 4) is 3. `n`
// must be above 0.
long long Mod(long long a, long long n) { return ((a % n) + n) % n; }
}  // namespace

RainDriver::RainDriver() : BaseEnvironment("RainDriver"), m_DayEnvir(DefaultDay()), m_NightEnvir(DefaultNight()) {}

ComEnvir RainDriver::DefaultDay() { return presets::RainDefaultDay(); }
ComEnvir RainDriver::DefaultNight() { return presets::RainDefaultNight(); }

void RainDriver::DoInit() {
    if (!m_RainCameraPS.empty()) _rainCamera.Collect(m_RainCameraPS);
    _rainDisappearPsArray.clear();
    _rainDisappearPsStartSizesArray.clear();
    if (!m_RainDisappearPS.empty())
        InitDisappearPSBuffer(&m_RainDisappearPS, &_rainDisappearPsArray, &_rainDisappearPsStartSizesArray);
}

void RainDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (!weather::BeginWeatherRequest(*this, EnvironmentType::Rain, callback, args)) return;
    if (m_TotalFadeTime <= 0.0f) {
        m_FadeTimeTick = 0.0f;
        if (m_FadeIn) {
            SetRainEffectVisable(true);
            SetRainHideRenderers(false);
            UpdateRainPercentage(1.0f);
        } else {
            ResetRain(true);
        }
        FinishFade();
        return;
    }
    // Take the seconds before the next line turns them into a reciprocal, which DoUpdate uses as a
    // factor.
    m_FadeTimeTick = m_TotalFadeTime;
    m_TotalFadeTime = 1.0f / m_TotalFadeTime;
    // Makes the first step above the sky share run the switch-on branch again, for a fade-out as
    // well as a fade-in.
    _rainning = false;
}

void RainDriver::DoUpdate(float deltaTime) {
    if (!m_Enable) return;
    if (EnvironmentGlobals::MainWeatherType != EnvironmentType::Rain) {
        // Another weather has taken over: a zero share lets DoApply turn the keyword off, and the
        // global state is left to the new weather.
        _currentRainPercent = 0.0f;
        m_Enable = false;
        return;
    }
    if (m_FadeTimeTick > 0.0f) {
        m_FadeTimeTick -= deltaTime;
        // The share of time left: 1 s of a 4 s fade gives 1 x 0.25 = 0.25, so a fade-in stands at
        // 0.75 and a fade-out at 0.25. The last step may go below 0, which UpdateRainPercentage
        // clamps.
        const float left = m_FadeTimeTick * m_TotalFadeTime;
        UpdateRainPercentage(m_FadeIn ? 1.0f - left : left);
        if (m_FadeTimeTick <= 0.0f) {
            m_FadeTimeTick = 0.0f;
            // Reset before the callback, so that it finds the rain already cleared.
            if (!m_FadeIn) ResetRain(true);
            FinishFade();
        }
    }
    if (auto* system = EnvironmentDriver::GetInstance()) system->SetWeatherEnvir(m_DayEnvir, m_NightEnvir);
}

void RainDriver::UpdateRainPercentage(float percentage) {
    const float p = std::clamp(percentage, 0.0f, 1.0f);
    const float m = m_SkyFadeMaxPercentage;
    if (p >= m) {
        if (!_rainning) {
            _rainning = true;
            SetRainHideRenderers(false);
            SetRainEffectVisable(true);
            _skyChangePercentage = 1.0f;
            SetSkyChangePercentage(_skyChangePercentage);
        }
        ApplyRain(weather::EffectShare(p, m));
    } else if (!_rainning) {
        // Here p is below m and not negative, so m is above 0 and the division holds. With m =
        // 0.5, p = 0.2 puts the sky change at 0.4.
        _skyChangePercentage = std::min(p / m, 1.0f);
        SetSkyChangePercentage(_skyChangePercentage);
    } else {
        // The first fade-out step under the sky share only switches the effect off; the sky starts
        // to go back on the next step, through the branch above.
        _rainning = false;
        SetRainHideRenderers(true);
        SetRainEffectVisable(false);
        _currentRainPercent = 0.0f;
    }
}

void RainDriver::ApplyRain(float percentage) {
    EnvironmentGlobals::MainWeatherFadePercentage = percentage;
    _currentRainPercent = percentage;
    _rainCamera.Scale(percentage);
    ApplyDisappearPS(percentage, &_rainDisappearPsArray, &_rainDisappearPsStartSizesArray);
}

void RainDriver::ResetRain(bool resetGlobal) {
    ApplyRain(0.0f);
    m_Enable = false;
    _rainning = false;
    _skyChangePercentage = 0.0f;
    SetRainEffectVisable(false);
    SetRainHideRenderers(true);
    // The fade percentage is already 0 from ApplyRain, so the flag decides whether the main
    // weather type is cleared too.
    if (resetGlobal) {
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::MainWeatherFadePercentage = 0.0f;
    }
}

void RainDriver::DoApply(render::CommandBuffer& cmd) {
    EnableRainKeyword(cmd, _currentRainPercent > 0.0f);
    SetShaderParams(cmd, _currentRainPercent);
}

void RainDriver::SetShaderParams(render::CommandBuffer& cmd, float percentage) const {
    const Ids& k = K();
    // The root lifts low shares, so the wet look comes in early: 0.25 becomes 0.5.
    const float q = std::sqrt(percentage);
    // Both ranges are divisors below, so neither may reach 0.
    const float a = weather::AwayFromZero(m_SmoothNormalRange, 0.05f);
    const float b = weather::AwayFromZero(m_NormalNormalRange, 0.05f);
    // x and z are the scale and offset of one line, y and w of another: v * x + z equals q * (v -
    // start) / a. With start 0.2, a = 0.5 and q = 1 that is 0 at v = 0.2 and 1 at v = 0.7.
    cmd.SetGlobalVector(k.percent, Vector4(q / a, q / b, -q * m_SmoothNormalStart / a, -q * m_NnormalNormalStart / b));
    float r, ramp, d;
    // The sign of m_ColorRange picks the side the threshold c comes from as q grows: from 1 down
    // to m_ColorStart, or from 0 up to it. With a start of 0.4 and q = 0.5, c is 0.7 for a
    // positive range and 0.2 for a negative one. A range of 0 takes the second case, with r held
    // at -0.01.
    if (m_ColorRange > 0.0f) {
        r = std::max(m_ColorRange, 0.01f);
        ramp = std::max(1.0f - m_ColorStart, 0.02f);
        d = 1.0f - q;
    } else {
        r = std::min(m_ColorRange, -0.01f);
        ramp = std::max(m_ColorStart, 0.02f);
        d = q - 1.0f;
    }
    const float c = m_ColorStart + d * ramp;
    cmd.SetGlobalVector(k.percentColor, Vector4(1.0f / r, -SimpleToLinear(c) / r, 0.0f, 0.0f));
    cmd.SetGlobalVector(k.strengths, Vector4(m_SmoothStrength * m_Strength, m_NormalStrength * m_Strength,
                                             m_ObjNormalStrength * m_Strength, 0.0f));
    // A sheet size of 0 or less counts as 1, which keeps the divisions valid.
    const float columns = static_cast<float>(std::max(m_NormalSheetRowCol.x, 1));
    const float rows = static_cast<float>(std::max(m_NormalSheetRowCol.y, 1));
    cmd.SetGlobalVector(k.uvScale,
                        Vector4(8.0f * m_NormalUVTilling1, 8.0f * m_NormalUVTilling2, 1.0f / columns, 1.0f / rows));
    cmd.SetGlobalFloat(k.roughness, m_roughness);
    cmd.SetGlobalTexture(k.normalMap, m_NormalMap, render::StockTexture::LinearGray);
    cmd.SetGlobalTexture(k.noiseMap, m_NoiseMap, render::StockTexture::LinearGray);
    if (_rainning) ApplyUvAddParam(cmd);
}

void RainDriver::ApplyUvAddParam(render::CommandBuffer& cmd) const {
    const Ids& k = K();
    const double t = engine::Time::timeSinceLevelLoad();
    const long long columns = std::max(m_NormalSheetRowCol.x, 1), rows = std::max(m_NormalSheetRowCol.y, 1);
    // Example with 4 columns, 4 rows and 8 frames per second: at 1.25 s the frame is 10, so column
    // 2 and row 2, which gives u = 0.375 and v = 0.1875.
    const long long frame = FloorToInt(t * static_cast<double>(m_NormalSheetFPS));
    const long long col = Mod(frame, columns);
    // Integer division rounds towards zero, so negative frames need one less to round down: frame
    // -1 of 4 columns belongs to row -1, which wraps to the last row.
    const long long row = Mod(frame / columns - (frame < 0 && frame % columns != 0 ? 1 : 0), rows);
    const float fc = static_cast<float>(columns), fr = static_cast<float>(rows);
    const float u = static_cast<float>(col) / fc - 0.5f / fc;
    // Rows are counted from the top of the sheet while v grows upwards, hence the reversal.
    const float v = static_cast<float>(rows - 1 - row) / fr - 0.25f / fr;
    cmd.SetGlobalVector(k.uvAdd, Vector4(u, v, u, v - 0.5f / fr));
    const double sx = static_cast<double>(m_NoiseUVSpeed.x) * t, sy = static_cast<double>(m_NoiseUVSpeed.y) * t;
    // Only the fraction of the scroll is sent, shifted to lie from -0.5 up to 0.5: 7.3 becomes
    // -0.2. Doing this in double before the cast keeps the motion smooth when the level has run
    // for long.
    cmd.SetGlobalVector(k.noiseScaleAdd,
                        Vector4(8.0f * m_NoiseUVTilling, static_cast<float>(sx - (std::floor(sx) + 0.5)),
                                static_cast<float>(sy - (std::floor(sy) + 0.5)), 0.0f));
}

void RainDriver::DoDestroy() {
    // Also clears the global weather type, so a destroyed driver does not leave rain set as the
    // main weather.
    ResetRain(true);
    BaseEnvironment::DoDestroy();
}

}  // namespace stalwyn::environment
