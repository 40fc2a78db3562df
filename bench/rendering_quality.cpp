// Quality switching and the material instance cache.
//
// QualityLevelChange: a scene of 2 000 nodes with 500 mesh renderers (each with its cached
// material instances), 600 nodes in quality-hidden lists and a render order over every renderer.
// One iteration is one level change as a script makes it: the engine level (the hidden lists
// follow through the change event), the LOD switchboard's choices for the level, a render order
// offset and one light-tint float written through the material cache on every renderer. Reported
// against the 60 Hz frame budget (budget_used). Its reference, SameWritesDirect, makes the same
// node activations, sorting orders, asset and global writes and material floats straight on the
// objects, without the components, the event or the cache.
//
// MaterialCacheHit: the cache's lookup of 500 cached renderers (held as renderers, as its callers
// hold them) against a bare hash-map lookup of the same renderers' material lists by instance id
// (BareMapLookup; goal: within 2x).
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "rendering/quality/AddRenderOrder.h"
#include "rendering/quality/MaterialManager.h"
#include "rendering/quality/RenderingLodSettings.h"
#include "rendering/quality/SceneQualityHiddenCtl.h"

namespace {

using namespace stalwyn;
using namespace stalwyn::rendering;

constexpr int kNodes = 2000;
constexpr int kRenderers = 500;
constexpr int kHidden = 600;

struct Scene {
    std::shared_ptr<engine::Node> root;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::vector<std::shared_ptr<render::MeshRenderer>> renderers;
    std::shared_ptr<SceneQualityHiddenCtl> hidden;
};

Scene MakeScene() {
    engine::Engine::Reset();
    render::QualitySettings::Reset();
    MaterialManager::Reset();
    RenderingLodSettings::Reset();
    auto asset = std::make_shared<render::PipelineAsset>("Bench");
    asset->renderers.push_back(std::make_shared<render::PipelineRenderer>());
    render::GraphicsSettings::setDefaultRenderPipeline(asset);
    Scene scene;
    scene.root = engine::Node::Create("Scene");
    scene.nodes.push_back(scene.root);
    auto shared = std::make_shared<render::Material>("Toon", "Shared");
    for (int i = 1; i < kNodes; ++i) {
        // A tree ten levels deep at most: each node hangs below one of the last ten made.
        auto parent = scene.nodes[static_cast<size_t>(std::max(0, i - 1 - (i % 10)))];
        auto node = engine::Node::Create("n" + std::to_string(i), parent);
        scene.nodes.push_back(node);
        if (i % 4 == 0 && static_cast<int>(scene.renderers.size()) < kRenderers) {
            auto r = node->AddComponent<render::MeshRenderer>();
            r->sharedMaterials = {shared, shared};
            scene.renderers.push_back(r);
        }
    }
    scene.hidden = scene.root->AddComponent<SceneQualityHiddenCtl>();
    for (int i = 0; i < kHidden; ++i) {
        auto& node = scene.nodes[static_cast<size_t>(1 + i * 3)];
        (i % 3 == 0 ? scene.hidden->HighHidden : i % 3 == 1 ? scene.hidden->MediumHidden : scene.hidden->LowHidden)
            .push_back(node);
    }
    scene.root->AddComponent<AddRenderOrder>();
    for (auto& r : scene.renderers) MaterialManager::GetMaterials(r);
    return scene;
}

/// The renderers as the cache's callers hold them (as renderers, whatever their kind).
std::vector<std::shared_ptr<render::Renderer>> AsRenderers(const Scene& scene) {
    return {scene.renderers.begin(), scene.renderers.end()};
}

void QualityLevelChange(benchmark::State& state) {
    Scene scene = MakeScene();
    const auto renderers = AsRenderers(scene);
    int level = 0;
    for (auto _ : state) {
        level = level == 0 ? 2 : 0;
        render::QualitySettings::SetQualityLevel(level);
        RenderingLodSettings::SetEffectLodLevel(level == 0 ? 3 : 1);
        RenderingLodSettings::UsePostProcessing(level != 0);
        RenderingLodSettings::SetAntiAliasing(level == 0 ? 0 : 4);
        RenderingLodSettings::SetRenderScale(level == 0 ? 0.7f : 1.0f);
        RenderingLodSettings::setIsEnableCopyColorPass(level != 0);
        RenderingLodSettings::setEnableRimLight(level != 0);
        AddRenderOrder::AddOrder(scene.root, level);
        const float tint = level == 0 ? 0.5f : 1.0f;
        for (auto& r : renderers) MaterialManager::SetFloat(r, "_LightTint", tint);
        benchmark::ClobberMemory();
    }
    // The share of a 60 Hz frame one level change takes.
    state.counters["budget_used"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SameWritesDirect(benchmark::State& state) {
    Scene scene = MakeScene();
    scene.hidden->setEnabled(false);  // the reference makes the activations itself
    auto asset = render::GraphicsSettings::defaultRenderPipeline();
    std::vector<std::vector<std::shared_ptr<render::Material>>> instances;
    std::vector<int> baseOrders;
    for (auto& r : scene.renderers) {
        instances.push_back(r->sharedMaterials);
        baseOrders.push_back(r->sortingOrder);
    }
    int level = 0;
    for (auto _ : state) {
        level = level == 0 ? 2 : 0;
        for (auto& w : scene.hidden->LowHidden)
            if (auto n = w.lock()) n->SetActive(level < 3);
        for (auto& w : scene.hidden->MediumHidden)
            if (auto n = w.lock()) n->SetActive(level < 2);
        for (auto& w : scene.hidden->HighHidden)
            if (auto n = w.lock()) n->SetActive(level <= 0);
        asset->m_UseSMAA = false;
        asset->msaaSampleCount = level == 0 ? 0 : 4;
        asset->renderScale = level == 0 ? 0.7f : 1.0f;
        asset->supportsCameraOpaqueTexture = level != 0;
        render::Shader::SetGlobalFloat("_RimLight", level != 0 ? 1.0f : 0.0f);
        for (size_t i = 0; i < scene.renderers.size(); ++i) scene.renderers[i]->sortingOrder = baseOrders[i] + level;
        const float tint = level == 0 ? 0.5f : 1.0f;
        for (auto& list : instances)
            for (auto& m : list) m->SetFloat("_LightTint", tint);
        benchmark::ClobberMemory();
    }
    // The share of a 60 Hz frame one level change takes.
    state.counters["budget_used"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MaterialCacheHit(benchmark::State& state) {
    Scene scene = MakeScene();
    const auto renderers = AsRenderers(scene);
    for (auto _ : state) {
        for (auto& r : renderers) {
            const auto& materials = MaterialManager::GetMaterials(r);
            benchmark::DoNotOptimize(materials.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRenderers);
}

void BareMapLookup(benchmark::State& state) {
    Scene scene = MakeScene();
    std::unordered_map<int32_t, std::vector<std::shared_ptr<render::Material>>> map;
    for (auto& r : scene.renderers) map[r->GetInstanceID()] = r->sharedMaterials;
    const auto renderers = AsRenderers(scene);
    for (auto _ : state) {
        for (auto& r : renderers) {
            const auto& materials = map.find(r->GetInstanceID())->second;
            benchmark::DoNotOptimize(materials.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRenderers);
}

}  // namespace

BENCHMARK(QualityLevelChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(SameWritesDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(MaterialCacheHit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareMapLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
