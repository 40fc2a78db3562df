// Cost of one engine frame against the floor: a plain loop calling the same virtual functions, at
// 1 000, 10 000 and 100 000 components.
//
// Each Step iteration also runs one floor frame for its node count and reports the ratio of the
// two as the counter "x_floor" (1.0 = no overhead beyond the virtual calls themselves).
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
// pointers. Two kinds with out-of-line bodies, so the compiler can neither devirtualise the calls
// nor inline them: each is a real indirect call, as the engine's calls into components are. Each
// object is allocated on its own, as large as an engine component and with a node-sized block
// allocated between two of them, so they lie in memory as components allocated one by one among
// their nodes would (the engine keeps each type's components in one slab instead).
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
};
template <int Kind>
struct PlainTicker final : PlainBase {
    long long updates = 0;
    [[gnu::noinline]] void FixedUpdate() override { benchmark::DoNotOptimize(++updates); }
    [[gnu::noinline]] void Update() override { benchmark::DoNotOptimize(++updates); }
    [[gnu::noinline]] void LateUpdate() override { benchmark::DoNotOptimize(++updates); }
    // Pads the object to the size of an engine component holding the same counter.
    char padding[sizeof(Ticker) > sizeof(PlainBase) + sizeof(long long)
                     ? sizeof(Ticker) - sizeof(PlainBase) - sizeof(long long)
                     : 1];
};

struct PlainObjects {
    std::vector<std::shared_ptr<PlainBase>> owned;
    std::vector<std::shared_ptr<char[]>> spacers;  // stand-ins for the nodes between components
    std::vector<PlainBase*> objects;
};

PlainObjects MakePlain(int count) {
    PlainObjects plain;
    for (int i = 0; i < count; ++i) {
        // The kind is not known at compile time, so neither call site sees a single target.
        if ((i * 2654435761u) >> 31) {
            plain.owned.push_back(std::make_shared<PlainTicker<0>>());
        } else {
            plain.owned.push_back(std::make_shared<PlainTicker<1>>());
        }
        plain.spacers.push_back(std::shared_ptr<char[]>(new char[sizeof(Node)]));
        plain.objects.push_back(plain.owned.back().get());
    }
    return plain;
}

// One frame of the floor: a fixed step (a 20 ms frame runs one), Update, then LateUpdate.
void PlainFrame(std::vector<PlainBase*>& objects) {
    benchmark::DoNotOptimize(objects.data());
    for (PlainBase* o : objects) o->FixedUpdate();
    for (PlainBase* o : objects) o->Update();
    for (PlainBase* o : objects) o->LateUpdate();
    benchmark::ClobberMemory();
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
    auto plain = MakePlain(count);
    // Every iteration times one engine frame and one floor frame back to back, so both see the
    // same load on the machine; only the engine frame counts as the iteration's time.
    double engineSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(0.02f);
        const auto between = std::chrono::steady_clock::now();
        PlainFrame(plain.objects);
        const auto end = std::chrono::steady_clock::now();
        const double step = std::chrono::duration<double>(between - start).count();
        engineSeconds += step;
        floorSeconds += std::chrono::duration<double>(end - between).count();
        state.SetIterationTime(step);
    }
    state.counters["floor_ns"] = floorSeconds / double(state.iterations()) * 1e9;
    state.counters["x_floor"] = engineSeconds / floorSeconds;
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Floor(benchmark::State& state) {
    auto plain = MakePlain(static_cast<int>(state.range(0)));
    for (auto _ : state) PlainFrame(plain.objects);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
