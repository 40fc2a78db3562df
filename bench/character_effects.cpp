// Effect controller per frame: 50 characters, each with 6 renderers of 3 controllable material
// slots, registered with one controller whose twelve groups are written into every slot each
// frame. Reported against the 16.6 ms frame budget with the heap allocations per frame counted
// after warm-up. The reference does the same writes (the same property ids, one float or vector
// each per slot) into one plain unordered_map<int, float> per material.
//
// And the property-bag write alone: overwriting a material's existing values by id against
// overwriting the same ids in an unordered_map<int, float>.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "character/effects/CharacterEffectControl.h"
#include "character/effects/ShaderIDs.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/CountAllocations.h"

namespace {

using namespace stalwyn;

constexpr int kCharacters = 50;
constexpr int kRenderers = 6;
constexpr int kSlots = 3;
constexpr double kFrameBudgetNs = 1e9 / 60.0;

// The per-frame apply made callable from here.
class FrameControl : public CharacterEffectControl {
public:
    using CharacterEffectControl::Update;
};

std::shared_ptr<render::Material> CharacterMaterial(int i) {
    auto m = std::make_shared<render::Material>("Bench/Character", "M" + std::to_string(i));
    for (const char* name : {"_UseFresnelLight", "_UseCoatTex", "_DamagedIntensity", "_UseEmissive",
                             "_DissolveFactor", "_DissolveMode", "_StencilRef"})
        m->SetFloat(name, 0.0f);
    m->SetColor("_CoatColor", Color{1, 1, 1, 1});
    m->renderQueue = 2450;
    return m;
}

struct Scene {
    std::vector<std::shared_ptr<engine::Node>> characters;
    std::shared_ptr<FrameControl> control;

    Scene() {
        engine::Application::SetPlaying(false);  // no quality filter: every group is written
        for (int c = 0; c < kCharacters; ++c) {
            auto root = engine::Node::Create("Hero" + std::to_string(c));
            for (int r = 0; r < kRenderers; ++r) {
                auto renderer = engine::Node::Create("Part" + std::to_string(r), root)
                                    ->AddComponent<render::SkinnedMeshRenderer>();
                for (int s = 0; s < kSlots; ++s) renderer->sharedMaterials.push_back(CharacterMaterial(s));
            }
            characters.push_back(root);
        }
        control = engine::Node::Create("Effect")->AddComponent<FrameControl>();
        control->DamagedPropertyData.UseDamagedColor = true;
        control->FXLighting.enableFXLighting = true;
        control->DissolveProperty.enableDissolve = true;
        control->DepthFogProperty.enableDepthFog = true;
        for (const auto& node : characters) control->AddCharacter(node);
    }
    ~Scene() { engine::Application::SetPlaying(true); }
};

// The ids one apply writes into a slot, floats and vectors alike.
std::vector<int> WrittenIds() {
    FrameControl probe;
    render::Material m("Undescribed");
    m.SetFloat("_DamagedIntensity", 0);
    probe.DamagedPropertyData.UseDamagedColor = true;
    probe.FXLighting.enableFXLighting = true;
    probe.DissolveProperty.enableDissolve = true;
    CharacterEffectControl::MaterialData md;
    md.CtrlAble = true;
    md.backup = std::make_shared<effects::MaterialBackup>();
    probe.UpdateMat(md, CharacterEffectControl::kAllGroups, &m);
    std::vector<int> ids;
    for (const auto& name : m.propertyNames()) ids.push_back(render::Shader::PropertyToID(name));
    return ids;
}

void BM_EffectFrame(benchmark::State& state) {
    engine::Engine::Reset();
    {
        Scene scene;
        for (int i = 0; i < 3; ++i) scene.control->Update();  // warm-up
        const int64_t before = bench::AllocationCount();
        int64_t frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            scene.control->Update();
            ++frames;
        }
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        const double allocations = static_cast<double>(bench::AllocationCount() - before);
        state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames);
        state.counters["slots"] = kCharacters * kRenderers * kSlots;
        // The share of a 60 Hz frame one apply of all characters takes.
        state.counters["share_of_16.6ms"] = ns / static_cast<double>(frames) / kFrameBudgetNs;
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond);

void BM_EffectFrameReference(benchmark::State& state) {
    const std::vector<int> ids = WrittenIds();
    std::vector<std::unordered_map<int, float>> bags(kCharacters * kRenderers * kSlots);
    for (auto& bag : bags)
        for (int id : ids) bag[id] = 0.0f;
    float value = 0;
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        value += 1.0f;
        for (auto& bag : bags)
            for (int id : ids) bag[id] = value;
        benchmark::ClobberMemory();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["writes_per_slot"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_EffectFrameReference)->Unit(benchmark::kMicrosecond);

constexpr int kProperties = 48;

std::vector<int> BagIds() {
    std::vector<int> ids;
    for (int i = 0; i < kProperties; ++i) ids.push_back(render::Shader::PropertyToID("_Bench" + std::to_string(i)));
    return ids;
}

void BM_PropertyBagWrite(benchmark::State& state) {
    const auto ids = BagIds();
    render::Material m("Undescribed");
    for (int id : ids) m.SetFloat(id, 0.0f);
    float value = 0;
    for (auto _ : state) {
        value += 1.0f;
        for (int id : ids) m.SetFloat(id, value);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_PropertyBagWrite);

void BM_RawMapOverwrite(benchmark::State& state) {
    const auto ids = BagIds();
    std::unordered_map<int, float> map;
    for (int id : ids) map[id] = 0.0f;
    float value = 0;
    for (auto _ : state) {
        value += 1.0f;
        for (int id : ids) map[id] = value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_RawMapOverwrite);

}  // namespace

BENCHMARK_MAIN();
