#pragma once
// The dust weather: the weather family's request handling without an effect ramp. A timed fade
// only counts down (it calls back at the end, and a fade-out resets the dust then); switching it
// on at once shows the camera dust and hides the listed behaviours and renderers. Dust writes
// no shader values and no keyword.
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

class DustDriver : public BaseEnvironment {
public:
    /// The dust look's settings; nothing reads them yet.
    struct DustData {
        using ContentRecord = void;
        std::string m_NoiseTexName = "Weather_Dust_Noise.png";
        Color m_DustColor{0.486f, 0.455f, 0.283f, 1.0f};
        Vector4 m_NoiseWeightVec{0.501f, 0.043f, 0.091f, 0.145f};
        Vector2 m_SpeedXYVec{1.5f, 1.0f};

        static DustData Default() { return {}; }
        void ResetToDefault() { *this = Default(); }
    };

    DustDriver();

    ComEnvir m_DayEnvir;
    ComEnvir m_NightEnvir;
    DustData m_DustData;
    std::vector<std::shared_ptr<engine::Node>> m_DustCameraPS;
    std::vector<std::shared_ptr<engine::Node>> m_DustDisappearPS;
    std::vector<std::shared_ptr<engine::Component>> m_DustPauseBehaviours;
    std::vector<std::shared_ptr<render::Renderer>> m_DustHideRenders;

    static ComEnvir DefaultDay();
    static ComEnvir DefaultNight();

    EnvironmentType environmentType() const override { return EnvironmentType::Dust; }
    void DoInit() override;
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    void DoDisable() override { ResetDust(false); }
    void DoUpdate(float deltaTime) override;
    /// Calls a stored callback first, then resets with the global weather state.
    void DoDestroy() override;

    void ResetDust(bool resetGlobal);
    void UpdateDustPercentage(float) {}
    void ApplyDust(float percentage);
    void SetDustEffectVisable(bool visible) { weather::SetNodesActive(m_DustCameraPS, visible); }
    /// false: behaviours disabled, renderers off; true undoes it.
    void SetDustEffectHideOrPause(bool on);

    bool dusting() const { return _dusting; }

private:
    CameraParticles _dustCamera;
    ParticleList _dustDisappearPs;
    std::vector<PSStartSize> _dustDisappearPsStartSizes;
    bool _dusting = false;
    float _skyChangePercentage = 0.0f;
};

}  // namespace stalwyn::environment
