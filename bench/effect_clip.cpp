// The effect clip driving its particle systems, per frame.
//
// One 10 s skill (600 frames at 60 Hz, looping) with one effect clip over its whole length,
// whose template holds 50 particle systems (30 particles a second each, living 1 s: about 1500
// in the air). Each iteration plays one frame: the director evaluates the clip's subgraph and its
// 50 particle control playables move their systems on by the frame's step, and at each loop back
// to the start simulate them again from 0 in maximum-frame-step pieces. The time is reported
// against the 60 Hz frame budget (16.67 ms) and against a reference that simulates the same 50
// systems directly by the same steps (the same forward steps, the same restarts and pieces,
// without the director, the graph or the playables). Allocations per frame are counted after a
// warm-up pass (goal: none, in both; the frame that loops back is counted apart, as the clip
// ends and starts again there and hides and shows its instance).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesLibrary.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/NodeTreePlan.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/effects/ParticleSystemClip.h"
#include "sequences/skill/effects/ParticleSystemTrack.h"
#include "support/CountAllocations.h"

using namespace stalwyn;
using engine::Node;
using engine::ParticleSystem;
using engine::PlayableDirector;

namespace {

constexpr int kSystems = 50;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudget = 1.0 / 60.0;
constexpr double kLength = 10.0;  // 600 frames

std::string TemplateText() {
    std::string text = R"({"nodes": [{"name": "Fx", "children": [)";
    for (int i = 0; i < kSystems; ++i) {
        if (i) text += ", ";
        text += R"({"name": "S)" + std::to_string(i) +
                R"(", "components": [{"type": "ParticleSystem", "fields": {"duration": 10, "loop": true,
                   "startLifetime": 1, "startSpeed": 2, "gravityModifier": 0.3, "emissionRate": 30}}]})";
    }
    return text + "]}]}";
}

struct Effect {
    Effect() {
        engine::Engine::Reset();
        engine::Application::SetPlaying(true);
        engine::RegisterBuiltinTracks();
        engine::RegisterParticleTypes();
        ParticleSystemTrack::RegisterTrack();
        fxTemplate = std::make_shared<pkg::TemplateAsset>("Fx", reflect::NodeTreePlan::Parse(TemplateText(), "fx"));
        parent = Node::Create("S_Hit");
        auto timeline = std::make_shared<engine::TimelineAsset>("Skill");
        timeline->durationMode = engine::TimelineAsset::DurationMode::FixedLength;
        timeline->fixedDuration = kLength;
        auto track = std::make_shared<engine::TrackAsset>("Fx", engine::TrackTypes::Find(ParticleSystemTrack::kName));
        auto asset = std::make_shared<ParticleSystemClip>();
        asset->templateSceneNode = fxTemplate;
        asset->parentSceneNode.defaultValue = parent;
        asset->particleRandomSeed = 77;
        engine::TimelineClip clip;
        clip.start = 0.0;
        clip.duration = kLength;
        clip.asset = asset;
        track->clips.push_back(clip);
        timeline->AddTrack(track);
        seq = Node::Create("SkillSequence");
        director = seq->AddComponent<PlayableDirector>();
        director->setPlayableAsset(timeline);
        director->extrapolationMode = PlayableDirector::WrapMode::Loop;
        director->Play();
    }
    ~Effect() {
        director.reset();
        seq.reset();
        parent.reset();
        engine::Engine::Reset();
    }
    std::vector<std::shared_ptr<ParticleSystem>> Systems() const {
        return parent->GetComponentsInChildren<ParticleSystem>(true);
    }
    std::shared_ptr<pkg::TemplateAsset> fxTemplate;
    std::shared_ptr<Node> parent, seq;
    std::shared_ptr<PlayableDirector> director;
};

void Report(benchmark::State& state, int64_t allocations, int64_t frames, int particles) {
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames/budget"] = benchmark::Counter(static_cast<double>(frames) * kBudget, benchmark::Counter::kIsRate);
    state.counters["particles"] = particles;
}

int Particles(const std::vector<std::shared_ptr<ParticleSystem>>& systems) {
    int n = 0;
    for (const auto& s : systems) n += s->particleCount();
    return n;
}

void BM_EffectClip_Frame(benchmark::State& state) {
    Effect effect;
    for (int f = 0; f < 600; ++f) effect.director->Tick(kFrame, kFrame);  // a warm-up pass
    const auto systems = effect.Systems();
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0, wraps = 0, wrapAllocations = 0;
    for (auto _ : state) {
        const double from = effect.director->time();
        const int64_t at = bench::AllocationCount();
        effect.director->Tick(kFrame, kFrame);
        // The frame that loops back ends the clip and starts it again: the instance is hidden
        // and shown, which the engine's activation pays for.
        if (effect.director->time() < from) {
            ++wraps;
            wrapAllocations += bench::AllocationCount() - at;
        }
        ++frames;
    }
    const int64_t allocations = bench::AllocationCount() - before;
    Report(state, allocations - wrapAllocations, frames - wraps, Particles(systems));
    state.counters["allocs/loop-back"] = wraps ? static_cast<double>(wrapAllocations) / static_cast<double>(wraps) : 0.0;
}
BENCHMARK(BM_EffectClip_Frame)->Unit(benchmark::kMicrosecond);

/// The same 50 systems moved on directly: the frame's step forward, and at the loop back a
/// restart with the time again in maximum-frame-step pieces.
void BM_EffectClip_Reference(benchmark::State& state) {
    Effect effect;
    // The same instance, seeded and stopped as the clip's playables leave it; the director stops
    // driving it (its graph is torn down only after the systems are taken).
    effect.director->Evaluate();
    auto systems = effect.Systems();
    effect.director->Pause();
    for (const auto& s : systems) s->node()->parent()->SetActive(true);
    const float step = engine::Time::maximumDeltaTime();
    auto simulate = [step](ParticleSystem& s, float time, bool restart) {
        if (restart) s.Simulate(0.0f, false, true, false);
        while (time > step) {
            s.Simulate(step, false, false, false);
            time -= step;
        }
        if (time > 0.0f) s.Simulate(time, false, false, false);
    };
    double t = 0.0;
    float last = -1.0f;
    auto frame = [&] {
        t += kFrame;
        if (t >= kLength) t -= kLength;
        const float now = static_cast<float>(t);
        for (const auto& s : systems) {
            if (now < last) simulate(*s, now, true);
            else simulate(*s, now - last, false);
        }
        last = now;
    };
    for (const auto& s : systems) simulate(*s, 0.0f, true);
    last = 0.0f;
    for (int f = 0; f < 600; ++f) frame();  // a warm-up pass
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    Report(state, bench::AllocationCount() - before, frames, Particles(systems));
}
BENCHMARK(BM_EffectClip_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
