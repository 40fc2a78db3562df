/*
 * Builds the built-in looks in three layers: the day and night bases in queue 0, the default
 * weather in queue 1, and rain, snow and dust in queue 2. The functions start from the defaults of
 * their queue and override only what differs, so an untouched field keeps its neutral or base
 * value. When two environment colours of different queues meet, their factors multiply, so an
 * overlay's tint is relative to the layer below and not a final colour. The functions share no
 * state and return a fresh value at each call.
 */
#include "environment/drivers/EnvironmentPresets.h"

namespace stalwyn::environment::presets {

namespace {
/// A weather look: queue 2 with the scene tint, the light intensities and the fog it sets.
ComEnvir Weather(Color scene, float mainIntensity, float fillIntensity, float ev, Color fogColor) {
    // DefaultQueue gives the queue to all four parts, so they combine at the same level. Fog start
    // and the height fog fields are not parameters here and keep the queue's defaults.
    ComEnvir e = ComEnvir::DefaultQueue(2);
    e.m_EnvColor.m_SceneColor = scene;
    e.m_LightColor.m_MainLightIntensity = mainIntensity;
    e.m_LightColor.m_FillLightIntensity = fillIntensity;
    e.m_Fog.m_Enabled = true;
    e.m_Fog.m_DistanceEV = ev;
    e.m_Fog.m_FogColor = fogColor;
    return e;
}
}  // namespace

ComEnvir DefaultBaseDay() {
    ComEnvir e = ComEnvir::DefaultBase();
    e.m_Fog.m_HeightBase = 40.0f;
    e.m_Fog.m_FogColor = {1, 1, 1, 1};
    // Colour channels are not confined to 0 to 1; the day sun is far brighter than white.
    e.m_SkyBox.m_SunColor = {500, 500, 500, 1};
    e.m_SkyBox.m_SunSize = 4.0f;
    return e;
}

ComEnvir DefaultBaseNight() {
    ComEnvir e = ComEnvir::DefaultBase();
    // Overlay tints multiply with this: the night rain tint (0.45, 0.6, 0.9) over 0.4 gives (0.18,
    // 0.24, 0.36).
    e.m_EnvColor.m_SceneColor = {0.4f, 0.4f, 0.4f, 1};
    e.m_EnvColor.m_CharacterSaturate = 0.8f;
    // Skin is desaturated twice, since its saturation is the character's times its own: 0.8 * 0.8
    // = 0.64.
    e.m_EnvColor.m_SkinSaturate = 0.8f;
    e.m_LightColor.m_MainLightIntensity = 0.25f;
    e.m_LightColor.m_FillLightIntensity = 0.25f;
    e.m_Fog.m_Start = 10.0f;
    e.m_Fog.m_DistanceEV = -2.0f;
    e.m_Fog.m_HeightBase = 40.0f;
    e.m_Fog.m_FogColor = {0.2f, 0.2f, 0.2f, 1};
    e.m_SkyBox.m_CloudColor = {0.1f, 0.1f, 0.1f, 1};
    e.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    e.m_SkyBox.m_SunSize = 8.0f;
    return e;
}

ComEnvir DefaultWeatherDefaultDay() {
    ComEnvir e = ComEnvir::DefaultQueue(1);
    e.m_LightColor.m_CharacterIntensity = 0.7f;
    e.m_LightColor.m_SkinIntensity = 0.7f;
    e.m_LightColor.m_FillLightIntensity = 0.4f;
    e.m_Fog.m_Enabled = true;
    e.m_Fog.m_FogColor = {0.6f, 0.85f, 1, 1};
    return e;
}

ComEnvir DefaultWeatherDefaultNight() {
    ComEnvir e = ComEnvir::DefaultQueue(1);
    e.m_EnvColor.m_SceneColor = {0.5f, 0.67f, 1, 1};
    e.m_Fog.m_Enabled = true;
    e.m_Fog.m_FogColor = {0.35f, 0.5f, 1, 1};
    e.m_SkyBox.m_CloudColor = {0.5f, 0.67f, 1, 1};
    return e;
}

ComEnvir RainDefaultDay() {
    ComEnvir e = Weather({0.8f, 0.8f, 0.8f, 1}, 0.25f, 0.25f, -2.0f, {0.5f, 0.6f, 0.7f, 1});
    // The chain assigns from right to left, so the sky and the clouds end up with the same tint.
    e.m_SkyBox.m_SkyColor = e.m_SkyBox.m_CloudColor = {0.8f, 0.8f, 0.8f, 1};
    e.m_SkyBox.m_SunColor = {0, 0, 0, 1};
    return e;
}

ComEnvir RainDefaultNight() {
    ComEnvir e = Weather({0.45f, 0.6f, 0.9f, 1}, 0.8f, 0.8f, -1.0f, {0.35f, 0.45f, 0.7f, 1});
    e.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    return e;
}

ComEnvir SnowDefaultDay() {
    // A white tint is neutral in the product, so daytime snow keeps the scene colour of the layer
    // below.
    ComEnvir e = Weather({1, 1, 1, 1}, 0.25f, 0.25f, -2.0f, {0.6f, 0.7f, 0.8f, 1});
    // Raises characters and skin together, as both derive from this intensity. The scene colour
    // itself does not change.
    e.m_EnvColor.m_CharacterIntensity = 1.2f;
    e.m_SkyBox.m_SunColor = {0, 0, 0, 1};
    return e;
}

ComEnvir SnowDefaultNight() {
    ComEnvir e = Weather({0.5f, 0.67f, 1, 1}, 0.8f, 0.8f, -1.0f, {0.4f, 0.5f, 0.8f, 1});
    e.m_EnvColor.m_CharacterIntensity = 1.2f;
    e.m_SkyBox.m_SunColor = {0.8f, 0.8f, 0.8f, 1};
    return e;
}

ComEnvir DustDefaultDay() {
    const Color tint{0.8f, 0.55f, 0.4f, 1};
    ComEnvir e = Weather(tint, 0.35f, 0.35f, -2.0f, {0.6f, 0.32f, 0.2f, 1});
    // The scene, sky, clouds and sun share one tint; the hill colour stays at its default.
    e.m_SkyBox.m_SkyColor = e.m_SkyBox.m_CloudColor = e.m_SkyBox.m_SunColor = tint;
    return e;
}

ComEnvir DustDefaultNight() {
    const Color tint{0.9f, 0.65f, 0.5f, 1};
    ComEnvir e = Weather(tint, 0.9f, 0.9f, -1.0f, {0.6f, 0.32f, 0.2f, 1});
    e.m_SkyBox.m_SkyColor = e.m_SkyBox.m_CloudColor = e.m_SkyBox.m_SunColor = tint;
    return e;
}

}  // namespace stalwyn::environment::presets
