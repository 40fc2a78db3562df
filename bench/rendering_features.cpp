// The game's renderer features in one frame.
//
// FeaturesFrame: one frame of 2 cameras (a world camera with post-processing and the UI camera)
// with every game feature on the renderer and each one driven: unique skill, sphere scan and
// dual-Kawase blur through a global volume, ambient occlusion, SSPR over one plane, the frozen
// UI-camera blur over one window, the camera capture and the broken-screen capture, one decal,
// and temporal upsampling on the world camera (motion vectors, depth of field, motion blur and
// the panini projection ordered around TAAU, its output handed to the uber pass). The camera
// loop, volume evaluation and every pass recording into the cameras' command buffers. Reported
// against the frame budget of 60 Hz (budget_used) with the heap allocations per frame after
// warm-up (goal: none). Its reference, RecordSameOps, copies the same frame's operations into
// reused buffers and executes their state operations as the pipeline executes each camera's
// buffer (support/SameOps.h): the least recording and executing the same frame can cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/pipeline/ComputeShader.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/volume/MotionBlur.h"
#include "platform/render/volume/PaniniProjection.h"
#include "platform/render/volume/Volume.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "rendering/features/Capture.h"
#include "rendering/features/DualKawaseBlurFeature.h"
#include "rendering/features/HBAO.h"
#include "rendering/features/SSPR.h"
#include "rendering/features/SphereScan.h"
#include "rendering/features/UICameraBlur.h"
#include "rendering/features/UniqueSkill.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/volumes/EffectVolumes.h"
#include "support/CountAllocations.h"
#include "support/SameOps.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBlurManager.h"

namespace {

using namespace stalwyn;
using namespace stalwyn::rendering;

struct Scene {
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::shared_ptr<ui::DisplayObject> window;
};

Scene FrameScene() {
    engine::Engine::Reset();
    render::RenderPipeline::Reset();
    engine::Screen::SetResolution(1920, 1080, true);
    InstallGamePipeline();
    auto asset = std::make_shared<render::PipelineAsset>("Bench");
    auto renderer = std::make_shared<render::PipelineRenderer>();
    auto sspr = std::make_shared<SSPRRenderFeature>();
    sspr->cs = std::make_shared<render::ComputeShader>("SSPR");
    sspr->cs->kernels = {{"SSPR", {8, 8, 1}}, {"FillHoles", {8, 8, 1}}};
    renderer->AddFeature(std::make_shared<DualKawaseBlurRenderFeature>());
    renderer->AddFeature(std::make_shared<ScreenBrokenCaptureRenderFeature>());
    renderer->AddFeature(sspr);
    renderer->AddFeature(std::make_shared<UniqueSkillRenderFeature>());
    renderer->AddFeature(std::make_shared<SphereScanRenderFeature>());
    renderer->AddFeature(std::make_shared<HBAORendererFeature>());
    renderer->AddFeature(std::make_shared<UICameraBlurRenderFeature>());
    renderer->AddFeature(std::make_shared<CaptureRendererFeature>());
    renderer->AddFeature(std::make_shared<render::DecalRendererFeature>());
    asset->renderers.push_back(renderer);
    render::GraphicsSettings::setDefaultRenderPipeline(asset);

    Scene scene;
    auto world = engine::Node::Create("World");
    world->setTag("MainCamera");
    auto camera = world->AddComponent<engine::Camera>();
    camera->renderPostProcessing = true;
    camera->cullingMask = ~UILayerMask();
    camera->antialiasing = engine::Camera::AntialiasingMode::TemporalAntiAliasing;
    auto uiNode = engine::Node::Create("UICamera");
    auto ui = uiNode->AddComponent<engine::Camera>();
    ui->depth = 10;
    ui->cullingMask = UILayerMask();
    UIManager::Init(uiNode);
    scene.nodes = {world, uiNode};

    auto node = engine::Node::Create("Effects");
    auto volume = node->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    volume->profile->Add<UniqueSkillVolume>()->Progress.Override(0.5f);
    volume->profile->Add<SphereScanVolume>()->Strength.Override(0.5f);
    volume->profile->Add<DualKawaseBlurVolume>()->BlurRadius.Override(2.0f);
    volume->profile->Add<render::DepthOfField>()->mode.Override(static_cast<int>(render::DepthOfField::Mode::Gaussian));
    volume->profile->Add<render::MotionBlur>()->intensity.Override(0.5f);
    volume->profile->Add<render::PaniniProjection>()->distance.Override(0.3f);
    scene.nodes.push_back(node);
    auto plane = engine::Node::Create("Plane");
    plane->AddComponent<SSPRObject>();
    scene.nodes.push_back(plane);
    auto decal = engine::Node::Create("Decal");
    decal->AddComponent<render::DecalProjector>()->material = std::make_shared<render::Material>("Decal", "Decal");
    scene.nodes.push_back(decal);

    scene.window = std::make_shared<ui::DisplayObject>();
    scene.window->SetSize(400, 300);
    UIBlurManager::AddWillBlurDisplayObjectInfo(ui::DisplayObjectInfo::Of(scene.window));
    UIBlurManager::setIsOn(true);
    CameraCapture::Capture();
    return scene;
}

void Finish() {
    CameraCapture::ReleaseCapture();
    RtManager::Reset();
    UIBlurManager::Reset();
    UIManager::Init(nullptr);
    SSPRObject::ResetStatics();
    render::RenderPipeline::Reset();
}

void FeaturesFrame(benchmark::State& state) {
    auto scene = FrameScene();
    render::RenderPipeline::RenderFrame();  // the live blur fills the cache
    UIBlurManager::setUseCachedRt(true);    // then it stands frozen, as after three frames
    for (int i = 0; i < 8; ++i) render::RenderPipeline::RenderFrame();  // warm-up: pools and buffers
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        render::RenderPipeline::RenderFrame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    size_t ops = 0;
    for (const auto& r : render::RenderPipeline::lastFrame()) ops += r.cmd->ops().size();
    state.counters["ops_per_frame"] = static_cast<double>(ops);
    state.counters["budget_used"] = seconds / static_cast<double>(frames) * 60.0;
    Finish();
}
BENCHMARK(FeaturesFrame)->Unit(benchmark::kMicrosecond);

void RecordSameOps(benchmark::State& state) {
    auto scene = FrameScene();
    render::RenderPipeline::RenderFrame();
    UIBlurManager::setUseCachedRt(true);
    render::RenderPipeline::RenderFrame();
    bench::SameOps same;
    for (auto _ : state) {
        same.Run();
        benchmark::DoNotOptimize(same.ops().data());
    }
    Finish();
}
BENCHMARK(RecordSameOps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
