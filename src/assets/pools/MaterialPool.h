#pragma once
// Per material asset path: the loaded source material and run-time copies of it, so code that
// needs a private material takes a copy, changes it freely and gives it back, instead of cloning
// and destroying materials all the time. A path is preloaded before copies can be taken.
//
// The pool owns each path's load handle and every copy in its tables; a copy in use is lent to
// the taker until Return. Clearing a path destroys its copies in use too: holders of those see
// them dead, and giving one back afterwards is the "not from pool" case.
//
// Preload callbacks are called also when the load failed, so every caller hears back. Messages go
// to the engine console. Static; main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/pkg/handles/AssetHandle.h"
#include "platform/render/Material.h"

namespace stalwyn {

class MaterialPool {
public:
    using MaterialPtr = std::shared_ptr<render::Material>;
    using Callback = std::function<void()>;

    struct PoolItem {
        std::shared_ptr<pkg::AssetHandle> Handle;
        MaterialPtr Source;                 // null while loading
        std::deque<MaterialPtr> FreeList;   // idle copies, oldest first
        std::vector<MaterialPtr> UsingSet;  // lent copies, in the order they were lent
        bool IsLoading = false;
        std::vector<Callback> LoadCallbacks;  // may hold empty callbacks; they are skipped
    };

    /// Starts loading the source when the path is new; onComplete runs once the path is usable
    /// or has failed (at once when it is loaded already).
    static void PreloadAsync(const std::string& assetPath, Callback onComplete);
    /// Loads the source at once when the path is new, then calls onComplete. While an
    /// asynchronous load of the path runs, onComplete waits for it instead.
    static void PreloadSync(const std::string& assetPath, Callback onComplete);
    /// A copy of the path's source (idle copies first, oldest first), or nullptr when the path is
    /// not loaded.
    static MaterialPtr Get(const std::string& assetPath);
    /// Gives a copy back; it is reset from its source and queued. A material the pool does not
    /// know is destroyed; one already given back only warns.
    static void Return(const MaterialPtr& material);
    /// Destroys every copy of the path (idle, then in use), releases its handle, forgets it.
    static void Clear(const std::string& assetPath);
    static void ClearAll();
    /// Destroys up to `count` copies of the path: idle ones first, then ones in use. The path
    /// itself is cleared only once the pool holds no copy of any path.
    static void ClearCount(const std::string& assetPath, int count);
    /// ClearCount for every entry, in order.
    static void ClearPoolsCount(const std::vector<std::pair<std::string, int>>& pathToCount);

    // --- state, for the owners' bookkeeping and tests
    // ---------------------------------------------
    /// The path's item, or nullptr.
    static const PoolItem* Find(const std::string& assetPath);
    /// Copies the pool made and has not destroyed, of every path.
    static size_t copyCount() { return _materialToPool.size(); }

private:
    using ItemPtr = std::shared_ptr<PoolItem>;

    static void StartAsyncLoad(const std::string& assetPath, const ItemPtr& item);
    static void OnAsyncLoaded(const std::string& assetPath, const ItemPtr& item);
    /// Takes the handle's material in; logs and returns false when it has none.
    static bool TakeSource(const std::string& assetPath, PoolItem& item);
    static void Forget(const std::string& assetPath, const ItemPtr& item);
    static void RunCallbacks(std::vector<Callback> callbacks);
    static void ResetFromSource(render::Material& copy, const render::Material& source);
    static void DestroyCopy(const MaterialPtr& copy);

    static std::unordered_map<std::string, ItemPtr> _pool;
    // Keyed by the copy's instance id: the copy itself stays referenced by its item's queue or set.
    static std::unordered_map<int32_t, ItemPtr> _materialToPool;
};

}  // namespace stalwyn
