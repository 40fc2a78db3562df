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

protected:
    void FixedUpdate() override { ++updates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

// The floor's objects: the same three virtual functions on heap objects reached through base
// pointers, so each call is a real indirect call as in the engine.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
struct PlainTicker final : PlainBase {
    long long updates = 0;
    void FixedUpdate() override { ++updates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

std::vector<std::unique_ptr<PlainBase>> MakePlain(int count) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainTicker>());
    return objects;
}

// One frame of the floor: a fixed step (a 20 ms frame runs one), Update, then LateUpdate.
void PlainFrame(std::vector<PlainBase*>& objects) {
    benchmark::DoNotOptimize(objects.data());
    for (PlainBase* o : objects) o->FixedUpdate();
    for (PlainBase* o : objects) o->Update();
    for (PlainBase* o : objects) o->LateUpdate();
    benchmark::ClobberMemory();
}

double FloorSecondsPerFrame(int count) {
    auto owned = MakePlain(count);
    std::vector<PlainBase*> objects;
    for (auto& o : owned) objects.push_back(o.get());
    constexpr int kFrames = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) PlainFrame(objects);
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
    const double floor = FloorSecondsPerFrame(count);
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
    auto owned = MakePlain(static_cast<int>(state.range(0)));
    std::vector<PlainBase*> objects;
    for (auto& o : owned) objects.push_back(o.get());
    for (auto _ : state) PlainFrame(objects);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Floor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
