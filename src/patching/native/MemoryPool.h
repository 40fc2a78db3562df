#pragma once
// A pool of fixed-size blocks of raw memory. A returned block waits in a first-in-first-out queue
// to be handed out again; one that waits through kLRU further allocations is released. All
// fields are guarded by a spin lock, so any thread may allocate and return blocks.
#include <atomic>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace stalwyn {

class MemoryPool {
public:
    static constexpr int32_t kLRU = 12;

    explicit MemoryPool(int32_t size);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Alloc();
    /// Returns a block; an address not handed out (or already returned) is ignored.
    void Free(void* p);

    int32_t size() const { return size_; }
    /// Blocks waiting in the queue, oldest first (for checks; a snapshot under the lock).
    std::deque<void*> cached();
    size_t usedCount();

private:
    class SpinGuard;
    std::unordered_map<void*, int32_t> lru_;
    std::deque<void*> caches_;
    std::unordered_set<void*> used_;
    int32_t size_;
    int32_t index_ = 0;
    std::atomic_flag slock_ = ATOMIC_FLAG_INIT;
};

/// The shared pool of 32 KiB blocks that carries every transfer between a stream and the library.
class MemoryPool_32K {
public:
    static constexpr int32_t Size = 32768;
    static void* Alloc();
    static void Free(void* p);
    static MemoryPool& pool();
};

}  // namespace stalwyn
