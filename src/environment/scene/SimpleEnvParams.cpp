/*
 * Drives a simple environment source: ApplyImpl hands the ambient, light and fog records, or their
 * defaults when disabled, to a command buffer, while OnEnable and OnDisable enter and withdraw the
 * component at WeatherMaskMgr and the fog event. The test-scene variant adds a mask request that
 * lasts for one apply. Its snow and rain records turn authoring values into scale and offset
 * vectors for the shaders, and switch their weather keyword on only if those values can have an
 * effect.
 */
#include "environment/scene/SimpleEnvParams.h"

#include <cmath>

#include "environment/core/BaseEnvironment.h"
#include "environment/core/WeatherMaskMgr.h"
#include "environment/drivers/ComEnvir.h"
#include "environment/drivers/EnvironmentType.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"

namespace stalwyn::environment {

// Only the base part is assigned, so the far-fog pair keeps the values a new Fog starts with. The
// fog is then switched off, whatever the default base says.
SimpleEnvParams::Fog SimpleEnvParams::BaseFog() {
    Fog f;
    static_cast<environment::Fog&>(f) = environment::Fog::DefaultBase();
    f.m_Enabled = false;
    return f;
}

SimpleEnvParams::SimpleEnvParams() : SimpleEnvParams("SimpleEnvParams") {}

SimpleEnvParams::SimpleEnvParams(std::string name) : Component(std::move(name)) {
    // Holds the bare `this`, so the subscription must end before the component does; OnDisable
    // ends it. The handler is a member so that += and -= are given the same one.
    fogHandler_ = [this](bool open) { IsOpenFog(open); };
}

bool SimpleEnvParams::ApplyImpl(render::CommandBuffer& cmd, bool enable) {
    if (enable) {
        m_envColor.ApplyParams(cmd);
        const EnvColor env = m_envColor;
        m_lightColor.ApplyParams(cmd, m_lightData.m_MainLight.get(), m_lightData.m_FillLight.get(), env);
        // An overlay fog combines with this source's base, which is off.
        m_fog.ApplyParams(cmd, BaseFog());
    } else {
        // Passes false because the weather keywords are dealt with just below, for both branches.
        ApplyDefaultImpl(cmd, false);
    }
    if (m_DefaultWeatherKeyWord()) BaseEnvironment::DisableAllWeatherKeyword(cmd);
    // OnDisable raises the global counter, so this stored value falls behind as soon as a
    // component of this kind is disabled after the apply.
    m_LastWeatherDisableCounter = EnvironmentGlobals::s_WeatherDisableCounter;
    return false;
}

// Writes freshly constructed records, without a main or fill light, so nothing set on a component
// leaks into the defaults. The weather keywords are touched only on request.
void SimpleEnvParams::ApplyDefaultImpl(render::CommandBuffer& cmd, bool needKeyword) {
    const EnvColor env;
    env.ApplyParams(cmd);
    LightColor().ApplyParams(cmd, nullptr, nullptr, env);
    BaseFog().ApplyParams(cmd);
    if (needKeyword) BaseEnvironment::DisableAllWeatherKeyword(cmd);
}

void SimpleEnvParams::OnEnable() {
    WeatherMaskMgr::Instance().EnableDriver(sharedAs<engine::Component>());
    events::Common::IsOpenFog += fogHandler_;
}

// Mirrors OnEnable and also raises the counter that ApplyImpl records.
void SimpleEnvParams::OnDisable() {
    ++EnvironmentGlobals::s_WeatherDisableCounter;
    WeatherMaskMgr::Instance().DisableDriver(sharedAs<engine::Component>());
    events::Common::IsOpenFog -= fogHandler_;
}

// --- the test-scene variant ---------------------------------------------------------------------

TestSceneEnvParams::TestSceneEnvParams() : SimpleEnvParams("TestSceneEnvParams") {}

// Reports the request taken by the latest ApplyImpl, not the current switch, which that call has
// already cleared.
WeatherMaskData TestSceneEnvParams::GetWeatherMaskData() {
    WeatherMaskData data;
    data.enable = maskAsked_;
    return data;
}

// The mask switch works once: it moves to maskAsked_ and is cleared, so a true value is reported
// after this apply and false after the next, unless it is set again. This happens even with
// m_disableInRunning, which skips only the base class's work.
bool TestSceneEnvParams::ApplyImpl(render::CommandBuffer& cmd, bool enable) {
    maskAsked_ = m_weatherMaskEnable;
    m_weatherMaskEnable = false;
    if (!m_disableInRunning) SimpleEnvParams::ApplyImpl(cmd, enable);
    return false;
}

Color TestSceneEnvParams::SimpleToLinear(Color c) {
    return {std::fabs(c.r) * c.r, std::fabs(c.g) * c.g, std::fabs(c.b) * c.b, std::fabs(c.a) * c.a};
}

namespace {
float AwayFromZero(float v, float limit) { return v > 0.0f ? std::max(v, limit) : std::min(v, -limit); }
int Id(const char* name) { return render::PipelineId(name); }
}  // namespace

// Returns false when the snow could not show anywhere, with `range` zeroed; strength and colour
// are filled in either way. The smoothness travels in the colour's fourth component.
bool TestSceneEnvParams::Snow::GetSnowParams(Vector4& strengthOut, Vector4& range, Vector4& colorOut) const {
    strengthOut = Vector4(strength);
    colorOut = Vector4(color.r, color.g, color.b, smoothness);
    float c, b, a;
    // The sign of colorRange picks the direction of the colour ramp. A positive one rises, and a
    // lower percent pushes its start from colorStart towards 1; zero or a negative one falls, and
    // a lower percent pulls its start towards 0. The 0.02 limits keep the divisor away from zero
    // and leave percent some room to act.
    if (colorRange > 0.0f) {
        c = std::max(colorRange, 0.02f);
        b = std::max(1.0f - colorStart, 0.02f);
        a = 1.0f - percent;
    } else {
        c = std::min(colorRange, -0.02f);
        b = std::max(colorStart, 0.02f);
        a = percent - 1.0f;
    }
    const float n = AwayFromZero(normalRange, 0.05f);
    // For values from -1 to 1, a rising ramp that starts at 1 or a falling one that starts at -1
    // never gets above zero, so there is nothing to draw.
    if ((normalStart >= 1.0f && n > 0.0f) || (n < 0.0f && normalStart <= -1.0f)) {
        range = Vector4(0.0f);
        return false;
    }
    // With colorStart 0.6, percent 0.5 and a positive range, the start is 0.6 + 0.5 * 0.4 = 0.8,
    // squared with its sign kept to 0.64. With a negative range it is 0.6 - 0.5 * 0.6 = 0.3,
    // squared to 0.09.
    float cs = colorStart + a * b;
    cs = cs * std::fabs(cs);
    // The same test for the colour ramp. Percent 0 ends here: with colorStart 0.6 the start
    // becomes 0.6 + 0.4 = 1 when rising and 0.6 - 0.6 = 0 when falling.
    if ((colorRange > 0.0f && cs >= 1.0f) || (c < 0.0f && cs <= 0.0f)) {
        range = Vector4(0.0f);
        return false;
    }
    // Two ramps stored as scale and offset: v / n - start / n is 0 at the start and 1 at start +
    // n. A colour start of 0.64 with c = 0.2 gives scale 5 and offset -3.2.
    range = Vector4(1.0f / n, 1.0f / c, -normalStart / n, -cs / c);
    return true;
}

// setKeyWord governs only the switching off: when false, a snow without effect leaves the keyword
// as it was. A snow with effect switches it on in any case.
bool TestSceneEnvParams::Snow::ApplyParams(render::CommandBuffer& cmd, bool setKeyWord) const {
    Vector4 s, r, c;
    if (!GetSnowParams(s, r, c)) {
        if (setKeyWord) cmd.SetKeyword(Id("WEATHER_SNOW_ON"), false);
        return false;
    }
    cmd.SetKeyword(Id("WEATHER_SNOW_ON"), true);
    cmd.SetGlobalVector(Id("_GlobalSnowColor"), c);
    cmd.SetGlobalVector(Id("_GlobalSnowRange"), r);
    cmd.SetGlobalVector(Id("_GlobalSnowStrength"), s);
    // A larger size gives a smaller scale: size 4 gives 0.25. The 0.1 limit avoids a division by
    // zero and caps the scale at 10.
    cmd.SetGlobalFloat(Id("_GlobalSnowUVScale"), 1.0f / std::max(snowTexSize, 0.1f));
    cmd.SetGlobalTexture(Id("_GlobalSnowTex"),
                         render::RenderTargetId::Named(snowTex ? snowTex->name() : std::string("white")));
    return true;
}

// Returns false without rain, without any strength or without a normal map. The strengths and the
// smoothness are set even then, while the other vectors are zero.
bool TestSceneEnvParams::Rain::GetRainParams(float time, Vector4& strengths, Vector4& percents, Vector4& colorPercents,
                                             Vector4& uvScales, Vector4& uvAdds, Vector4& noiseScaleAdd,
                                             float& smoothnessOut) const {
    strengths = Vector4(smoothStrength, normalStrength, objNormalStrength, 0.0f) * strength;
    smoothnessOut = smoothness;
    percents = colorPercents = uvScales = uvAdds = noiseScaleAdd = Vector4(0.0f);
    // Summing squares catches the case where all three products are close to zero, whatever their
    // signs.
    const float len2 = strengths.x * strengths.x + strengths.y * strengths.y + strengths.z * strengths.z;
    if (percent <= 0.0f || len2 < 1e-10f || !normalMap) return false;
    const float sr = AwayFromZero(smoothNormalRange, 0.05f), nr = AwayFromZero(normalNormalRange, 0.05f);
    // The same scale and offset form as the snow's range, one ramp for smoothness and one for
    // normals.
    percents = Vector4(1.0f / sr, 1.0f / nr, -smoothNormalStart / sr, -normalNormalStart / nr);
    // At least one column and one row, as both are divisors and modulus operands below.
    const int sx = std::max(normalSheetRowCol.x, 1), sy = std::max(normalSheetRowCol.y, 1);
    uvScales = Vector4(8.0f * normalUVTilling1, 8.0f * normalUVTilling2, 1.0f / static_cast<float>(sx),
                       1.0f / static_cast<float>(sy));
    // Steps through the sheet one cell per frame, columns first and rows from the highest index
    // down. On a sheet of 4 by 2, frame 5 is column 1 and row 2 - 1 - 1 = 0. Adding sx after the
    // first % keeps the column from 0 to sx - 1 for a negative frame too.
    const long long f = static_cast<long long>(std::floor(time * normalSheetFPS));
    const long long column = ((f % sx) + sx) % sx;
    const long long row = sy - 1 - ((((f / sx) % sy) + sy) % sy);
    const float fx = static_cast<float>(sx), fy = static_cast<float>(sy);
    // Two offsets in the same column, half a cell apart in height: column 1, row 0 of that 4 by 2
    // sheet gives (0.125, -0.125) and (0.125, -0.375).
    uvAdds = Vector4((static_cast<float>(column) - 0.5f) / fx, (static_cast<float>(row) - 0.25f) / fy,
                     (static_cast<float>(column) - 0.5f) / fx, (static_cast<float>(row) - 0.75f) / fy);
    const Vector2 p = noiseUVSpeed * time;
    // Only the fraction of the scroll is kept, moved to the span from -0.5 up to 0.5, so the
    // offset stays small however long the time runs: 7.75 becomes 0.25.
    noiseScaleAdd = Vector4(8.0f * noiseUVTilling, p.x - std::floor(p.x) - 0.5f, p.y - std::floor(p.y) - 0.5f, 0.0f);
    float t, r;
    // The sign of colorRange picks the direction as for the snow, with a limit of 0.01 on the
    // divisor; r is how far the missing percent moves the start.
    if (colorRange > 0.0f) {
        t = std::max(colorRange, 0.01f);
        r = (1.0f - percent) * std::max(1.0f - colorStart, 0.02f);
    } else {
        t = std::min(colorRange, -0.01f);
        r = (percent - 1.0f) * std::max(colorStart, 0.02f);
    }
    const float cs = colorStart + r;
    colorPercents = Vector4(1.0f / t, -cs * std::fabs(cs) / t, 0.0f, 0.0f);
    return true;
}

// Works as the snow's ApplyParams does with setKeyWord. The time is a parameter because the sheet
// frame and the noise scroll are computed from it on each call.
bool TestSceneEnvParams::Rain::ApplyParams(render::CommandBuffer& cmd, bool setKeyWord, float time) const {
    Vector4 strengths, percents, colorPercents, uvScales, uvAdds, noise;
    float smooth = 0.0f;
    if (!GetRainParams(time, strengths, percents, colorPercents, uvScales, uvAdds, noise, smooth)) {
        if (setKeyWord) cmd.SetKeyword(Id("WEATHER_RAIN_ON"), false);
        return false;
    }
    cmd.SetKeyword(Id("WEATHER_RAIN_ON"), true);
    cmd.SetGlobalVector(Id("_RainPercent"), percents);
    cmd.SetGlobalVector(Id("_RainPercentColor"), colorPercents);
    cmd.SetGlobalVector(Id("_RainStrengths"), strengths);
    cmd.SetGlobalVector(Id("_RainUVScale"), uvScales);
    cmd.SetGlobalVector(Id("_RainUVAdd"), uvAdds);
    cmd.SetGlobalFloat(Id("_RainSmoothness"), smooth);
    cmd.SetGlobalVector(Id("_RainNoiseUVScaleAdd"), noise);
    const std::string grey = "linearGray";
    cmd.SetGlobalTexture(Id("_RainNormalTex"), render::RenderTargetId::Named(normalMap ? normalMap->name() : grey));
    cmd.SetGlobalTexture(Id("_RainNoiseTex"), render::RenderTargetId::Named(noiseMap ? noiseMap->name() : grey));
    return true;
}

// The function-local static makes the registration run once, however often this is called. The
// strings are the reflected names and stand apart from the members, so renaming a member must not
// change its string.
void RegisterSimpleEnvParamsTypes() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        RegisterComEnvirTypes();
        using S = SimpleEnvParams;
        using F = environment::Fog;
        // The records are the blendable ones, the fog with its far-fog pair; a fog left out stays
        // off, as the component starts.
        reflect::Record<S::Fog>("SimpleEnvParams.Fog")
            .Field("m_Queue", &F::m_Queue)
            .Field("m_Enabled", &F::m_Enabled)
            .Field("m_Start", &F::m_Start)
            .Field("m_DistanceEV", &F::m_DistanceEV)
            .Field("m_HeightEnabled", &F::m_HeightEnabled)
            .Field("m_HeightBase", &F::m_HeightBase)
            .Field("m_HeightDistanceEV", &F::m_HeightDistanceEV)
            .Field("m_FogColor", &F::m_FogColor)
            .Field("m_FarFogDisRate", &S::Fog::m_FarFogDisRate)
            .Field("m_FarFogHeightDis", &S::Fog::m_FarFogHeightDis);
        reflect::Class<S>("SimpleEnvParams")
            .Base<engine::Component>()
            .Field("m_envColor", &S::m_envColor)
            .Field("m_lightData", &S::m_lightData)
            .Field("m_lightColor", &S::m_lightColor)
            .Field("m_fog", &S::m_fog);
        using T = TestSceneEnvParams;
        reflect::Record<T::Snow>("TestSceneEnvParams.Snow")
            .Field("percent", &T::Snow::percent)
            .Field("strength", &T::Snow::strength)
            .Field("normalStart", &T::Snow::normalStart)
            .Field("normalRange", &T::Snow::normalRange)
            .Field("colorStart", &T::Snow::colorStart)
            .Field("colorRange", &T::Snow::colorRange)
            .Field("smoothness", &T::Snow::smoothness)
            .Field("color", &T::Snow::color)
            .Field("snowTexSize", &T::Snow::snowTexSize)
            .Field("snowTex", &T::Snow::snowTex);
        reflect::Record<T::Rain>("TestSceneEnvParams.Rain")
            .Field("percent", &T::Rain::percent)
            .Field("strength", &T::Rain::strength)
            .Field("colorStart", &T::Rain::colorStart)
            .Field("colorRange", &T::Rain::colorRange)
            .Field("smoothStrength", &T::Rain::smoothStrength)
            .Field("smoothness", &T::Rain::smoothness)
            .Field("smoothNormalStart", &T::Rain::smoothNormalStart)
            .Field("smoothNormalRange", &T::Rain::smoothNormalRange)
            .Field("normalStrength", &T::Rain::normalStrength)
            .Field("objNormalStrength", &T::Rain::objNormalStrength)
            .Field("normalNormalStart", &T::Rain::normalNormalStart)
            .Field("normalNormalRange", &T::Rain::normalNormalRange)
            .Field("normalMap", &T::Rain::normalMap)
            .Field("normalUVTilling1", &T::Rain::normalUVTilling1)
            .Field("normalUVTilling2", &T::Rain::normalUVTilling2)
            .Field("normalSheetRowCol", &T::Rain::normalSheetRowCol)
            .Field("normalSheetFPS", &T::Rain::normalSheetFPS)
            .Field("noiseMap", &T::Rain::noiseMap)
            .Field("noiseUVTilling", &T::Rain::noiseUVTilling)
            .Field("noiseUVSpeed", &T::Rain::noiseUVSpeed);
        reflect::Class<T>("TestSceneEnvParams")
            .Base<SimpleEnvParams>()
            .Field("m_disableInRunning", &T::m_disableInRunning)
            .Field("m_snow", &T::m_snow)
            .Field("m_rain", &T::m_rain)
            .Field("m_weatherMaskEnable", &T::m_weatherMaskEnable);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
