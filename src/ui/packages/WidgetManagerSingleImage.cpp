// Single images shown in loaders, directly or through the shared cache.
#include "assets/package/ResourceLoader.h"
#include "platform/engine/Texture2D.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/ui/package/NTexture.h"
#include "ui/WidgetManager.h"
#include "ui/packages/AssetLocation.h"
#include "ui/packages/WidgetLoader.h"

namespace stalwyn {

// Keyed by the path as the caller gave it, not by the location derived from it. An entry holds the
// texture and its handle until ClearSingleImgCache, whether or not a loader still shows it.
std::map<std::string, WidgetManager::SingleImgCacheEntry> WidgetManager::singleImgCache;

namespace {

// An empty weak pointer cannot tell a loader that died from one that was never given, hence the
// flag. A cached load without a loader counts as present and just fills the cache.
bool Gone(const std::weak_ptr<ui::GLoader>& weak, bool given) {
    if (!given) return false;
    auto loader = weak.lock();
    return !loader || loader->isDisposed();
}

}  // namespace

void WidgetManager::SetSingleImg(const std::shared_ptr<ui::GLoader>& loader, const std::string& path, Callback callback) {
    // A WidgetLoader brings its own image loading, so the request is handed over whole, callback
    // included.
    if (auto own = std::dynamic_pointer_cast<WidgetLoader>(loader)) {
        own->SetSingleImg(path, std::move(callback));
        return;
    }
    std::weak_ptr<ui::GLoader> weak = loader;
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        AssetLocationOf(path), [weak, callback = std::move(callback)](std::shared_ptr<engine::Texture2D> tex, HandlePtr handle) {
            auto target = weak.lock();
            // A null loader ends here as well, unlike in the cached form. The callback is not
            // called on this path.
            if (!target || target->isDisposed() || !tex) {
                if (handle) handle->Release();
                return;
            }
            auto wrapper = std::make_shared<ui::NTexture>(std::move(tex));
            // The wrapper carries the handle: the asset is let go when the wrapper is released,
            // with no other owner to track.
            wrapper->AddReleaseListener([handle](ui::NTexture*) {
                if (handle) handle->Release();
            });
            target->setTexture(std::move(wrapper));
            if (callback) callback();
        });
}

void WidgetManager::SetSingleImgWithCache(const std::string& path, const std::shared_ptr<ui::GLoader>& loader,
                                          Callback callback) {
    const bool given = loader != nullptr;
    std::weak_ptr<ui::GLoader> weak = loader;
    // Looks the entry up when called and not when created, since it also serves a load that ends
    // later. Without a loader it just runs the callback.
    auto showHit = [path, weak, given](const Callback& cb) {
        if (Gone(weak, given)) return;
        const auto it = singleImgCache.find(path);
        if (it == singleImgCache.end()) return;
        if (auto target = weak.lock()) target->setTexture(it->second.texture);
        if (cb) cb();
    };
    if (singleImgCache.count(path) != 0) {
        showHit(callback);
        return;
    }
    // The test above sees finished loads only, so two early requests for one path both load, and
    // the second to arrive gives its handle back.
    ResourceLoader::LoadAssetAsync<engine::Texture2D>(
        AssetLocationOf(path),
        [path, weak, given, showHit, callback = std::move(callback)](std::shared_ptr<engine::Texture2D> tex, HandlePtr handle) {
            if (singleImgCache.count(path) != 0) {
                // An earlier load of the same path came first: use its entry.
                if (handle) handle->Release();
                showHit(callback);
                return;
            }
            // An image whose loader has gone is not cached, and the callback is not called.
            if (Gone(weak, given) || !tex) {
                if (handle) handle->Release();
                return;
            }
            auto wrapper = std::make_shared<ui::NTexture>(std::move(tex));
            // No release listener is added here: the entry keeps the handle, and
            // ClearSingleImgCache releases it.
            singleImgCache[path] = SingleImgCacheEntry{wrapper, handle};
            if (auto target = weak.lock()) target->setTexture(wrapper);
            if (callback) callback();
        });
}

// g++ 12 takes the map's swap with a local for keeping the local's address in the member
// (-Wdangling-pointer, a false report on _Rb_tree::swap): the local takes the cache's nodes
// and the member an empty tree.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
void WidgetManager::ClearSingleImgCache() {
    std::map<std::string, SingleImgCacheEntry> entries;
    // Emptied first, so that code reached from Dispose or Release finds no entry that is about to
    // go.
    entries.swap(singleImgCache);
    for (auto& [path, entry] : entries) {
        // The wrapper is disposed before the handle that backs its texture is released.
        if (entry.texture && !entry.texture->isDisposed()) entry.texture->Dispose();
        if (entry.handle) entry.handle->Release();
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace stalwyn
