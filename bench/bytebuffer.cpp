// Byte buffer throughput against the floor of moving the same bytes with memcpy in the same run.
//
// Varint encode and decode run over 1024 values of one encoded length (1 to 5 bytes); bulk
// WriteBytes appends one block into a reused buffer. All report bytes per second; each has a
// Memcpy twin of the same byte count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/buffer/StalwynByteBuffer.h"

using stalwyn::StalwynByteBuffer;

namespace {

constexpr int kValues = 1024;

// A value whose varint takes `length` bytes (1 to 5), varied a little so branches are not fixed.
uint32_t ValueOfLength(int length, int i) {
    static constexpr uint32_t kBase[] = {0, 0x00, 0x80, 0x4000, 0x200000, 0x10000000};
    static constexpr uint32_t kSpan[] = {0, 0x7F, 0x3F80, 0x1FC000, 0xFE00000, 0xEFFFFFFF};
    return kBase[length] + static_cast<uint32_t>((i * 2654435761u) % kSpan[length]);
}

void VarintEncode(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    std::vector<uint32_t> values(kValues);
    for (int i = 0; i < kValues; ++i) values[i] = ValueOfLength(length, i);
    StalwynByteBuffer buffer(kValues * 5, StalwynByteBuffer::CHEAPPREPEND);
    for (auto _ : state) {
        for (const uint32_t v : values) buffer.WriteCompactUInt32(v);
        benchmark::DoNotOptimize(buffer.Buffer()->data());
        buffer.MoveReadIndex(buffer.Length());
    }
    state.SetBytesProcessed(state.iterations() * kValues * length);
}

void VarintDecode(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    StalwynByteBuffer buffer(kValues * 5, 0);
    for (int i = 0; i < kValues; ++i) buffer.WriteCompactUInt32(ValueOfLength(length, i));
    const int32_t total = buffer.Length();
    uint32_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < kValues; ++i) sum += buffer.ReadCompactUInt32();
        // Everything was consumed, so both indices are back at 0: recommit the same bytes.
        buffer.MoveWriteIndex(total);
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * kValues * length);
}

void VarintMemcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(kValues * state.range(0));
    std::vector<uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void WriteBytes(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> block(bytes, 0x5A);
    StalwynByteBuffer buffer(static_cast<int32_t>(bytes), StalwynByteBuffer::CHEAPPREPEND);
    for (auto _ : state) {
        buffer.WriteBytes(block);
        benchmark::DoNotOptimize(buffer.Buffer()->data());
        benchmark::ClobberMemory();
        buffer.MoveReadIndex(buffer.Length());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

void WriteBytesMemcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    const std::vector<uint8_t> block(bytes, 0x5A);
    std::vector<uint8_t> to(bytes + StalwynByteBuffer::CHEAPPREPEND);
    for (auto _ : state) {
        std::memcpy(to.data() + StalwynByteBuffer::CHEAPPREPEND, block.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(VarintEncode)->DenseRange(1, 5);
BENCHMARK(VarintDecode)->DenseRange(1, 5);
BENCHMARK(VarintMemcpy)->DenseRange(1, 5);
BENCHMARK(WriteBytes)->Arg(64)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(WriteBytesMemcpy)->Arg(64)->Arg(4096)->Arg(65536)->Arg(1 << 20);

BENCHMARK_MAIN();
