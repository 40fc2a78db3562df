/*
 * Hands out equal blocks for one component type, first from a list of freed blocks, then from the
 * unused end of the newest chunk. Requests that don't fit the block size go to the aligned global
 * heap. Allocate and Free apply the same fitting test, which is how a block finds its way back to
 * its source.
 */
#include "platform/engine/ComponentStorage.h"

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned, so a component used after it was freed is still caught.
#define STALWYN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define STALWYN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define STALWYN_POISON(p, n) ((void)(p), (void)(n))
#define STALWYN_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "platform/engine/Engine.h"
#include "platform/engine/EngineState.h"

namespace stalwyn::engine {

void* ComponentSlab::Allocate(size_t size, size_t alignment) {
    std::lock_guard lock(mutex_);
    // Sizes round up to the alignment: with 16, a first request of 40 bytes gives blocks of 48,
    // and a later one of 48 fits too.
    if (blockSize_ == 0 && alignment <= kAlignment)
        blockSize_ = std::max(sizeof(void*), (size + kAlignment - 1) / kAlignment * kAlignment);
    if (!Serves((size + kAlignment - 1) / kAlignment * kAlignment, alignment)) return ::operator new(size, std::align_val_t(alignment));
    if (free_) {
        void* block = free_;
        // Must come before the next line, which reads the link stored inside the block.
        STALWYN_UNPOISON(block, blockSize_);
        free_ = *static_cast<void**>(block);
        return block;
    }
    if (chunks_.empty() || usedInChunk_ == chunkBlocks_) {
        // Chunks grow with the count, from 32 blocks up to 1 024.
        chunkBlocks_ = std::min<size_t>(1024, chunks_.empty() ? 32 : chunkBlocks_ * 2);
        chunks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[chunkBlocks_ * blockSize_]));
        usedInChunk_ = 0;
    }
    return chunks_.back().get() + blockSize_ * usedInChunk_++;
}

void ComponentSlab::Free(void* block, size_t size, size_t alignment) noexcept {
    if (!block) return;
    std::lock_guard lock(mutex_);
    if (!Serves((size + kAlignment - 1) / kAlignment * kAlignment, alignment)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    *static_cast<void**>(block) = free_;
    free_ = block;
    // Comes last, as the link has to be written while the block is still accessible.
    STALWYN_POISON(block, blockSize_);
}

std::shared_ptr<ComponentSlab> ComponentSlabFor(std::type_index type) {
    auto& slabs = Engine::Get().state().componentSlabs;
    auto& slab = slabs[type];
    if (!slab) slab = std::make_shared<ComponentSlab>();
    return slab;
}

}  // namespace stalwyn::engine
