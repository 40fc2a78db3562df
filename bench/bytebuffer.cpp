// Byte buffer throughput against the floor of moving the same bytes with memcpy in the same run.
//
// Varint encode and decode run over 1024 values of one encoded length (1 to 5 bytes); decoding
// is compared with a plain-pointer decoder over the same bytes: one value at a time against the
// decoder summing as it goes, the bulk read against the decoder filling an array. Bulk WriteBytes appends one block
// into a reused buffer, against memcpy between the very same addresses: memcpy's speed depends on
// the distance of source and destination modulo 4096, so both sides copy from one source placed
// at a fixed distance from the buffer's array. All report bytes per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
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

void VarintDecodeBulk(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    StalwynByteBuffer buffer(kValues * 5, 0);
    for (int i = 0; i < kValues; ++i) buffer.WriteCompactUInt32(ValueOfLength(length, i));
    const int32_t total = buffer.Length();
    std::vector<uint32_t> values(kValues);
    uint32_t sum = 0;
    for (auto _ : state) {
        buffer.ReadCompactUInt32s(values);
        for (const uint32_t v : values) sum += v;
        buffer.MoveWriteIndex(total);
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * kValues * length);
}

// The reference decoder: a plain pointer over bytes known to be well formed, no bounds checks.
[[gnu::noinline]] const uint8_t* PlainDecode(const uint8_t* p, int count, uint32_t& sum) {
    for (int i = 0; i < count; ++i) {
        uint32_t v = *p++;
        if (v >= 0x80) {
            v &= 0x7F;
            for (int shift = 7;; shift += 7) {
                const uint32_t b = *p++;
                v |= (b & 0x7F) << shift;
                if (b < 0x80) break;
            }
        }
        sum += v;
    }
    return p;
}

void VarintPlainDecode(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    StalwynByteBuffer buffer(kValues * 5, 0);
    for (int i = 0; i < kValues; ++i) buffer.WriteCompactUInt32(ValueOfLength(length, i));
    const uint8_t* bytes = buffer.Buffer()->data() + buffer.ReadIndex();
    uint32_t sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainDecode(bytes, kValues, sum));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * kValues * length);
}

// The reference for the bulk read: the same plain decoder filling an array, then the same sum.
[[gnu::noinline]] const uint8_t* PlainDecodeInto(const uint8_t* p, std::span<uint32_t> values) {
    for (uint32_t& out : values) {
        uint32_t v = *p++;
        if (v >= 0x80) {
            v &= 0x7F;
            for (int shift = 7;; shift += 7) {
                const uint32_t b = *p++;
                v |= (b & 0x7F) << shift;
                if (b < 0x80) break;
            }
        }
        out = v;
    }
    return p;
}

void VarintPlainDecodeIntoArray(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    StalwynByteBuffer buffer(kValues * 5, 0);
    for (int i = 0; i < kValues; ++i) buffer.WriteCompactUInt32(ValueOfLength(length, i));
    const uint8_t* bytes = buffer.Buffer()->data() + buffer.ReadIndex();
    std::vector<uint32_t> values(kValues);
    uint32_t sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainDecodeInto(bytes, values));
        for (const uint32_t v : values) sum += v;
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

// A source block placed so that its distance to `destination` is the same, modulo 4096, on
// every run: 2048 bytes below it, on the same alignment within the page.
class PlacedSource {
public:
    PlacedSource(const uint8_t* destination, size_t bytes) : storage_(bytes + 8192, 0x5A) {
        const auto target = reinterpret_cast<uintptr_t>(destination) - 2048;
        auto at = reinterpret_cast<uintptr_t>(storage_.data());
        at += (target - at) % 4096;
        data_ = reinterpret_cast<const uint8_t*>(at);
    }
    std::span<const uint8_t> Block(size_t bytes) const { return {data_, bytes}; }

private:
    std::vector<uint8_t> storage_;
    const uint8_t* data_ = nullptr;
};

void WriteBytes(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    StalwynByteBuffer buffer(static_cast<int32_t>(bytes), StalwynByteBuffer::CHEAPPREPEND);
    const PlacedSource source(buffer.Buffer()->data() + buffer.WriteIndex(), bytes);
    const auto block = source.Block(bytes);
    for (auto _ : state) {
        buffer.WriteBytes(block);
        benchmark::DoNotOptimize(buffer.Buffer()->data());
        benchmark::ClobberMemory();
        buffer.MoveReadIndex(buffer.Length());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// The same copy, between the same kind of addresses: a buffer's array and a source at the same
// fixed distance from it.
void WriteBytesMemcpy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0));
    StalwynByteBuffer buffer(static_cast<int32_t>(bytes), StalwynByteBuffer::CHEAPPREPEND);
    uint8_t* to = buffer.Buffer()->data() + buffer.WriteIndex();
    const PlacedSource source(to, bytes);
    const uint8_t* from = source.Block(bytes).data();
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(VarintEncode)->DenseRange(1, 5);
BENCHMARK(VarintDecode)->DenseRange(1, 5);
BENCHMARK(VarintDecodeBulk)->DenseRange(1, 5);
BENCHMARK(VarintPlainDecode)->DenseRange(1, 5);
BENCHMARK(VarintPlainDecodeIntoArray)->DenseRange(1, 5);
BENCHMARK(VarintMemcpy)->DenseRange(1, 5);
BENCHMARK(WriteBytes)->Arg(64)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(WriteBytesMemcpy)->Arg(64)->Arg(4096)->Arg(65536)->Arg(1 << 20);

BENCHMARK_MAIN();
