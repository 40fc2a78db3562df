/*
 * Hands out animation clips by asset path and counts their holders, with all state in one
 * CacheState that State builds on demand and Shutdown destroys. A request looks for a live entry
 * through Hit, then for a load in progress, and only then asks the package manager. Asynchronous
 * requests park their callbacks in a Loading until a frame task or a synchronous request calls
 * Finish, which stores the clip and runs them. Releasing only lowers a count; ClearUnused later
 * picks the entries to drop and DestroyClipRef frees them.
 */
#include "character/animation/TavroAnimationClipCache.h"

#include <exception>
#include <set>
#include <unordered_map>
#include <vector>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "character/animation/TavroAnimHelper.h"
#include "platform/device/Console.h"
#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn::TavroAnim {

namespace {

using Cache = TavroAnimationClipCache;

// Shared by the loading table and the frame task waiting on it, so it outlives its removal from
// the table; `finished` then tells the late task that nothing is left to do.
struct Loading {
    std::shared_ptr<pkg::AssetHandle> handle;
    std::vector<Cache::Completion> waiters;  // the request that started the load first
    bool finished = false;
};

// A path can be in both maps at once: an entry whose clip has died stays in the first while its
// reload runs in the second.
struct CacheState {
    std::unordered_map<std::string, std::unique_ptr<Cache::ClipRef>> _pathToClipCache;
    std::unordered_map<std::string, std::shared_ptr<Loading>> _loadingClipTasks;
    std::vector<std::string> _unusedClipPaths;
    std::set<std::string> overReleased;  // paths already reported
};

// Exposes the slot without filling it, so releases and queries can tell that there is no state
// instead of building one.
std::unique_ptr<CacheState>& StateSlot() {
    static std::unique_ptr<CacheState> state;
    return state;
}

CacheState& State() {
    auto& slot = StateSlot();
    if (!slot) slot = std::make_unique<CacheState>();
    return *slot;
}

// A dead clip counts as a miss, but its entry stays in place because Store needs the count. No
// reference is taken here; the callers raise the count.
Cache::ClipRef* Hit(const std::string& path) {
    auto& map = State()._pathToClipCache;
    auto it = map.find(path);
    if (it == map.end() || !it->second->clip || !it->second->clip->IsAlive()) return nullptr;
    return it->second.get();
}

Cache::ClipPtr ClipOf(const std::shared_ptr<pkg::AssetHandle>& handle) {
    if (!handle || !handle->IsValid() || handle->Status() != pkg::OperationStatus::Succeed) return nullptr;
    return handle->GetAssetObject<engine::AnimationClip>();
}

void ReleaseHandle(const std::shared_ptr<pkg::AssetHandle>& handle) {
    if (handle) handle->Release();
}

// Stores a loaded clip under `path` with `references`. An entry already there (one whose clip is
// gone) hands over its count, since its holders give their references back by path.
Cache::ClipRef* Store(const std::string& path, Cache::ClipPtr clip, std::shared_ptr<pkg::AssetHandle> handle,
                      int references) {
    auto& map = State()._pathToClipCache;
    // A new path gets a null slot, so a non-null one is the old entry. If that had 2 references
    // and the reload brings 1, the new entry starts at 3.
    auto& slot = map[path];
    if (slot) {
        references += slot->refCount;
        ReleaseHandle(slot->handle);
    }
    slot = std::make_unique<Cache::ClipRef>(Cache::ClipRef{std::move(clip), references, std::move(handle), path});
    return slot.get();
}

// True implies that the manager exists, which is why the callers then use Instance() without a
// check.
bool ValidLocation(const std::string& path) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (manager && manager->CheckLocationValid(path)) return true;
    TavroAnimHelper::Warning("[ClipCache] Not a valid asset location: " + path);
    return false;
}

