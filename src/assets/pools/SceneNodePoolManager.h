#pragma once
// Owner of every scene-node pool, keyed by asset path or by bundle and asset name, and of the
// pools' root node "ObjectPool" with one child per SceneNodeType under which idle instances wait.
// A pool is made on first use; taking by bundle and name from a pool nobody preloaded warns,
// since that take loads synchronously in the middle of play. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pools/AsyncSceneNodePool.h"
#include "assets/pools/SceneNodeType.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class SceneNodePoolManager {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using PoolPtr = std::shared_ptr<AsyncSceneNodePool>;
    using PreLoadCallback = AsyncSceneNodePool::PreLoadCallback;

    struct PoolDebugSnapshot {
        std::string displayName;
        int32_t countInactive = 0;
    };

    static constexpr const char* kRootName = "ObjectPool";
    /// Idle count above which a preload warns.
    static constexpr int kPreloadWarnThreshold = 20;

    /// The root node, made at the world origin on first use (and again if someone destroyed it).
    static NodePtr GetRoot();
    /// The child of the root named after the type.
    static NodePtr GetRoot(SceneNodeType type);

    static NodePtr Get(const std::string& bundle, const std::string& name, SceneNodeType type);
    static NodePtr Get(const std::string& assetPath, SceneNodeType type);
    static PoolPtr GetPoolAndCreate(const std::string& bundle, const std::string& name,
                                    SceneNodeType type);
    static PoolPtr GetPoolAndCreate(const std::string& assetPath, SceneNodeType type);
    static PoolPtr GetPool(const std::string& assetPath);
    static PoolPtr GetPool(const std::string& bundle, const std::string& name);

    /// Gives an instance back to the pool its TemplateLoader names; destroys it when it has no
    /// loader or its pool is gone.
    static void Release(const NodePtr& node);

    static void AddToPoolAsync(const std::string& assetPath, int count, SceneNodeType type,
                               PreLoadCallback callback);
    static void AddToPoolAsync(const std::string& bundle, const std::string& name, int count,
                               SceneNodeType type, PreLoadCallback callback);
    static void AddToPoolSync(const std::string& assetPath, int count, SceneNodeType type,
                              PreLoadCallback callback);
    static void AddToPoolSync(const std::string& bundle, const std::string& name, int count,
                              SceneNodeType type, PreLoadCallback callback);
    /// Tops the path pool up to `needCount` idle instances; calls back with no instances (a null
    /// array) when it already has that many.
    static void AddAndCreateToPoolCountAsync(const std::string& assetPath, int needCount,
                                             SceneNodeType type, PreLoadCallback callback);
    /// Destroys up to `count` idle instances of the path pool; a pool left empty is removed.
    static void RemoveToPoolAsync(const std::string& assetPath, int count);
    static int GetPoolCountInactive(const std::string& assetPath);

    static void ClearOne(const std::string& bundle, const std::string& name);
    static void ClearOne(const std::string& assetPath);
    /// Destroys every idle instance and forgets every pool; the root nodes stay.
    static void ClearAll();
    /// The client's shutdown: every pool cleared and forgotten, and the pools' root node (with
    /// its type roots) destroyed and let go, so no node of the pools outlives the client.
    static void Shutdown();
    static void GetPoolDebugSnapshots(std::vector<PoolDebugSnapshot>& list);

    /// The size limit of a new pool of `type`, by the kind of key it is made with.
    static int SizeLimit(SceneNodeType type, bool keyedByPath);

    /// How every pool is made: a stack, checked against giving the same instance back twice.
    static constexpr PoolType kPoolType = PoolType::Stack;
    static constexpr bool kCollectionCheck = true;

    /// Makes the pools of a type whose instances belong to a layer above (the sequence pool):
    /// by bundle and name, or by path, with the size limit.
    struct PoolMaker {
        std::function<PoolPtr(const std::string& bundle, const std::string& name, int limit)>
            byName;
        std::function<PoolPtr(const std::string& assetPath, int limit)> byPath;
    };
    /// Pools of `type` made from now on come from `maker`; an empty maker takes it out again
    /// (the plain pool then serves the type). Installed by the owning layer at start-up.
    static void SetPoolMaker(SceneNodeType type, PoolMaker maker);

private:
    static PoolPtr CreatePool(const std::string& bundle, const std::string& name,
                              SceneNodeType type);
    static PoolPtr CreatePool(const std::string& assetPath, SceneNodeType type);

    static std::map<std::string, PoolPtr> pathPools_;
    static std::map<std::string, std::map<std::string, PoolPtr>> bundlePools_;
    static std::shared_ptr<engine::Node> root_;
    static std::map<SceneNodeType, std::shared_ptr<engine::Node>> typeRoots_;
    static std::map<SceneNodeType, PoolMaker> makers_;
};

}  // namespace stalwyn
