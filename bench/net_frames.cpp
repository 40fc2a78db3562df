// Frames cut per second by the game-server frame reader, against memcpy of the same bytes.
//
// Two streams: many small protocol frames (a typical burst of game messages) and a few large
// ones. Each is fed in 8192-byte reads, as a session receives it. The counter "x_memcpy" is the
// cutting time over the time to memcpy the whole stream once (1.0 = as fast as a copy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "net/FrameReader.h"
#include "net/FrameWriter.h"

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

double MemcpySeconds(const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> target(stream.size());
    constexpr int kRounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < kRounds; ++r) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kRounds;
}

void Cut(benchmark::State& state, size_t frames, size_t payloadBytes) {
    const auto stream = Stream(frames, payloadBytes);
    const double copy = MemcpySeconds(stream);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameReader reader(64u * 1024u * 1024u);
        CountingHandler handler;
        for (size_t at = 0; at < stream.size(); at += 8192) {
            const size_t n = std::min<size_t>(8192, stream.size() - at);
            reader.Feed(std::span<const uint8_t>(stream.data() + at, n), handler);
        }
        benchmark::DoNotOptimize(handler.bytes);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * frames));
    state.SetBytesProcessed(int64_t(state.iterations() * stream.size()));
    state.counters["x_memcpy"] = (total / double(state.iterations())) / copy;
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

BENCHMARK(BM_CutSmallFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutLargeFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpySmallFramesStream)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