// The frame task and a synchronous request can both get here for one load; the flag turns the
// second call into a no-op.
void Finish(const std::string& path, const std::shared_ptr<Loading>& loading) {
    if (loading->finished) return;
    loading->finished = true;
    Cache::ClipPtr clip;
    try {
        clip = ClipOf(loading->handle);
        // One reference per waiter, even one with an empty callback: three requests give a count
        // of 3. On failure no entry takes the handle over, so it is released here.
        if (clip)
            Store(path, clip, loading->handle, static_cast<int>(loading->waiters.size()));
        else {
            TavroAnimHelper::Error("[ClipCache] Failed to load AnimationClip: " + path);
            ReleaseHandle(loading->handle);
        }
    } catch (const std::exception& e) {
        TavroAnimHelper::Error("[ClipCache] Load AnimationClip exception: " + path + ", " + e.what());
        ReleaseHandle(loading->handle);
        clip = nullptr;
    }
    auto& tasks = State()._loadingClipTasks;
    // Must precede the callbacks: one that asks for this path again would otherwise append to the
    // waiter list while the loop below walks it.
    if (auto it = tasks.find(path); it != tasks.end() && it->second == loading) tasks.erase(it);
    // Each waiter got its reference in the stored count.
    for (auto& waiter : loading->waiters) {
        try {
            if (waiter) waiter(clip);
        } catch (const std::exception& e) {
            TavroAnimHelper::Error("[ClipCache] Load AnimationClip exception: " + path + ", " + e.what());
        }
    }
}

}  // namespace

Cache::ClipPtr TavroAnimationClipCache::GetClip(const std::string& path) {
    if (path.empty()) {
        TavroAnimHelper::Error("[ClipCache] AnimationClip path is null or empty.");
        return nullptr;
    }
    if (ClipRef* hit = Hit(path)) {
        ++hit->refCount;
        return hit->clip;
    }
    if (!ValidLocation(path)) return nullptr;
    auto handle = AssetPackageManager::Instance()->LoadAssetSync(path);
    if (auto it = State()._loadingClipTasks.find(path); it != State()._loadingClipTasks.end()) {
        // The asynchronous load of this path finished with ours (one load serves both handles):
        // complete it now, on this handle, and join it.
        auto loading = it->second;
        // Kept because the next line overwrites it. The synchronous handle goes to the entry, or
        // is released by Finish on failure, so this one needs its own release.
        auto pending = loading->handle;
        loading->handle = handle;
        Finish(path, loading);
        ReleaseHandle(pending);
        // Looked up afresh, since the callbacks have just run and may have changed the cache.
        // After two asynchronous waiters that kept their clips, this caller raises the count from
        // 2 to 3.
        if (ClipRef* hit = Hit(path)) {
            ++hit->refCount;
            return hit->clip;
        }
        return nullptr;
    }
    if (!handle) {
        TavroAnimHelper::Error("[ClipCache] Failed to load AnimationClip: " + path);
        return nullptr;
    }
    ClipPtr clip = ClipOf(handle);
    if (!clip) {
        TavroAnimHelper::Error("[ClipCache] Failed to load AnimationClip: " + path);
        ReleaseHandle(handle);
        return nullptr;
    }
    // The clip is copied because it is still to be returned; the handle is moved, as the entry now
    // answers for its release.
    Store(path, clip, std::move(handle), 1);
    return clip;
}

void TavroAnimationClipCache::GetClipAsync(const std::string& path, Completion done) {
    if (path.empty()) {
        TavroAnimHelper::Error("[ClipCache] AnimationClip path is null or empty.");
        if (done) done(nullptr);
        return;
    }
    if (ClipRef* hit = Hit(path)) {
        ++hit->refCount;
        if (done) done(hit->clip);
        return;
    }
    auto& tasks = State()._loadingClipTasks;
    if (auto it = tasks.find(path); it != tasks.end()) {
        it->second->waiters.push_back(std::move(done));
        return;
    }
    if (!ValidLocation(path)) {
        if (done) done(nullptr);
        return;
    }
    auto loading = std::make_shared<Loading>();
    try {
        loading->handle = AssetPackageManager::Instance()->LoadAssetAsync(path);
    } catch (const std::exception& e) {
        TavroAnimHelper::Error("[ClipCache] Load AnimationClip exception: " + path + ", " + e.what());
        if (done) done(nullptr);
        return;
    }
    loading->waiters.push_back(std::move(done));
    if (!loading->handle) {
        loading->finished = false;
        Finish(path, loading);
        return;
    }
    tasks.emplace(path, loading);
    auto handle = loading->handle;
    // The predicate keeps its own handle because a joining GetClip exchanges the one in `loading`.
    // An invalid handle ends the wait too, and Finish then reports failure unless the load was
    // already completed.
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                         [path, loading] {
                             // A shutdown in between has dropped the table; the load then ends unseen.
                             if (StateSlot()) Finish(path, loading);
                         });
}

