// One frame of a whole weather scene with every environment driver busy.
//
// WeatherFrame: the scene's environment system with one region holding rain (the main weather,
// on), lightning (struck again whenever a flash ends), day-to-night (fading toward night over
// an hour), the sun's turn (once a minute), the lens flare (following the day) and clouds
// (shown), under the scene's weather controller, a main and a fill light, rain camera particles
// and the day's renderers. A frame is the engine's step of 1/60 s (the flash routine), the
// environment update (every driver, the blend tree) and one camera's apply into a command
// buffer (colours, lights, fog, rain surface values, keywords). Reported as the share of a
// 60 Hz frame budget one frame takes (budget_share, a fraction; goal: well under 1 %), the heap
// allocations per frame after a warm-up (goal: none) and those of a frame that strikes a new
// flash (its routine's frame).
//
// EngineFrame: its floor. The same scene nodes, lights, particles and renderers with no
// environment system: the engine's step and an empty command buffer per frame, so the
// difference is what the weather costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "environment/core/EnvironmentDriver.h"
#include "environment/sky/CloudDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/sky/FlashDriver.h"
#include "environment/sky/LensFlareDriver.h"
#include "environment/sky/TimeDriver.h"
#include "environment/weather/CorvaneWeatherCtrl.h"
#include "environment/weather/RainDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "support/CountAllocations.h"

using namespace stalwyn;
using namespace stalwyn::environment;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 600;

struct Scene {
    explicit Scene(bool weather) {
        engine::Engine::Reset();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
        root = engine::Node::Create("Environment");
        auto system = engine::Node::Create("EnvironmentSystem", root);
        system->SetActive(false);
        auto region = engine::Node::Create("Region", system);

        auto rainCamera = engine::Node::Create("RainCamera", root);
        rainCamera->AddComponent<engine::ParticleSystem>()->maxParticles = 2000;
        auto fireflies = engine::Node::Create("Fireflies", root);
        fireflies->AddComponent<engine::ParticleSystem>()->startSize.constant = 2.0f;
        auto dayOnly = engine::Node::Create("Sunshade", root)->AddComponent<render::MeshRenderer>();
        auto sun = engine::Node::Create("Sun", root);
        auto flare = engine::Node::Create("Flare", root)->AddComponent<render::MeshRenderer>();
        auto cloudNode = engine::Node::Create("Cloud", root);
        auto clouds = engine::Node::Create("Clouds", cloudNode);
        engine::Node::Create("Move", clouds);
        clouds->AddComponent<engine::ParticleSystem>();
        auto cloudRenderer = clouds->AddComponent<render::ParticleSystemRenderer>();
        auto material = std::make_shared<render::Material>("Cloud");
        material->SetColor("_Color", {0.5f, 0.6f, 0.7f, 1.0f});
        cloudRenderer->setSharedMaterial(material);
        auto main = engine::Node::Create("MainLight", root)->AddComponent<render::Light>();
        auto fill = engine::Node::Create("FillLight", root)->AddComponent<render::Light>();
        if (!weather) return;

        ctrl = root->AddComponent<CorvaneWeatherCtrl>();
        ctrl->fadeTime = 0.0f;
        ctrl->skyPercent = 0.25f;
        ctrl->rain = region->AddComponent<RainDriver>();
        ctrl->rain->m_RainCameraPS = {rainCamera};
        ctrl->flash = region->AddComponent<FlashDriver>();
        ctrl->dayAndNight = region->AddComponent<DayAndNightDriver>();
        ctrl->dayAndNight->m_NightHideRenders = {dayOnly};
        ctrl->dayAndNight->m_DisappearPSInNight = {fireflies};
        auto time = region->AddComponent<TimeDriver>();
        time->m_Sun.m_Lights = {sun};
        region->AddComponent<LensFlareDriver>()->m_LensFlare = flare;
        auto cloud = region->AddComponent<CloudDriver>();
        cloud->cloud = cloudNode;
        region->AddComponent<EnvironmentRegion>();
        ctrl->env = system->AddComponent<EnvironmentDriver>();
        ctrl->SetDirectLight(main, fill);
        system->SetActive(true);

        ctrl->Rain();
        ctrl->Flash();
        EnvironmentDriver::EnableEnvironment(EnvironmentType::Day2Night, nullptr, {true, 3600.0});
        EnvironmentDriver::EnableEnvironment(EnvironmentType::TimeSimulation, nullptr, {true, 60.0});
        EnvironmentDriver::EnableEnvironment(EnvironmentType::Cloud, nullptr, {true});
    }
    ~Scene() {
        ctrl.reset();
        if (root) engine::Object::DestroyImmediate(root);
        root.reset();
        engine::Engine::Reset();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        EnvironmentGlobals::Day2NightPercentage = 0.0f;
    }

    /// One frame; true when it struck a new flash.
    bool Frame() {
        engine::Engine::Get().Step(kFrame);
        cmd.Clear();
        if (!ctrl) return false;
        const bool strike = !ctrl->flash->flashing();
        if (strike) ctrl->Flash();
        EnvironmentDriver::UpdateAll();
        ctrl->env->OnApply(cmd);
        return strike;
    }

    std::shared_ptr<engine::Node> root;
    std::shared_ptr<CorvaneWeatherCtrl> ctrl;
    render::CommandBuffer cmd;
};

void Run(benchmark::State& state, bool weather) {
    Scene scene(weather);
    for (int i = 0; i < kWarmUp; ++i) scene.Frame();
    if (weather && (!scene.ctrl->rain->raining() || scene.cmd.ops().empty() ||
                    !(EnvironmentGlobals::Day2NightPercentage > 0.0f))) {
        std::fprintf(stderr, "the weather scene is not busy after its warm-up\n");
        std::abort();
    }
    int64_t frames = 0, strikes = 0, steadyAllocations = 0, strikeAllocations = 0;
    for (auto _ : state) {
        const int64_t before = bench::AllocationCount();
        const bool strike = scene.Frame();
        const int64_t made = bench::AllocationCount() - before;
        (strike ? strikeAllocations : steadyAllocations) += made;
        strikes += strike;
        benchmark::DoNotOptimize(scene.cmd.ops().data());
        ++frames;
    }
    // A strike starts the flash routine (its frame is allocated); every other frame should not
    // allocate at all.
    const int64_t steady = frames - strikes;
    state.counters["allocs_per_frame"] =
        steady ? static_cast<double>(steadyAllocations) / static_cast<double>(steady) : 0.0;
    state.counters["allocs_per_strike"] =
        strikes ? static_cast<double>(strikeAllocations) / static_cast<double>(strikes) : 0.0;
    // Elapsed time over frames x 1/60 s: the share of the frame budget one frame takes.
    state.counters["budget_share"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void WeatherFrame(benchmark::State& state) { Run(state, true); }
void EngineFrame(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(WeatherFrame);
BENCHMARK(EngineFrame);
BENCHMARK_MAIN();
