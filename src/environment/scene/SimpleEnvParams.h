#pragma once
// The environment source of a scene without the environment system: one fixed set of global
// colours, light colours and fog, written when a camera that selected it begins rendering. Its
// ApplyDefault is what a camera without any source gets, so every camera always has the whole
// set of environment globals.
#include <memory>

#include "environment/core/IWeatherDriver.h"
#include "environment/core/SafeDelegate.h"
#include "environment/drivers/EnvColor.h"
#include "environment/drivers/Fog.h"
#include "environment/drivers/LightColor.h"
#include "platform/engine/Component.h"

namespace stalwyn::environment {

class SimpleEnvParams : public engine::Component, public IWeatherDriver {
public:
    /// The blendable fog with the far fog's rate and height distance as fields of its own
    /// (the blendable fog has them as constants of the same values).
    struct Fog : environment::Fog {
        float m_FarFogDisRate = environment::Fog::m_FarFogDisRate;
        float m_FarFogHeightDis = environment::Fog::m_FarFogHeightDis;

        void ApplyParams(render::CommandBuffer& cmd, const environment::Fog& base) const {
            environment::Fog::ApplyParams(cmd, base, m_FarFogDisRate, m_FarFogHeightDis);
        }
        void ApplyParams(render::CommandBuffer& cmd) const { ApplyParams(cmd, environment::Fog::DefaultBase()); }
    };

    SimpleEnvParams();

    EnvColor m_envColor;
    LightData m_lightData;
    LightColor m_lightColor;
    /// Off in the base default.
    Fog m_fog = BaseFog();
    int m_LastWeatherDisableCounter = 0;

    /// Whether an apply also switches the weather keywords off.
    virtual bool m_DefaultWeatherKeyWord() const { return true; }
    void OnApply(render::CommandBuffer& cmd) override { Apply(cmd, true); }
    WeatherMaskData GetWeatherMaskData() override { return {}; }
    virtual bool ApplyImpl(render::CommandBuffer& cmd, bool enable);
    void Apply(render::CommandBuffer& cmd, bool enable) { ApplyImpl(cmd, enable); }

    static void ApplyDefault(render::CommandBuffer& cmd) { ApplyDefaultImpl(cmd, true); }
    static void ApplyDefaultImpl(render::CommandBuffer& cmd, bool needKeyword);
    void IsOpenFog(bool isOpen) { m_fog.m_Enabled = isOpen; }

    /// The simple source's base-default fog (distance fog off).
    static Fog BaseFog();

protected:
    explicit SimpleEnvParams(std::string name);
    void OnEnable() override;
    void OnDisable() override;

private:
    SafeAction<bool>::Handler fogHandler_;
};

/// A simple source for test scenes: its apply can be switched off, and it carries snow and rain
/// parameter sets the test tools write.
class TestSceneEnvParams : public SimpleEnvParams {
public:
    struct Snow {
        using ContentRecord = void;
        float percent = 0.0f, strength = 0.9f, normalStart = 0.5f, normalRange = 0.15f, colorStart = 0.38f,
              colorRange = -0.05f, smoothness = 0.2f;
        Color color{0.6f, 0.6f, 0.6f, 1.0f};
        float snowTexSize = 4.0f;
        std::shared_ptr<engine::Object> snowTex;

        bool GetSnowParams(Vector4& strengthOut, Vector4& range, Vector4& colorOut) const;
        bool ApplyParams(render::CommandBuffer& cmd, bool setKeyWord) const;
    };
    struct Rain {
        using ContentRecord = void;
        float percent = 0.0f, strength = 1.0f, colorStart = 0.38f, colorRange = -0.04f, smoothStrength = 0.95f,
              smoothness = 1.0f, smoothNormalStart = 0.3f, smoothNormalRange = 0.1f, normalStrength = 1.0f,
              objNormalStrength = 0.6f, normalNormalStart = 0.5f, normalNormalRange = 0.15f;
        std::shared_ptr<engine::Object> normalMap;
        float normalUVTilling1 = 3.0f, normalUVTilling2 = 5.0f;
        glm::ivec2 normalSheetRowCol{4, 4};
        float normalSheetFPS = 24.0f;
        std::shared_ptr<engine::Object> noiseMap;
        float noiseUVTilling = 0.5f;
        Vector2 noiseUVSpeed{0.2f, 0.1f};

        /// `time` is the seconds since the scene loaded.
        bool GetRainParams(float time, Vector4& strengths, Vector4& percents, Vector4& colorPercents, Vector4& uvScales,
                           Vector4& uvAdds, Vector4& noiseScaleAdd, float& smoothnessOut) const;
        bool ApplyParams(render::CommandBuffer& cmd, bool setKeyWord, float time) const;
    };

    TestSceneEnvParams();

    bool m_disableInRunning = false;
    Snow m_snow;
    Rain m_rain;
    bool m_weatherMaskEnable = false;

    bool m_DefaultWeatherKeyWord() const override { return false; }
    WeatherMaskData GetWeatherMaskData() override;
    bool ApplyImpl(render::CommandBuffer& cmd, bool enable) override;
    static Color SimpleToLinear(Color c);

private:
    /// The mask switch as the last apply found it: set, it asks for the mask for that one camera
    /// frame.
    bool maskAsked_ = false;
};

void RegisterSimpleEnvParamsTypes();

}  // namespace stalwyn::environment
