#pragma once
// Where components live: each component type has its own slab of equal blocks, so the components
// a frame walks lie side by side in memory instead of scattered among nodes, strings and lists.
//
// Node::AddComponent allocates every component (with its shared count) from the slab of its type
// in the running engine. Each allocation holds the slab, so a component outliving an engine reset
// still frees into the slab it came from; the slab's memory goes when its last block does. Freed
// blocks are reused by the next component of that type.
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <typeindex>
#include <vector>

namespace stalwyn::engine {

class ComponentSlab {
public:
    ComponentSlab() = default;
    ComponentSlab(const ComponentSlab&) = delete;
    ComponentSlab& operator=(const ComponentSlab&) = delete;

    /// A block of `size` bytes. The first size asked for fixes the block size; another size, or
    /// an alignment above the blocks', is served by the general heap.
    void* Allocate(size_t size, size_t alignment);
    /// Gives back what Allocate returned for the same size and alignment.
    void Free(void* block, size_t size, size_t alignment) noexcept;

    size_t blockSize() const { return blockSize_; }

private:
    static constexpr size_t kAlignment = alignof(std::max_align_t);
    bool Serves(size_t size, size_t alignment) const { return size == blockSize_ && alignment <= kAlignment; }

    std::mutex mutex_;  // the last owner of a component may drop it on another thread
    size_t blockSize_ = 0;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    size_t usedInChunk_ = 0;
    size_t chunkBlocks_ = 0;
    void* free_ = nullptr;  // freed blocks, linked through their first bytes
};

/// The slab of one component type in the running engine.
std::shared_ptr<ComponentSlab> ComponentSlabFor(std::type_index type);

/// An allocator drawing from one component slab (for std::allocate_shared).
template <class T>
struct ComponentAllocator {
    using value_type = T;

    explicit ComponentAllocator(std::shared_ptr<ComponentSlab> s) : slab(std::move(s)) {}
    template <class U>
    ComponentAllocator(const ComponentAllocator<U>& other) : slab(other.slab) {}

    T* allocate(size_t n) { return static_cast<T*>(slab->Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) noexcept { slab->Free(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const ComponentAllocator<U>& other) const {
        return slab == other.slab;
    }

    std::shared_ptr<ComponentSlab> slab;
};

}  // namespace stalwyn::engine