void TavroAnimationClipCache::ReleaseClipRefByPath(const std::string& path) {
    if (path.empty() || !StateSlot()) return;
    auto& map = State()._pathToClipCache;
    auto it = map.find(path);
    if (it == map.end()) {
        TavroAnimHelper::Warning("[ClipCache] Release of a path not cached: " + path);
        return;
    }
    if (it->second->refCount > 0) {
        --it->second->refCount;
    } else if (State().overReleased.insert(path).second) {
        TavroAnimHelper::Error("[ClipCache] AnimationClip released more often than taken: " + path);
    }
}

void TavroAnimationClipCache::ClearUnused() {
    CacheState& s = State();
    s._unusedClipPaths.clear();
    // Paths are collected first because DestroyClipRef erases from this map, which would
    // invalidate the loop's iterator. A dead clip qualifies whatever its count.
    for (const auto& [path, entry] : s._pathToClipCache)
        if (!entry || entry->refCount <= 0 || !entry->clip || !entry->clip->IsAlive()) s._unusedClipPaths.push_back(path);
    for (const auto& path : s._unusedClipPaths)
        if (auto it = s._pathToClipCache.find(path); it != s._pathToClipCache.end()) DestroyClipRef(it->second.get());
    s._unusedClipPaths.clear();
}

// Only an entry that is itself stored under its path is taken out of the table. `owned` then keeps
// it alive to the end of the function, since the lines after the erase still use it.
void TavroAnimationClipCache::DestroyClipRef(ClipRef* entry) {
    if (!entry) return;
    // Take the entry out of the table first; the table owns it.
    std::unique_ptr<ClipRef> owned;
    if (!entry->path.empty()) {
        auto& map = State()._pathToClipCache;
        if (auto it = map.find(entry->path); it != map.end() && it->second.get() == entry) {
            owned = std::move(it->second);
            map.erase(it);
        }
    }
    if (entry->handle) {
        entry->handle->Release();
        entry->handle.reset();
    }
    entry->clip.reset();
    entry->path.clear();
}

void TavroAnimationClipCache::DebugLogAll() {
    for (const auto& [path, entry] : State()._pathToClipCache)
        engine::Console::Log("[ClipCache] " + path + " - RefCount: " + std::to_string(entry->refCount));
}

int TavroAnimationClipCache::RefCount(const std::string& path) {
    if (!StateSlot()) return -1;
    auto& map = State()._pathToClipCache;
    auto it = map.find(path);
    return it == map.end() ? -1 : it->second->refCount;
}

bool TavroAnimationClipCache::IsLoading(const std::string& path) {
    return StateSlot() && State()._loadingClipTasks.count(path) > 0;
}

size_t TavroAnimationClipCache::CachedCount() { return StateSlot() ? State()._pathToClipCache.size() : 0; }

// Open loads end without their callbacks being called. The `finished` mark matters beyond the
// reset: a later request builds a new state, so the old frame task would pass its StateSlot check,
// and only the flag stops Finish.
void TavroAnimationClipCache::Shutdown() {
    auto& slot = StateSlot();
    if (!slot) return;
    for (auto& [path, entry] : slot->_pathToClipCache) ReleaseHandle(entry->handle);
    for (auto& [path, loading] : slot->_loadingClipTasks) {
        // The frame task still waiting on it must not call into what is shutting down.
        loading->finished = true;
        loading->waiters.clear();
        ReleaseHandle(loading->handle);
    }
    slot.reset();
}

}  // namespace stalwyn::TavroAnim
