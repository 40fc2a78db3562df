#pragma once
// The scene's environment system, one component on the environment root. It keeps the
// registered regions, hands weather requests to their drivers, updates every driver once per
// frame (regions in registration order, drivers by ascending kind) between the blend tree's
// pre- and post-update, and is the environment source the weather-mask manager applies to the
// scene's cameras when they begin rendering.
//
// The per-frame update is the environment module's tick; it updates every enabled environment
// driver.
#include <memory>
#include <set>
#include <vector>

#include "environment/core/EnvironmentRegion.h"
#include "environment/core/IWeatherDriver.h"
#include "environment/drivers/EnvironmentType.h"
#include "environment/drivers/WeatherDriver.h"

namespace stalwyn::environment {

class EnvironmentDriver : public engine::Component, public IWeatherDriver, public EnvironmentGlobals {
public:
    EnvironmentDriver();
    ~EnvironmentDriver() override;

    LightData m_LightData;
    SkyBoxData m_SkyBoxData;
    std::shared_ptr<engine::Object> m_PostProcessVolume;
    bool m_PauseSystem = false;
    WeatherDriver m_WeatherMgr;
    bool m_Init = false;
    std::set<EnvironmentType> needDisableType;

    /// A weather request. LensFlare and kinds outside the table are refused; without an instance
    /// "EnviromentDriver not init !!!!!!" goes to the engine log. Otherwise, when the requested
    /// kind and the current main weather displace one another, the main weather's drivers are
    /// disabled; then every driver of the requested kind is enabled with the callback.
    static void EnableEnvironment(EnvironmentType type, BaseEnvironment::FadeCallback callback, const EnvArgs& args);
    static EnvironmentDriver* GetInstance();
    static void PauseSystem(bool pause);
    void Pause(bool pause) { m_PauseSystem = pause; }
    bool NotReady() const;
    void AddRegion(const std::shared_ptr<EnvironmentRegion>& region);
    void RemoveRegion(const std::shared_ptr<EnvironmentRegion>& region);
    void SetBaseEnvir(const ComEnvir& day, const ComEnvir& night) { m_WeatherMgr.SetBaseEnvir(day, night); }
    void SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night) { m_WeatherMgr.SetWeatherDefaultEnvir(day, night); }
    void SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night) { m_WeatherMgr.SetWeatherEnvir(day, night); }
    void SetFlashAddedColor(Color color) { m_WeatherMgr.SetFlashAddedColor(color); }

    void OnApply(render::CommandBuffer& cmd) override;
    WeatherMaskData GetWeatherMaskData() override;

    static void InterruptEnvironmentSystem(bool) {}
    void InterruptES(bool) {}
    static void SetEnvApplyEnable(bool) {}

    /// One frame of the driver (nothing while not ready or paused).
    void OnUpdate();
    /// The module's tick: every enabled environment driver's OnUpdate.
    static void UpdateAll();
    /// The registered regions that still exist, in order (tests).
    std::vector<std::shared_ptr<EnvironmentRegion>> regions() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void DoInit();
    void DoDestroy();
    void SetEnvironmentEnable(EnvironmentType type, const BaseEnvironment::FadeCallback& callback, const EnvArgs& args);
    template <class Fn>
    void ForEachDriver(Fn&& fn);

    std::vector<std::weak_ptr<EnvironmentRegion>> m_Regions;
};

void RegisterEnvironmentDriverType();

}  // namespace stalwyn::environment
