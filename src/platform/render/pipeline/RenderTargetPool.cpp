/*
 * Hands out textures by linear search and marks entries busy or free. The pool keeps its own
 * reference, so a target becomes reusable through Release, not when the caller drops its pointer.
 */
#include "platform/render/pipeline/RenderTargetPool.h"

#include <algorithm>

namespace stalwyn::render {

std::shared_ptr<PooledTexture> RenderTargetPool::Get(const RenderTextureDescriptor& asked) {
    // Sizes below one are taken as one, so a degenerate ask still gets a usable target.
    RenderTextureDescriptor d = asked;
    d.width = std::max(1, d.width);
    d.height = std::max(1, d.height);
    d.volumeDepth = std::max(1, d.volumeDepth);
    d.msaaSamples = std::max(1, d.msaaSamples);
    for (auto& e : entries_)
        if (!e.inUse && e.texture->descriptor == d) {
            e.inUse = true;
            return e.texture;
        }
    entries_.push_back({std::make_shared<PooledTexture>(d), true});
    ++created_;
    return entries_.back().texture;
}

void RenderTargetPool::Release(const std::shared_ptr<PooledTexture>& texture) {
    for (auto& e : entries_)
        if (e.texture == texture) {
            e.inUse = false;
            return;
        }
}

void RenderTargetPool::Clear() {
    // Busy entries must stay listed, or a later Release would not find them.
    std::erase_if(entries_, [](const Entry& e) { return !e.inUse; });
}

size_t RenderTargetPool::inUse() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.inUse; }));
}

}  // namespace stalwyn::render
