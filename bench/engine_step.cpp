// Cost of one engine frame against the floor: a plain loop calling the same virtual functions.
//
// Each Step benchmark also measures the floor for its node count and reports the ratio as the
// counter "x_floor" (1.0 = no overhead beyond the virtual calls themselves).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

using namespace stalwyn::engine;

namespace {

class Ticker : public Component {
public:
    long long updates = 0;
    void Tick() { Update(); LateUpdate(); FixedUpdate(); }

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
    void FixedUpdate() override { ++updates; }
};

// The floor: one virtual Update and LateUpdate per component per frame, and a FixedUpdate for
// the one fixed step a 20 ms frame runs.
double FloorSecondsPerFrame(const std::vector<std::shared_ptr<Ticker>>& tickers) {
    constexpr int kFrames = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f)
        for (auto& t : tickers) t->Tick();
    benchmark::DoNotOptimize(tickers.front()->updates);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_EngineStep(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Ticker>> tickers;
    auto root = Node::Create("root");
    for (int i = 0; i < count; ++i) {
        // A shallow tree like a real scene: groups of ten under the root.
        auto group = (i % 10 == 0) ? Node::Create("group", root) : root->GetChild(root->childCount() - 1);
        auto node = Node::Create("n", group);
        tickers.push_back(node->AddComponent<Ticker>());
    }
    Engine& engine = Engine::Get();
    engine.Step(0.02f);  // run the Starts
    const double floor = FloorSecondsPerFrame(tickers);
    for (auto _ : state) engine.Step(0.02f);
    state.counters["floor_ns"] = floor * 1e9;
    // (elapsed / iterations) / floor, expressed through an inverted rate counter.
    state.counters["x_floor"] = benchmark::Counter(
        floor * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Floor(benchmark::State& state) {
    Engine::Reset();
    std::vector<std::shared_ptr<Ticker>> tickers;
    auto root = Node::Create("root");
    for (int i = 0; i < state.range(0); ++i) tickers.push_back(Node::Create("n", root)->AddComponent<Ticker>());
    for (auto _ : state)
        for (auto& t : tickers) t->Tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Reset();
}
BENCHMARK(BM_Floor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
