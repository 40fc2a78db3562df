// The stream cipher against OpenSSL's ChaCha20 (EVP) on the same buffers, in bytes per second.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "net/ChaCha20Cipher.h"

namespace {

std::vector<uint8_t> Filled(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31);
    return v;
}

void BM_ChaCha20Cipher(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const auto key = Filled(32, 1), nonce = Filled(12, 2), input = Filled(n, 3);
    std::vector<uint8_t> output(n);
    for (auto _ : state) {
        // A fresh cipher per message, as a message-per-nonce user would do; the counter of one
        // cipher would run out on a long benchmark run otherwise.
        stalwyn::TCP::ChaCha20Cipher cipher(key, nonce, 0);
        cipher.EncryptBytes(output, input, 0, 0, static_cast<int>(n));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

void BM_OpenSslChaCha20(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const auto key = Filled(32, 1), nonce = Filled(12, 2), input = Filled(n, 3);
    std::vector<uint8_t> output(n);
    // EVP's IV is the 32-bit little-endian counter followed by the 96-bit nonce.
    uint8_t iv[16] = {};
    std::memcpy(iv + 4, nonce.data(), 12);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        EVP_EncryptInit_ex(ctx, EVP_chacha20(), nullptr, key.data(), iv);
        int written = 0;
        EVP_EncryptUpdate(ctx, output.data(), &written, input.data(), static_cast<int>(n));
        benchmark::DoNotOptimize(output.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_ChaCha20Cipher)->Arg(64)->Arg(1024)->Arg(16384)->Arg(1 << 20);
BENCHMARK(BM_OpenSslChaCha20)->Arg(64)->Arg(1024)->Arg(16384)->Arg(1 << 20);
BENCHMARK_MAIN();
