/*
 * Ties a driver's enabled lifetime to a global instance pointer, a list of enabled drivers and its
 * registration with the weather-mask manager. Regions enter either through the search in DoInit or
 * by adding themselves when enabled later, and m_Init decides which of the two initialises them.
 * Requests reach the current instance and fan out over the live regions, while the tick runs over
 * the enabled list instead. Regions are held weakly, so each walk locks them and skips the dead.
 */
#include "environment/core/EnvironmentDriver.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/weather/Skybox.h"

#include <algorithm>

#include "environment/core/WeatherMaskMgr.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"

namespace stalwyn::environment {

namespace {
EnvironmentDriver* g_instance = nullptr;
/// The enabled drivers, in enable order (the per-frame update walks them).
std::vector<EnvironmentDriver*>& Enabled() {
    static std::vector<EnvironmentDriver*> enabled;
    return enabled;
}
}  // namespace

EnvironmentDriver::EnvironmentDriver()
    : Component("EnvironmentDriver"),
      needDisableType{EnvironmentType::None, EnvironmentType::Rain, EnvironmentType::Snow, EnvironmentType::Dust} {}

// Clears both raw pointers to this object, so neither GetInstance nor UpdateAll can reach it after
// destruction, even when OnDisable did not run.
EnvironmentDriver::~EnvironmentDriver() {
    if (g_instance == this) g_instance = nullptr;
    std::erase(Enabled(), this);
}

EnvironmentDriver* EnvironmentDriver::GetInstance() { return g_instance; }

void EnvironmentDriver::PauseSystem(bool pause) {
    if (g_instance) g_instance->Pause(pause);
}

bool EnvironmentDriver::NotReady() const { return m_Regions.empty(); }

// The lock holds the region for the whole call, so a callback that drops its last other owner
// cannot destroy it midway.
template <class Fn>
void EnvironmentDriver::ForEachDriver(Fn&& fn) {
    // Regions may leave the list from inside a driver's callback: walk by index.
    for (size_t i = 0; i < m_Regions.size(); ++i)
        if (auto r = m_Regions[i].lock(); r && r->IsAlive()) r->ForEachDriver(fn);
}

void EnvironmentDriver::EnableEnvironment(EnvironmentType type, BaseEnvironment::FadeCallback callback,
                                          const EnvArgs& args) {
    const int kind = static_cast<int>(type);
    // Refused kinds return before the instance check, so they log nothing.
    if (kind < 0 || kind >= static_cast<int>(EnvironmentType::Count)) return;
    if (type == EnvironmentType::LensFlare) return;
    if (!g_instance) {
        engine::Console::Log("EnviromentDriver not init !!!!!!");
        return;
    }
    g_instance->SetEnvironmentEnable(type, callback, args);
}

// A request for Dust while MainWeatherType is Rain finds both in needDisableType: Rain drivers get
// DoDisable, then Dust drivers get DoEnable. Asking for Rain during Rain disables and enables the
// same drivers. A kind outside the set leaves the main weather running.
void EnvironmentDriver::SetEnvironmentEnable(EnvironmentType type, const BaseEnvironment::FadeCallback& callback,
                                             const EnvArgs& args) {
    if (needDisableType.count(type) && needDisableType.count(MainWeatherType)) {
        // Copied first, so the whole walk compares against one kind even if a DoDisable changes
        // MainWeatherType.
        const EnvironmentType current = MainWeatherType;
        ForEachDriver([&](BaseEnvironment& d) {
            if (d.m_Type() == current) d.DoDisable();
        });
    }
    ForEachDriver([&](BaseEnvironment& d) {
        if (d.m_Type() == type) d.DoEnable(callback, args);
    });
}

void EnvironmentDriver::AddRegion(const std::shared_ptr<EnvironmentRegion>& region) {
    if (!region) return;
    for (const auto& r : m_Regions)
        if (r.lock() == region) return;
    m_Regions.push_back(region);
    // A region arriving after start-up is initialised here; during DoInit the flag is still false
    // and the final walk there does it.
    if (m_Init) region->DoInit();
}

void EnvironmentDriver::RemoveRegion(const std::shared_ptr<EnvironmentRegion>& region) {
    auto it = std::find_if(m_Regions.begin(), m_Regions.end(), [&](const auto& r) { return r.lock() == region; });
    if (it == m_Regions.end()) return;
    // Runs while the region is still listed, and only when DoDestroy of this class has not already
    // done it.
    if (m_Init) region->DoDestroy();
    // DoDestroy may have changed the list.
    std::erase_if(m_Regions, [&](const auto& r) { return r.lock() == region; });
}

std::vector<std::shared_ptr<EnvironmentRegion>> EnvironmentDriver::regions() const {
    std::vector<std::shared_ptr<EnvironmentRegion>> out;
    for (const auto& r : m_Regions)
        if (auto l = r.lock(); l && l->IsAlive()) out.push_back(l);
    return out;
}

// The blended environment is recorded first, so a driver setting the same shader value afterwards
// overrides it.
void EnvironmentDriver::OnApply(render::CommandBuffer& cmd) {
    m_WeatherMgr.DoApply(cmd);
    ForEachDriver([&](BaseEnvironment& d) { d.DoApply(cmd); });
}

WeatherMaskData EnvironmentDriver::GetWeatherMaskData() {
    WeatherMaskData data;
    // Dust and the other kinds leave the mask off; the remaining fields keep their defaults, so
    // the mask centres on the camera.
    data.enable = MainWeatherType == EnvironmentType::Rain || MainWeatherType == EnvironmentType::Snow;
    return data;
}

void EnvironmentDriver::OnUpdate() {
    if (NotReady() || m_PauseSystem) return;
    m_WeatherMgr.PreUpdate();
    const float dt = BaseEnvironment::GetESDeltaTime();
    ForEachDriver([dt](BaseEnvironment& d) { d.DoUpdate(dt); });
    m_WeatherMgr.PostUpdate();
    // The show/hide controllers run last and see the state the drivers reached this frame.
    for (size_t i = 0; i < m_Regions.size(); ++i)
        if (auto r = m_Regions[i].lock(); r && r->IsAlive()) r->OnUpdate();
}

void EnvironmentDriver::UpdateAll() {
    auto& enabled = Enabled();
    // The size is read again each turn because an update may enable or disable drivers and so
    // change the list.
    for (size_t i = 0; i < enabled.size(); ++i) enabled[i]->OnUpdate();
}

void EnvironmentDriver::DoInit() {
    if (g_instance) engine::Console::LogError("EnvironmentDriver.m_Instance not null!");
    g_instance = this;
    Day2NightPercentage = 0.0f;
    // Picks up regions enabled before g_instance was set, which found no instance to join.
    for (const auto& region : node()->GetComponentsInChildren<EnvironmentRegion>(false))
        if (region->isActiveAndEnabled()) AddRegion(region);
    // Set only after the search and before the drivers' DoInit, so each region found is
    // initialised once, after the weather manager.
    m_Init = true;
    m_WeatherMgr.Init(this, m_LightData, m_SkyBoxData, m_PostProcessVolume);
    ForEachDriver([](BaseEnvironment& d) { d.DoInit(); });
}

void EnvironmentDriver::DoDestroy() {
    // Cleared first so that RemoveRegion below only unlists regions and does not destroy their
    // drivers a second time.
    m_Init = false;
    for (size_t i = 0; i < m_Regions.size(); ++i)
        if (auto r = m_Regions[i].lock(); r && r->IsAlive()) r->DoDestroy();
    m_WeatherMgr.Destroy();
    while (!m_Regions.empty()) {
        auto last = m_Regions.back().lock();
        if (last)
            RemoveRegion(last);
        else
            m_Regions.pop_back();
    }
    StopAllCoroutines();
    Day2NightPercentage = 0.0f;
    // Another driver may have taken over the instance; its pointer is then left in place.
    if (g_instance != this) {
        engine::Console::LogError("EnvironmentDriver.m_Instance not this!");
    } else {
        g_instance = nullptr;
    }
}

void EnvironmentDriver::OnEnable() {
    DoInit();
    m_WeatherMgr.Enable(true);
    WeatherMaskMgr::Instance().EnableDriver(sharedAs<engine::Component>());
    // Listed last, so the tick cannot reach a driver before it is initialised; OnDisable undoes
    // these steps in reverse order.
    Enabled().push_back(this);
}

void EnvironmentDriver::OnDisable() {
    std::erase(Enabled(), this);
    WeatherMaskMgr::Instance().DisableDriver(sharedAs<engine::Component>());
    m_WeatherMgr.Enable(false);
    DoDestroy();
    ++s_WeatherDisableCounter;
}

void EnvironmentDriver::OnDestroy() { StopAllCoroutines(); }

void RegisterEnvironmentDriverType() {
    // The static's initialiser runs on the first call only, so repeated calls register nothing
    // twice.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        RegisterComEnvirTypes();
        // The camera's sky-box component, which the driver's sky data points at.
        if (reflect::TypeRegistry::Get().Find(typeid(render::Skybox)) == nullptr)
            reflect::Class<render::Skybox>("Skybox").Base<engine::Component>().Field("material", &render::Skybox::material);
        reflect::Class<EnvironmentDriver>("EnvironmentDriver")
            .Base<engine::Component>()
            .Field("m_LightData", &EnvironmentDriver::m_LightData)
            .Field("m_SkyBoxData", &EnvironmentDriver::m_SkyBoxData)
            .Field("m_PostProcessVolume", &EnvironmentDriver::m_PostProcessVolume)
            .Field("m_PauseSystem", &EnvironmentDriver::m_PauseSystem);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
