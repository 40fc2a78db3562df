// The stream cipher against OpenSSL's ChaCha20 (EVP) on the same buffers, in bytes per second.
//
// Both sides set the key up once and start every message on a fresh key-stream block: the
// cipher because each EncryptBytes call does, the reference by setting only a new IV (counter
// and nonce) on a context that keeps its key.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "net/cipher/ChaCha20Cipher.h"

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
    // The block counter of one cipher runs out after 2^32 blocks; a long run starts a new cipher
    // well before that, which costs nothing measurable spread over so many messages.
    const uint64_t blocksPerMessage = (n + 63) / 64;
    const uint64_t messagesPerCipher = (uint64_t{1} << 31) / blocksPerMessage;
    auto cipher = std::make_unique<stalwyn::TCP::ChaCha20Cipher>(key, nonce, 0);
    uint64_t sent = 0;
    for (auto _ : state) {
        if (++sent == messagesPerCipher) {
            cipher = std::make_unique<stalwyn::TCP::ChaCha20Cipher>(key, nonce, 0);
            sent = 0;
        }
        cipher->EncryptBytes(output, input, 0, 0, static_cast<int>(n));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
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
    EVP_EncryptInit_ex(ctx, EVP_chacha20(), nullptr, key.data(), iv);
    uint32_t counter = 0;
    for (auto _ : state) {
        // A fresh block per message, as the cipher starts one per call.
        std::memcpy(iv, &counter, 4);
        counter += static_cast<uint32_t>((n + 63) / 64);
        EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
        int written = 0;
        EVP_EncryptUpdate(ctx, output.data(), &written, input.data(), static_cast<int>(n));
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_ChaCha20Cipher)->Arg(64)->Arg(1024)->Arg(16384)->Arg(1 << 20);
BENCHMARK(BM_OpenSslChaCha20)->Arg(64)->Arg(1024)->Arg(16384)->Arg(1 << 20);
BENCHMARK_MAIN();
