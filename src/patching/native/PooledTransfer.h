#pragma once
// The chunked read of the native streams (HandleStream): pieces of at most 32 KiB through a pooled block.
#include <cstring>
#include <span>
#include <stdexcept>

#include "patching/native/MemoryPool.h"

namespace stalwyn::detail {

/// Copies up to count bytes into buffer[offset..] through `read(block, n)`; sets `last` to the
/// library's last result. Throws std::out_of_range for a range outside the buffer (after the
/// block is back in the pool).
template <class ReadFn>
int32_t PooledRead(std::span<uint8_t> buffer, int32_t offset, int32_t count, int64_t& last,
                   ReadFn&& read) {
    void* block = MemoryPool_32K::Alloc();
    int32_t total = 0;
    try {
        for (;;) {
            const int32_t want = std::min(MemoryPool_32K::Size, count);
            last = read(block, want);
            if (last > 0) {
                if (offset < 0 || static_cast<size_t>(offset) + total + last > buffer.size())
                    throw std::out_of_range("read outside the caller's buffer");
                std::memcpy(buffer.data() + offset + total, block, static_cast<size_t>(last));
                total += static_cast<int32_t>(last);
                count -= static_cast<int32_t>(last);
            }
            if (last != want || count <= 0) break;
        }
    } catch (...) {
        MemoryPool_32K::Free(block);
        throw;
    }
    MemoryPool_32K::Free(block);
    return total;
}

}  // namespace stalwyn::detail
