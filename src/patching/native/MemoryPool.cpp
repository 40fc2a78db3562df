#include "patching/native/MemoryPool.h"

#include <cstdlib>
#include <new>
#include <thread>

namespace stalwyn {

class MemoryPool::SpinGuard {
public:
    explicit SpinGuard(std::atomic_flag& flag) : flag_(flag) {
        while (flag_.test_and_set(std::memory_order_acquire)) {
            while (flag_.test(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    ~SpinGuard() { flag_.clear(std::memory_order_release); }

private:
    std::atomic_flag& flag_;
};

MemoryPool::MemoryPool(int32_t size) : size_(size) {}

MemoryPool::~MemoryPool() {
    for (void* p : used_) std::free(p);
    for (void* p : caches_) std::free(p);
}

void* MemoryPool::Alloc() {
    SpinGuard guard(slock_);
    void* block = nullptr;
    if (!caches_.empty()) {
        block = caches_.front();
        caches_.pop_front();
        lru_.erase(block);
    } else {
        block = std::malloc(static_cast<size_t>(size_));
        if (!block) throw std::bad_alloc();
    }
    used_.insert(block);
    ++index_;
    while (!caches_.empty()) {
        auto it = lru_.find(caches_.front());
        if (it == lru_.end() || it->second != index_) break;
        void* old = caches_.front();
        lru_.erase(it);
        caches_.pop_front();
        std::free(old);
    }
    return block;
}

void MemoryPool::Free(void* p) {
    SpinGuard guard(slock_);
    auto it = used_.find(p);
    if (it == used_.end()) return;
    used_.erase(it);
    lru_[p] = index_ + kLRU;
    caches_.push_back(p);
}

std::deque<void*> MemoryPool::cached() {
    SpinGuard guard(slock_);
    return caches_;
}

size_t MemoryPool::usedCount() {
    SpinGuard guard(slock_);
    return used_.size();
}

MemoryPool& MemoryPool_32K::pool() {
    // Lives until the process ends: a stream still open at exit may return its block late.
    static MemoryPool* instance = new MemoryPool(Size);
    return *instance;
}

void* MemoryPool_32K::Alloc() {
    return pool().Alloc();
}

void MemoryPool_32K::Free(void* p) {
    pool().Free(p);
}

}  // namespace stalwyn
