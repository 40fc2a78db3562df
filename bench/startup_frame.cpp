// The entry component's main-thread queue (its empty frame is measured in idle_frame.cpp).
//
// Drain: 1 M no-op actions posted by 4 producer threads and drained on this thread, against the
// same producers and drain on a mutex-guarded deque.
#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"

using namespace stalwyn;

namespace {

constexpr int kProducers = 4;
constexpr int kActions = 1'000'000;

/// The reference queue: a deque under one mutex, drained by swapping it out.
class LockedQueue {
public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
    }
    size_t Drain() {
        std::deque<std::function<void()>> taken;
        {
            std::lock_guard lock(mutex_);
            taken.swap(queue_);
        }
        for (auto& action : taken) action();
        return taken.size();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

template <class Queue, class DrainFn>
void ProduceAndDrain(benchmark::State& state, DrainFn drain) {
    long long sink = 0;
    for (auto _ : state) {
        Queue queue;
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([&queue, &sink] {
                for (int i = 0; i < kActions / kProducers; ++i) queue.Post([&sink] { benchmark::DoNotOptimize(sink); });
            });
        size_t ran = 0;
        while (ran < static_cast<size_t>(kActions)) ran += drain(queue);
        for (auto& t : producers) t.join();
    }
    state.SetItemsProcessed(state.iterations() * kActions);
}

void BM_MainThreadQueueDrain(benchmark::State& state) {
    ProduceAndDrain<engine::MainThreadQueue>(state, [](engine::MainThreadQueue& q) { return q.DrainQueued(); });
}
BENCHMARK(BM_MainThreadQueueDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MutexDequeDrain(benchmark::State& state) {
    ProduceAndDrain<LockedQueue>(state, [](LockedQueue& q) { return q.Drain(); });
}
BENCHMARK(BM_MutexDequeDrain)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
