// Tween updates: 10 000 concurrent position tweens ticked per frame by the tween manager, against
// the floor of a tight loop evaluating the same eases over arrays and writing the same positions
// into the same nodes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"

using namespace stalwyn;

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// The remainder runs from 0 to 30, so the ease numbers run from 1 to 31 and then repeat: i = 30
// gives 31 and i = 31 gives 1 again. Both benchmarks pick eases through this function, which keeps
// their mixes identical.
tween::Ease EaseOf(int i) { return tween::EaseFromNumber(1 + i % 31); }

void BM_TweenManagerPositionTweens(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<std::shared_ptr<engine::Node>> nodes;
    nodes.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        nodes.push_back(engine::Node::Create("n"));
        tween::DOLocalMove(nodes.back(), Vector3(static_cast<float>(i), 1.0f, 2.0f), 10.0f)
            ->SetEase(EaseOf(i))
            .SetLoops(-1, tween::LoopType::Yoyo);
    }
    auto& manager = tween::TweenManager::Get();
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        // Reading a position back keeps the updates observable to the optimizer.
        benchmark::DoNotOptimize(nodes.front()->localPosition());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    // The tweens target the nodes, so the manager is reset while the nodes still exist; the nodes
    // and then the engine follow.
    tween::TweenManager::Reset();
    nodes.clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_TweenManagerPositionTweens)->Unit(benchmark::kMicrosecond);

void BM_EaseArraysFloor(benchmark::State& state) {
    engine::Engine::Reset();
    std::vector<std::shared_ptr<engine::Node>> nodes;
    nodes.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) nodes.push_back(engine::Node::Create("n"));
    std::vector<Vector3> start(kTweens, Vector3(0.0f)), end(kTweens);
    std::vector<float> elapsed(kTweens, 0.0f);
    std::vector<tween::Ease> eases(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        end[i] = Vector3(static_cast<float>(i), 1.0f, 2.0f);
        eases[i] = EaseOf(i);
    }
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            elapsed[i] += kFrame;
            // One yoyo cycle is 10 s out and 10 s back. Folding at 20 keeps the clock in range,
            // and the next line mirrors the second half: elapsed 5 gives t = 0.5, and elapsed 15
            // gives 2 - 1.5 = 0.5 on the way back.
            if (elapsed[i] >= 20.0f) elapsed[i] -= 20.0f;
            const float t = elapsed[i] < 10.0f ? elapsed[i] / 10.0f : 2.0f - elapsed[i] / 10.0f;
            const float e = tween::Evaluate(eases[i], t);
            // The start is zero for each node, but the full interpolation is still computed, so
            // the floor pays for the subtraction and the addition as well.
            nodes[static_cast<size_t>(i)]->setLocalPosition(start[i] + (end[i] - start[i]) * e);
        }
        benchmark::DoNotOptimize(nodes.front()->localPosition());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    nodes.clear();
    engine::Engine::Reset();
}
BENCHMARK(BM_EaseArraysFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
