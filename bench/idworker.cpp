// Snowflake id throughput from 1, 4 and 16 threads sharing one generator, against the scheme's
// limit of 4096 ids per millisecond (12 sequence bits). The counter "ids/ms" is the measured rate;
// "limit" is the ceiling no clock can beat, because a full millisecond makes NextId wait for the
// next one.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/ids/IdWorker.h"

using stalwyn::IdWorker;

namespace {

IdWorker& Shared() {
    static IdWorker worker(IdWorker::GenerateWorkerId());
    return worker;
}

void NextId(benchmark::State& state) {
    IdWorker& worker = Shared();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(worker.NextId());
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Each thread's rate over its own loop; the threads' rates add up to the generator's total.
    state.counters["ids/ms"] = static_cast<double>(state.iterations()) / elapsedMs;
    state.counters["limit"] = benchmark::Counter(static_cast<double>(IdWorker::MaxSequence + 1),
                                                 benchmark::Counter::kAvgThreads);
}

// The clock read that every id starts with, for scale.
void ClockRead(benchmark::State& state) {
    IdWorker& worker = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(worker.GetCurrentTimestamp());
}

}  // namespace

BENCHMARK(NextId)->Threads(1)->Threads(4)->Threads(16)->UseRealTime();
BENCHMARK(ClockRead);

BENCHMARK_MAIN();
