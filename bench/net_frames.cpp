// Frames cut per second by the game-server frame reader, against memcpy of the same bytes.
//
// Two streams: many small protocol frames (a typical burst of game messages) and a few large
// ones. Each is fed in 8192-byte reads, as a session receives it. Every iteration cuts the stream
// and then copies it once with memcpy; the counter "x_memcpy" is the cutting time over the copy
// time (1.0 = as fast as a copy), and only the cutting counts as the iteration's time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "net/connection/FrameReader.h"
#include "net/connection/FrameWriter.h"

using namespace stalwyn;

namespace {

struct CountingHandler : FrameReader::Handler {
    size_t frames = 0;
    size_t bytes = 0;
    void OnText(std::string_view utf8) override {
        ++frames;
        bytes += utf8.size();
    }
    void OnProtocol(int32_t, std::span<const uint8_t> payload) override {
        ++frames;
        bytes += payload.size();
    }
};

std::vector<uint8_t> Stream(size_t frames, size_t payloadBytes) {
    std::vector<uint8_t> stream;
    const std::vector<uint8_t> payload(payloadBytes, 0x5A);
    for (size_t i = 0; i < frames; ++i) {
        const auto frame = FrameWriter::WriteMessage(int32_t(i % 1000) + 1, payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

void Cut(benchmark::State& state, size_t frames, size_t payloadBytes) {
    const auto stream = Stream(frames, payloadBytes);
    std::vector<uint8_t> target(stream.size());
    double total = 0, copy = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameReader reader(64u * 1024u * 1024u);
        CountingHandler handler;
        for (size_t at = 0; at < stream.size(); at += 8192) {
            const size_t n = std::min<size_t>(8192, stream.size() - at);
            reader.Feed(std::span<const uint8_t>(stream.data() + at, n), handler);
        }
        benchmark::DoNotOptimize(handler.bytes);
        const auto cut = std::chrono::steady_clock::now();
        // The reference, in the same iteration: one copy of the same bytes.
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
        const auto end = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(cut - start).count();
        copy += std::chrono::duration<double>(end - cut).count();
        state.SetIterationTime(std::chrono::duration<double>(cut - start).count());
    }
    state.SetItemsProcessed(int64_t(state.iterations() * frames));
    state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
    state.counters["memcpy_us"] = copy / double(state.iterations()) * 1e6;
    state.counters["x_memcpy"] = total / copy;
}

void BM_CutSmallFrames(benchmark::State& state) {
    Cut(state, 100000, 24);
}
void BM_CutLargeFrames(benchmark::State& state) {
    Cut(state, 8, 1 << 20);
}

void BM_MemcpySmallFramesStream(benchmark::State& state) {
    const auto stream = Stream(100000, 24);
    std::vector<uint8_t> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
}

}  // namespace

BENCHMARK(BM_CutSmallFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutLargeFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpySmallFramesStream)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
