#pragma once
// What the scripts and the UI use to take and give back pooled template instances and to preload
// or trim the scene-node pools; it only gives SceneNodePoolManager the names the scripts know.
// Native code also gets typed access to shared pools of collections and plain objects here, so
// short-lived helpers (lists, property blocks) are reused instead of reallocated every frame.
// Main thread only for the scene-node part; the shared pools lock per pool.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/pools/PooledObject.h"
#include "assets/pools/SceneNodePoolManager.h"
#include "core/containers/ObjectPool.h"

namespace stalwyn {

class ObjectPoolManager {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using PreLoadCallback = AsyncSceneNodePool::PreLoadCallback;

    static constexpr const char* kTag = "ObjectPoolManager";

    // --- scene-node pools ------------------------------------------------------------------------
    static NodePtr GetSceneNode(const std::string& bundle, const std::string& name,
                                SceneNodeType type);
    static NodePtr GetSceneNode(const std::string& assetPath, SceneNodeType type);
    static void ReleaseSceneNode(const NodePtr& node);
    /// Obsolete: only warns, with the script stack, so the caller can be found and moved to
    /// AddToPoolAsync.
    static void AddToPool(const std::string& assetPath, SceneNodeType type);
    static void AddToPool(const std::string& bundle, const std::string& name, SceneNodeType type);
    static void AddToPoolAsync(const std::string& assetPath, int count, SceneNodeType type,
                               PreLoadCallback callback);
    static void AddToPoolAsync(const std::string& bundle, const std::string& name, int count,
                               SceneNodeType type, PreLoadCallback callback);
    static void AddToPoolSync(const std::string& assetPath, int count, SceneNodeType type,
                              PreLoadCallback callback);
    static void AddToPoolSync(const std::string& bundle, const std::string& name, int count,
                              SceneNodeType type, PreLoadCallback callback);
    static void AddAndCreateToPoolCountAsync(const std::string& assetPath, int needCount,
                                             SceneNodeType type, PreLoadCallback callback);
    static void RemoveToPoolAsync(const std::string& assetPath, int count);
    static void ClearAllSceneNodePool();
    static void ClearOneSceneNodePool(const std::string& assetPath);
    static void ClearOneSceneNodePool(const std::string& bundle, const std::string& name);
    /// Pairs with a missing bundle or name are skipped. Throws std::invalid_argument when there
    /// are fewer bundles than names.
    static void ClearListSceneNodePool(const std::vector<std::optional<std::string>>& bundles,
                                       const std::vector<std::optional<std::string>>& names);
    static void ClearListSceneNodePool(const std::vector<std::string>& paths);
    /// Missing paths are skipped. Throws std::invalid_argument when there are fewer counts than
    /// paths.
    static void ClearSceneNodePoolsCount(const std::vector<std::optional<std::string>>& paths,
                                         const std::vector<int>& counts);

    // --- shared collection and object pools -----------------------------------------------------
    /// An empty collection of type C.
    template <class C>
    static std::shared_ptr<C> GetCollection() {
        return SharedPool<C>().Get();
    }
    template <class C>
    static PooledObject<C> GetCollection(std::shared_ptr<C>& out) {
        out = GetCollection<C>();
        return PooledObject<C>(out, [](const std::shared_ptr<C>& c) { ReleaseCollection<C>(c); });
    }
    /// Emptied on its way back.
    template <class C>
    static void ReleaseCollection(const std::shared_ptr<C>& collection) {
        if (collection) collection->clear();
        SharedPool<C>().Release(collection);
    }

    template <class T>
    static std::shared_ptr<std::vector<T>> GetList() {
        return GetCollection<std::vector<T>>();
    }
    template <class T>
    static PooledObject<std::vector<T>> GetList(std::shared_ptr<std::vector<T>>& out) {
        return GetCollection<std::vector<T>>(out);
    }
    template <class T>
    static void ReleaseList(const std::shared_ptr<std::vector<T>>& list) {
        ReleaseCollection<std::vector<T>>(list);
    }

    template <class T>
    static std::shared_ptr<std::unordered_set<T>> GetHashSet() {
        return GetCollection<std::unordered_set<T>>();
    }
    template <class T>
    static PooledObject<std::unordered_set<T>> GetHashSet(
        std::shared_ptr<std::unordered_set<T>>& out) {
        return GetCollection<std::unordered_set<T>>(out);
    }
    template <class T>
    static void ReleaseHashSet(const std::shared_ptr<std::unordered_set<T>>& set) {
        ReleaseCollection<std::unordered_set<T>>(set);
    }

    template <class K, class V>
    static std::shared_ptr<std::unordered_map<K, V>> GetDictionary() {
        return GetCollection<std::unordered_map<K, V>>();
    }
    template <class K, class V>
    static PooledObject<std::unordered_map<K, V>> GetDictionary(
        std::shared_ptr<std::unordered_map<K, V>>& out) {
        return GetCollection<std::unordered_map<K, V>>(out);
    }
    template <class K, class V>
    static void ReleaseDictionary(const std::shared_ptr<std::unordered_map<K, V>>& dictionary) {
        ReleaseCollection<std::unordered_map<K, V>>(dictionary);
    }

    /// An object of type T (default-constructed when none is idle); given back unchanged.
    template <class T>
    static std::shared_ptr<T> GetGeneric() {
        return SharedPool<T>().Get();
    }
    template <class T>
    static PooledObject<T> GetGeneric(std::shared_ptr<T>& out) {
        out = GetGeneric<T>();
        return PooledObject<T>(out, [](const std::shared_ptr<T>& o) { ReleaseGeneric<T>(o); });
    }
    template <class T>
    static void ReleaseGeneric(const std::shared_ptr<T>& object) {
        SharedPool<T>().Release(object);
    }

    /// The same from a pool of its own per type, kept apart from the checked one.
    template <class T>
    static std::shared_ptr<T> GetUnsafeGeneric() {
        return UnsafePool<T>().Get();
    }
    template <class T>
    static PooledObject<T> GetUnsafeGeneric(std::shared_ptr<T>& out) {
        out = GetUnsafeGeneric<T>();
        return PooledObject<T>(out,
                               [](const std::shared_ptr<T>& o) { ReleaseUnsafeGeneric<T>(o); });
    }
    template <class T>
    static void ReleaseUnsafeGeneric(const std::shared_ptr<T>& object) {
        UnsafePool<T>().Release(object);
    }

private:
    template <class T>
    static ObjectPool<T>& SharedPool() {
        static ObjectPool<T> pool;
        return pool;
    }
    template <class T>
    static ObjectPool<T>& UnsafePool() {
        static ObjectPool<T> pool;
        return pool;
    }
};

}  // namespace stalwyn
