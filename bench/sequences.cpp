// Sequences per frame and binding by path.
//
// Evaluate: 200 playing sequences of 20 activation tracks (two clips each, bound to nodes) played
// one 60 Hz frame each iteration, against the frame budget (16.67 ms) and against a reference
// loop that computes the same clip activity and weights from flat arrays and switches the same
// nodes (the same output without the graph, the behaviours or the bindings). Allocations per
// frame are counted after a warm-up frame (goal: none).
//
// Bind: 20 tracks bound by scene path below a 1011-node scene, rebuilding the graph, against the
// same bindings made from direct child look-ups one level at a time (goal: at most twice).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/timeline/BuiltinTracks.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/TimelineManager.h"
#include "support/CountAllocations.h"

using namespace stalwyn;
using engine::Node;
using engine::PlayableDirector;

namespace {

constexpr int kSequences = 200;
constexpr int kTracks = 20;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudget = 1.0 / 60.0;

std::shared_ptr<engine::TimelineAsset> MakeTimeline() {
    engine::RegisterBuiltinTracks();
    auto timeline = std::make_shared<engine::TimelineAsset>("Bench");
    for (int t = 0; t < kTracks; ++t) {
        auto track = std::make_shared<engine::TrackAsset>("T" + std::to_string(t), engine::TrackTypes::Find("Activation"));
        for (int c = 0; c < 2; ++c) {
            engine::TimelineClip clip;
            clip.start = c * 1.0 + t * 0.01;
            clip.duration = 0.8;
            clip.easeInDuration = 0.1;
            clip.asset = std::make_shared<engine::ActivationPlayableAsset>();
            track->clips.push_back(clip);
        }
        timeline->AddTrack(track);
    }
    return timeline;
}

struct Sequences {
    Sequences() {
        engine::Engine::Reset();
        auto timeline = MakeTimeline();
        for (int s = 0; s < kSequences; ++s) {
            auto node = Node::Create("Seq" + std::to_string(s));
            auto director = node->AddComponent<PlayableDirector>();
            director->setPlayableAsset(timeline);
            director->extrapolationMode = PlayableDirector::WrapMode::Loop;
            const auto outputs = timeline->outputs();
            for (const auto& output : outputs) {
                auto target = Node::Create(output.streamName, node);
                targets.push_back(target);
                director->SetGenericBinding(output.sourceObject, target);
            }
            director->Play();
            directors.push_back(director);
            nodes.push_back(node);
        }
    }
    ~Sequences() {
        directors.clear();
        targets.clear();
        nodes.clear();
        engine::Engine::Reset();
    }
    std::vector<std::shared_ptr<PlayableDirector>> directors;
    std::vector<std::shared_ptr<Node>> nodes, targets;
};

/// Allocations per frame, and the frame's share of the 60 Hz budget (reported by the runner's
/// time per iteration against kBudget).
void Report(benchmark::State& state, int64_t allocations, int64_t frames) {
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["frames/budget"] = benchmark::Counter(static_cast<double>(frames) * kBudget, benchmark::Counter::kIsRate);
}

void BM_Sequences_Evaluate(benchmark::State& state) {
    Sequences scene;
    for (auto& d : scene.directors) d->Tick(kFrame, kFrame);  // warm-up
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        for (auto& d : scene.directors) d->Tick(kFrame, kFrame);
        ++frames;
    }
    Report(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_Sequences_Evaluate)->Unit(benchmark::kMicrosecond);

/// The same activity, weights and node switches from flat arrays.
void BM_Sequences_Reference(benchmark::State& state) {
    Sequences scene;
    const auto timeline = MakeTimeline();
    struct Clip { double start, end, ease; };
    std::vector<Clip> clips;
    for (const auto& track : timeline->tracks())
        for (const auto& c : track->clips) clips.push_back({c.start, c.end(), c.easeInDuration});
    std::vector<double> times(kSequences, 0.0);
    std::vector<float> weights(clips.size());
    const double length = timeline->duration();
    const int64_t before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        for (int s = 0; s < kSequences; ++s) {
            double& t = times[s];
            t += kFrame;
            if (t >= length) t -= length;
            for (int k = 0; k < kTracks; ++k) {
                bool on = false;
                for (int c = 0; c < 2; ++c) {
                    const Clip& clip = clips[k * 2 + c];
                    const bool active = t >= clip.start && t < clip.end;
                    const double w = active ? std::min(1.0, (t - clip.start) / clip.ease) : 0.0;
                    weights[k * 2 + c] = static_cast<float>(w);
                    on = on || w > 0.0;
                }
                Node& target = *scene.targets[s * kTracks + k];
                if (target.activeSelf() != on) target.SetActive(on);
            }
        }
        benchmark::DoNotOptimize(weights.data());
        ++frames;
    }
    Report(state, bench::AllocationCount() - before, frames);
}
BENCHMARK(BM_Sequences_Reference)->Unit(benchmark::kMicrosecond);

/// A 1011-node scene: 10 areas of 10 groups of 9 leaves; the tracks bind 20 of the leaves.
struct BindScene {
    BindScene() {
        engine::Engine::Reset();
        root = Node::Create("Root");
        for (int a = 0; a < 10; ++a) {
            auto area = Node::Create("Area" + std::to_string(a), root);
            for (int g = 0; g < 10; ++g) {
                auto group = Node::Create("Group" + std::to_string(g), area);
                for (int l = 0; l < 9; ++l) Node::Create("Leaf" + std::to_string(l), group);
            }
        }
        seq = Node::Create("Seq");
        director = seq->AddComponent<PlayableDirector>();
        director->setPlayableAsset(MakeTimeline());
        for (int t = 0; t < kTracks; ++t) {
            const std::string area = "Area" + std::to_string(t % 10), group = "Group" + std::to_string(t / 2),
                              leaf = "Leaf" + std::to_string(t % 9);
            paths["T" + std::to_string(t)] = area + "/" + group + "/" + leaf;
            segments.push_back({area, group, leaf});
        }
    }
    ~BindScene() {
        director.reset();
        seq.reset();
        root.reset();
        engine::Engine::Reset();
    }
    std::shared_ptr<Node> root, seq;
    std::shared_ptr<PlayableDirector> director;
    std::map<std::string, std::string> paths;
    std::vector<std::vector<std::string>> segments;
};

void BM_Bind_ByPath(benchmark::State& state) {
    BindScene scene;
    for (auto _ : state) TimelineManager::BindTimelineByFullPath(scene.seq, scene.paths, scene.root);
}
BENCHMARK(BM_Bind_ByPath)->Unit(benchmark::kMicrosecond);

std::shared_ptr<Node> Child(const Node& node, const std::string& name) {
    for (const auto& child : node.children())
        if (child->name() == name) return child;
    return nullptr;
}

void BM_Bind_DirectChildLookup(benchmark::State& state) {
    BindScene scene;
    const auto outputs = scene.director->playableAsset()->outputs();
    for (auto _ : state) {
        for (size_t t = 0; t < outputs.size(); ++t) {
            std::shared_ptr<Node> at = scene.root;
            for (const auto& name : scene.segments[t]) at = Child(*at, name);
            scene.director->SetGenericBinding(outputs[t].sourceObject, at);
        }
        scene.director->RebuildGraph();
    }
}
BENCHMARK(BM_Bind_DirectChildLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
