// Base64 of the local key/value files against OpenSSL's EVP_EncodeBlock and EVP_DecodeBlock on
// the same bytes in the same run: a settings file's size (256 B) and a large one (64 KiB). All
// report input bytes per second.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/buffer/Base64.h"

namespace {

std::vector<uint8_t> Bytes(size_t n) {
    std::mt19937 random(5);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

void Encode(benchmark::State& state) {
    const auto bytes = Bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto text = stalwyn::Base64::Encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void EncodeOpenSsl(benchmark::State& state) {
    const auto bytes = Bytes(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        // Same output as Encode: a new text of the encoded length.
        std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                        static_cast<int>(bytes.size()));
        text.pop_back();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Decode(benchmark::State& state) {
    const std::string text = stalwyn::Base64::Encode(Bytes(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        auto bytes = stalwyn::Base64::Decode(text);
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecodeOpenSsl(benchmark::State& state) {
    const std::string text = stalwyn::Base64::Encode(Bytes(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        std::vector<uint8_t> bytes(text.size() / 4 * 3);
        const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(Encode)->Arg(256)->Arg(64 << 10);
BENCHMARK(EncodeOpenSsl)->Arg(256)->Arg(64 << 10);
BENCHMARK(Decode)->Arg(256)->Arg(64 << 10);
BENCHMARK(DecodeOpenSsl)->Arg(256)->Arg(64 << 10);
BENCHMARK_MAIN();
