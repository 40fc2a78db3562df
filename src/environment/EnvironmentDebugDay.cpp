// The debug day: a whole weather scene driven by a script's frames (see EnvironmentDebug.h).
#include <algorithm>
#include <memory>

#include "assets/package/ResourceLoader.h"
#include "environment/EnvironmentDebug.h"
#include "environment/core/EnvironmentDriver.h"
#include "environment/drivers/EnvironmentProfile.h"
#include "environment/sky/FlashDriver.h"
#include "environment/weather/CorvaneWeatherCtrl.h"
#include "environment/weather/RainDriver.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/lighting/Light.h"

namespace stalwyn::environment {

namespace {

constexpr const char* kDayProfile = "assets/res/environment/clear";

/// Pushes the day's weather-default look and holds the rain at the share the script gave.
class DayEnvironment : public BaseEnvironment {
public:
    DayEnvironment() : BaseEnvironment("DayEnvironment") {}
    EnvironmentType environmentType() const override { return EnvironmentType::None; }

    ComEnvir look;
    std::weak_ptr<RainDriver> rain;
    // Below zero means the script has given no share yet; DayRain stores 0..1, so 0 counts as a
    // share that was given.
    float rainShare = -1.0f;
    int pushed = -1;

    // The count moves only on updates that find an environment driver, so without one the day
    // still reads as not running.
    void DoUpdate(float) override {
        auto* driver = EnvironmentDriver::GetInstance();
        if (!driver) return;
        ++pushed;
        // Set again on every update, so the share returns to the script's number whatever moved it
        // in between; a rain driver that is gone or not enabled is left alone.
        if (auto r = rain.lock(); r && rainShare >= 0.0f && r->m_Enable) r->UpdateRainPercentage(rainShare);
        driver->SetWeatherDefaultEnvir(look, look);
    }
};

// The state of one debug day. StopDay replaces the whole record, so a new field needs a default
// that means "no day".
struct Day {
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<DayEnvironment> driver;
    std::shared_ptr<CorvaneWeatherCtrl> ctrl;
    std::shared_ptr<engine::ParticleSystem> rainParticles;
    ResourceLoader::AssetHandlePtr handle;
    bool failed = false;
    bool rainAsked = false;
    // Raised by each stop and carried over the reset, so that a load begun for an earlier day can
    // be told from the present one.
    int generation = 0;
};

Day& D() {
    static Day day;
    return day;
}

void Build(const ComEnvir& look) {
    Day& d = D();
    d.node = engine::Node::Create("EnvironmentDebugDay");
    // The environment system starts with its lights in place, as in a loaded scene.
    auto system = engine::Node::Create("EnvironmentSystem", d.node);
    // Kept off while the region, rain, flash and light are put together; the end of this function
    // switches it on, when the references between them are set.
    system->SetActive(false);
    auto region = engine::Node::Create("Region", system);
    d.driver = region->AddComponent<DayEnvironment>();
    d.driver->look = look;
    auto rainCamera = engine::Node::Create("RainCamera", d.node);
    d.rainParticles = rainCamera->AddComponent<engine::ParticleSystem>();
    d.rainParticles->maxParticles = 2000;
    d.rainParticles->startSize.constantMin = 0.1f;
    d.rainParticles->startSize.constantMax = 0.4f;
    auto light = engine::Node::Create("MainLight", d.node)->AddComponent<render::Light>();
    light->color = {1.0f, 1.0f, 0.5f, 1.0f};
    light->intensity = 2.0f;

    d.ctrl = d.node->AddComponent<CorvaneWeatherCtrl>();
    d.ctrl->fadeTime = 0.0f;  // at once: the script holds the share afterwards
    d.ctrl->skyPercent = 0.5f;
    d.ctrl->rain = region->AddComponent<RainDriver>();
    d.ctrl->rain->m_RainCameraPS = {rainCamera};
    d.ctrl->flash = region->AddComponent<FlashDriver>();
    d.ctrl->flash->m_FlashColor = {1.0f, 0.8f, 0.6f, 0.0f};
    d.ctrl->flash->m_FlashIntensity = 0.5f;
    d.driver->rain = d.ctrl->rain;
    region->AddComponent<EnvironmentRegion>();
    d.ctrl->env = system->AddComponent<EnvironmentDriver>();
    d.ctrl->SetDirectLight(light, nullptr);
    system->SetActive(true);
}

}  // namespace

bool EnvironmentDebug::StartDay() {
    StopDay();
    if (!ProfileLoads(kDayProfile)) {
        D().failed = true;
        return false;
    }
    // Taken after StopDay has raised it. A first start gets 1; if a second start makes it 2 before
    // the load is back, the first callback compares 2 with 1 and builds nothing.
    const int generation = D().generation;
    D().handle = ResourceLoader::LoadAssetAsync<EnvironmentProfile>(
        kDayProfile, [generation](std::shared_ptr<EnvironmentProfile> profile, ResourceLoader::AssetHandlePtr) {
            Day& d = D();
            if (d.generation != generation || d.node) return;
            if (!profile) {
                d.failed = true;
                return;
            }
            Build(profile->envir());
        });
    // A null handle counts as a failure, as does a callback that has already run without a
    // profile. A load still under way returns true, and DayFailed tells later how it ended.
    if (!D().handle) D().failed = true;
    return !D().failed;
}

int EnvironmentDebug::DayFrame() { return D().driver ? D().driver->pushed : -1; }

bool EnvironmentDebug::DayFailed() { return D().failed; }

void EnvironmentDebug::DayRain(float share) {
    Day& d = D();
    // A share given before the first push is dropped, not stored, so a script has to wait until
    // DayFrame reaches 0. From then on 1.5 is held as 1.
    if (!d.driver || d.driver->pushed < 0) return;
    d.driver->rainShare = std::clamp(share, 0.0f, 1.0f);
    if (!d.rainAsked) {
        d.rainAsked = true;
        d.ctrl->Rain();
    }
}

float EnvironmentDebug::DayRainPercent() {
    const Day& d = D();
    return d.ctrl && d.ctrl->rain ? d.ctrl->rain->currentRainPercent() : 0.0f;
}

int EnvironmentDebug::DayRainParticles() { return D().rainParticles ? D().rainParticles->maxParticles : 0; }

float EnvironmentDebug::DayRainParticleSize() {
    return D().rainParticles ? D().rainParticles->startSize.constantMax : 0.0f;
}

void EnvironmentDebug::DayFlash() {
    // Build sets the driver before the controller and StopDay clears both together, so a
    // controller implies a driver here.
    if (D().ctrl && D().driver->pushed >= 0) D().ctrl->Flash();
}

bool EnvironmentDebug::DayFlashing() { return D().ctrl && D().ctrl->flash && D().ctrl->flash->flashing(); }

void EnvironmentDebug::StopDay() {
    Day& d = D();
    const int generation = d.generation + 1;
    if (d.node && d.node->IsAlive()) engine::Object::DestroyImmediate(d.node);
    if (d.handle) d.handle->Release();
    // This also puts the failed flag back to false, which is why StartDay sets the flag after its
    // call to StopDay.
    d = Day{};
    d.generation = generation;
}

}  // namespace stalwyn::environment
