#pragma once
// Counts every allocation of the program through the global operator new, so a benchmark can
// report the allocations of its measured work (AllocationCount() before and after). It replaces
// the global allocation functions: include it in exactly one file of a benchmark program.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace stalwyn::bench {

inline std::atomic<int64_t>& AllocationCounter() {
    static std::atomic<int64_t> count{0};
    return count;
}
/// Allocations made so far by the whole program.
inline int64_t AllocationCount() { return AllocationCounter().load(std::memory_order_relaxed); }

}  // namespace stalwyn::bench

void* operator new(std::size_t size) {
    stalwyn::bench::AllocationCounter().fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// g++ takes the free below for freeing what operator new returned, as if new were the standard
// one (-Wmismatched-new-delete); the operator new above takes its memory from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
