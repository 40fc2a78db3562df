// The render pipeline's frame and its volume blending.
//
// PipelineFrame: one frame of 4 base cameras with post-processing, the game's frame extension and
// 8 effects active through a global volume of the effect showcase profile the pipeline diagnostics
// use (circle, radial with fringe, dual-Kawase, both glitches, screen effect, unique skill, film
// tonemapping): the camera loop, volume evaluation per camera, every pass recording into the
// cameras' command buffers. Reported against the frame
// budget of 60 Hz (budget_used) with the heap allocations per frame after warm-up (goal: none).
// Its reference, RecordSameOps, copies the same frame's operations into reused buffers and
// executes their state operations as the pipeline executes each camera's buffer
// (support/SameOps.h): the least recording and executing the same frame can cost.
//
// VolumeBlend32: 32 global volumes of ascending priority, each overriding every parameter of a
// dual-Kawase and a screen-effect component, blended into a stack. Its reference, WeightedSum32,
// does the same lerps over plain arrays of the same values in the same order (goal: within 2x).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/EffectShowcaseProfile.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/volumes/EffectVolumes.h"
#include "support/CountAllocations.h"
#include "support/SameOps.h"


namespace {

using namespace stalwyn;
using namespace stalwyn::rendering;

struct Scene {
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

Scene FrameScene() {
    engine::Engine::Reset();
    render::RenderPipeline::Reset();
    InstallGamePipeline();
    auto asset = std::make_shared<render::PipelineAsset>("Bench");
    asset->renderers.push_back(std::make_shared<render::PipelineRenderer>());
    render::GraphicsSettings::setDefaultRenderPipeline(asset);
    Scene scene;
    for (int i = 0; i < 4; ++i) {
        auto node = engine::Node::Create("Camera" + std::to_string(i));
        auto cam = node->AddComponent<engine::Camera>();
        cam->depth = static_cast<float>(i);
        cam->renderPostProcessing = true;
        scene.nodes.push_back(node);
    }
    auto node = engine::Node::Create("Effects");
    auto volume = node->AddComponent<render::Volume>();
    volume->profile = MakeEffectShowcaseProfile();
    scene.nodes.push_back(node);
    return scene;
}

void PipelineFrame(benchmark::State& state) {
    auto scene = FrameScene();
    for (int i = 0; i < 8; ++i) render::RenderPipeline::RenderFrame();  // warm-up: pools and buffers
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        render::RenderPipeline::RenderFrame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    size_t ops = 0;
    for (const auto& r : render::RenderPipeline::lastFrame()) ops += r.cmd->ops().size();
    state.counters["allocations_per_frame"] = perFrame;
    state.counters["ops_per_frame"] = static_cast<double>(ops);
    // The share of a 60 Hz frame one recorded frame takes.
    state.counters["budget_used"] = seconds / static_cast<double>(frames) * 60.0;
    render::RenderPipeline::Reset();
}
BENCHMARK(PipelineFrame)->Unit(benchmark::kMicrosecond);

void RecordSameOps(benchmark::State& state) {
    auto scene = FrameScene();
    render::RenderPipeline::RenderFrame();
    bench::SameOps same;
    for (auto _ : state) {
        same.Run();
        benchmark::DoNotOptimize(same.ops().data());
    }
    render::RenderPipeline::Reset();
}
BENCHMARK(RecordSameOps)->Unit(benchmark::kMicrosecond);

constexpr int kVolumes = 32;

void VolumeBlend32(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<std::shared_ptr<engine::Node>> nodes;
    for (int i = 0; i < kVolumes; ++i) {
        auto node = engine::Node::Create("Volume");
        auto volume = node->AddComponent<render::Volume>();
        volume->priority = static_cast<float>(i);
        volume->weight = 0.5f + 0.01f * static_cast<float>(i);
        volume->profile = std::make_shared<render::VolumeProfile>();
        auto kawase = volume->profile->Add<DualKawaseBlurVolume>(true);
        kawase->BlurRadius.value = 0.1f * static_cast<float>(i);
        auto screen = volume->profile->Add<ScreenEffectVolume>(true);
        screen->FadeFactor.value = 0.01f * static_cast<float>(i);
        nodes.push_back(node);
    }
    render::VolumeStack stack;
    auto& manager = render::VolumeManager::instance();
    manager.Update(stack);
    for (auto _ : state) {
        manager.Update(stack);
        benchmark::DoNotOptimize(stack.GetComponent<DualKawaseBlurVolume>().BlurRadius.value);
    }
}
BENCHMARK(VolumeBlend32)->Unit(benchmark::kMicrosecond);

void WeightedSum32(benchmark::State& state) {
    // The same six values per volume (3 + 3 parameters), the same weights, lerped in the same
    // order from the same defaults; integers round and the colour's four channels blend.
    struct Values {
        float radius, downScaling, fade, gray;
        int iteration;
        Color color;
    };
    std::vector<Values> volumes;
    std::vector<float> weights;
    for (int i = 0; i < kVolumes; ++i) {
        volumes.push_back({0.1f * static_cast<float>(i), 2.0f, 0.01f * static_cast<float>(i), 0.0f, 4, Color{0, 0, 0, 1}});
        weights.push_back(0.5f + 0.01f * static_cast<float>(i));
    }
    for (auto _ : state) {
        Values v{0.0f, 2.0f, 0.0f, 0.0f, 4, Color{0, 0, 0, 1}};
        for (int i = 0; i < kVolumes; ++i) {
            const float w = weights[static_cast<size_t>(i)];
            const Values& to = volumes[static_cast<size_t>(i)];
            v.radius = std::clamp(v.radius + (to.radius - v.radius) * w, 0.0f, 15.0f);
            const double it = static_cast<float>(v.iteration) + static_cast<float>(to.iteration - v.iteration) * w;
            v.iteration = std::clamp(static_cast<int>(it < 0.0 ? it - 0.5 : it + 0.5), 1, 8);  // half away from 0
            v.downScaling = std::clamp(v.downScaling + (to.downScaling - v.downScaling) * w, 1.0f, 10.0f);
            v.fade = std::clamp(v.fade + (to.fade - v.fade) * w, 0.0f, 1.0f);
            v.color.r += (to.color.r - v.color.r) * w;
            v.color.g += (to.color.g - v.color.g) * w;
            v.color.b += (to.color.b - v.color.b) * w;
            v.color.a += (to.color.a - v.color.a) * w;
            v.gray = std::clamp(v.gray + (to.gray - v.gray) * w, 0.0f, 1.0f);
        }
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(WeightedSum32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
