#pragma once
// The rain weather: when enabled it becomes the main weather and fades in or out. The first
// share of a fade (m_SkyFadeMaxPercentage) changes nothing visible; the rest drives the effect
// percentage from 0 to 1, which is the weather's weight in the blend tree, scales the camera
// rain particles, shrinks the disappearing particles and feeds the wet-surface shader values
// each camera gets when it begins rendering. While it is enabled the rain looks are pushed into
// the blend tree every frame.
#include <memory>
#include <string>
#include <vector>

#include "environment/core/BaseEnvironment.h"
#include "environment/drivers/ComEnvir.h"
#include "environment/weather/WeatherEffects.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

class RainDriver : public BaseEnvironment {
public:
    static constexpr const char* GLOBAL_RAIN_PERCENT = "_RainPercent";
    static constexpr const char* GLOBAL_RAIN_PERCENT_COLOR = "_RainPercentColor";
    static constexpr const char* GLOBAL_RAIN_STRENGTHS = "_RainStrengths";
    static constexpr const char* GLOBAL_RAIN_UVSCALE = "_RainUVScale";
    static constexpr const char* GLOBAL_RAIN_UVADD = "_RainUVAdd";
    static constexpr const char* GLOBAL_RAIN_RUGHNESS = "_RainRoughness";
    static constexpr const char* GLOBAL_RAIN_NORMAL_MAP = "_RainNormalTex";
    static constexpr const char* GLOBAL_RAIN_NOISE_MAP = "_RainNoiseTex";
    static constexpr const char* GLOBAL_RAIN_NOISE_UVSCALEADD = "_RainNoiseUVScaleAdd";

    RainDriver();

    ComEnvir m_DayEnvir;
    ComEnvir m_NightEnvir;
    float m_Strength = 1.0f;
    float m_ColorStart = 0.38f;
    float m_ColorRange = -0.04f;
    float m_SmoothStrength = 0.95f;
    float m_roughness = 0.2f;
    float m_SmoothNormalStart = 0.3f;
    float m_SmoothNormalRange = 0.1f;
    float m_NormalStrength = 1.0f;
    float m_ObjNormalStrength = 0.6f;
    float m_NnormalNormalStart = 0.5f;
    float m_NormalNormalRange = 0.15f;
    std::shared_ptr<engine::Object> m_NormalMap;
    float m_NormalUVTilling1 = 3.0f;
    float m_NormalUVTilling2 = 5.0f;
    /// x columns, y rows.
    glm::ivec2 m_NormalSheetRowCol{4, 4};
    float m_NormalSheetFPS = 24.0f;
    std::shared_ptr<engine::Object> m_NoiseMap;
    float m_NoiseUVTilling = 0.5f;
    Vector2 m_NoiseUVSpeed{0.2f, 0.1f};
    std::vector<std::shared_ptr<engine::Node>> m_RainCameraPS;
    std::vector<std::shared_ptr<engine::Node>> m_RainDisappearPS;
    std::vector<std::shared_ptr<render::Renderer>> m_RainHideRenders;

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();
    /// |c| x c.
    static float SimpleToLinear(float c) { return (c < 0.0f ? -c : c) * c; }

    EnvironmentType environmentType() const override { return EnvironmentType::Rain; }
    void DoInit() override;
    /// Arguments: [fade in (bool), fade seconds (0 or less: at once), share of the fade before
    /// the effect begins].
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    /// Resets the effects; the main weather is left to the weather being enabled.
    void DoDisable() override { ResetRain(false); }
    void DoUpdate(float deltaTime) override;
    void DoApply(render::CommandBuffer& cmd) override;
    void DoDestroy() override;

    void ResetRain(bool resetGlobal);
    void UpdateRainPercentage(float percentage);
    void ApplyRain(float percentage);
    void SetRainEffectVisable(bool visible) { weather::SetNodesActive(m_RainCameraPS, visible); }
    void SetRainHideRenderers(bool on) { weather::SetRenderersEnabled(m_RainHideRenders, on); }
    void SetShaderParams(render::CommandBuffer& cmd, float percentage) const;
    void ApplyUvAddParam(render::CommandBuffer& cmd) const;

    bool raining() const { return _rainning; }
    float currentRainPercent() const { return _currentRainPercent; }
    float skyChangePercentage() const { return _skyChangePercentage; }

private:
    CameraParticles _rainCamera;
    ParticleList _rainDisappearPsArray;
    std::vector<PSStartSize> _rainDisappearPsStartSizesArray;
    bool _rainning = false;
    float _skyChangePercentage = 0.0f;
    float _currentRainPercent = 0.0f;
};

}  // namespace stalwyn::environment
