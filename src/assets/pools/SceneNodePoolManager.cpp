/*
 * Finds, makes and empties the scene-node pools. Takes and preloads look a key up in one of two
 * tables, by path or by bundle and name, and create the pool on a miss; a returned instance finds
 * its way back through the key stored in its TemplateLoader. The tables, root nodes and makers are
 * static state shared by every call, with no locking. Removing a pool does not touch the instances
 * still in use: they are destroyed when released, unless a pool with their key exists again by
 * then.
 */
#include "assets/pools/SceneNodePoolManager.h"

#include <utility>

#include "assets/pools/AsyncBuffEffectPool.h"
#include "assets/pools/AsyncEffectPool.h"
#include "assets/pools/AsyncHeroPool.h"
#include "assets/pools/AsyncSoundPool.h"
#include "assets/pools/ObjectPoolViewer.h"
#include "assets/templates/TemplateLoader.h"
#include "platform/device/Console.h"

namespace stalwyn {
namespace {

constexpr PoolType kPoolType = SceneNodePoolManager::kPoolType;
constexpr bool kCollectionCheck = SceneNodePoolManager::kCollectionCheck;

// A node already marked for destruction can still count as alive for a while, so it is treated as
// gone; otherwise new children could be hung under a root about to vanish.
bool Usable(const std::shared_ptr<engine::Node>& node) {
    return engine::IsAlive(node) && !node->IsDestroyPending();
}

// The key is either bundle and name or a single path, and is passed on as the leading constructor
// arguments, so one switch serves both kinds. Only the plain pool is told its type, because it
// serves every type without a case here, Timeline among them when no maker is installed.
template <class... Key>
std::shared_ptr<AsyncSceneNodePool> MakePool(SceneNodeType type, int limit, const Key&... key) {
    switch (type) {
        case SceneNodeType::Effect:
            return std::make_shared<AsyncEffectPool>(key..., kPoolType, kCollectionCheck, limit);
        case SceneNodeType::Hero:
            return std::make_shared<AsyncHeroPool>(key..., kPoolType, kCollectionCheck, limit);
        case SceneNodeType::Sound:
            return std::make_shared<AsyncSoundPool>(key..., kPoolType, kCollectionCheck, limit);
        case SceneNodeType::BuffEffect:
            return std::make_shared<AsyncBuffEffectPool>(key..., kPoolType, kCollectionCheck,
                                                         limit);
        default:
            return std::make_shared<AsyncSceneNodePool>(key..., kPoolType, kCollectionCheck, limit,
                                                        type);
    }
}

}  // namespace

std::map<std::string, SceneNodePoolManager::PoolPtr> SceneNodePoolManager::pathPools_;
// Separate from the path table: an asset requested once by path and once by bundle and name gets
// two pools, each with its own idle instances and limit.
std::map<std::string, std::map<std::string, SceneNodePoolManager::PoolPtr>>
    SceneNodePoolManager::bundlePools_;
std::shared_ptr<engine::Node> SceneNodePoolManager::root_;
std::map<SceneNodeType, SceneNodePoolManager::PoolMaker> SceneNodePoolManager::makers_;

// Both functions must be set, since CreatePool calls either one without checking it. A maker with
// only one of them counts as empty and removes the installed one. Pools already in the tables are
// not affected.
void SceneNodePoolManager::SetPoolMaker(SceneNodeType type, PoolMaker maker) {
    if (maker.byName && maker.byPath)
        makers_[type] = std::move(maker);
    else
        makers_.erase(type);
}
std::map<SceneNodeType, std::shared_ptr<engine::Node>> SceneNodePoolManager::typeRoots_;

// The key matters for two types only: Timeline gets 20 by path and 10 by name, Sound 20 by path
// and 5 by name. A type without a case gets 10 either way.
int SceneNodePoolManager::SizeLimit(SceneNodeType type, bool keyedByPath) {
    switch (type) {
        case SceneNodeType::Effect:
            return 200;
        case SceneNodeType::Hero:
            return 100;
        case SceneNodeType::Timeline:
            return keyedByPath ? 20 : 10;
        case SceneNodeType::Sound:
            return keyedByPath ? 20 : 5;
        case SceneNodeType::BuffEffect:
            return 200;
        default:
            return 10;
    }
}

SceneNodePoolManager::NodePtr SceneNodePoolManager::GetRoot() {
    if (!Usable(root_)) {
        root_ = engine::Node::Create(kRootName);
        root_->setPosition(Vector3(0.0f));
        root_->AddComponent<ObjectPoolViewer>();
        // Type roots lived under the old root and went with it.
        typeRoots_.clear();
    }
    return root_;
}

SceneNodePoolManager::NodePtr SceneNodePoolManager::GetRoot(SceneNodeType type) {
    // Must come before the lookup in typeRoots_: GetRoot may rebuild the root and clear that map,
    // which would leave a reference taken earlier dangling.
    const NodePtr root = GetRoot();
    // The first request for a type inserts an empty entry, and the reference lets the new node be
    // stored straight into the map.
    NodePtr& typeRoot = typeRoots_[type];
    if (!Usable(typeRoot)) {
        typeRoot = engine::Node::Create(SceneNodeTypeName(type), root);
        typeRoot->setLocalPosition(Vector3(0.0f));
    }
    return typeRoot;
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::CreatePool(const std::string& bundle,
                                                               const std::string& name,
                                                               SceneNodeType type) {
    const auto maker = makers_.find(type);
    PoolPtr pool = maker != makers_.end()
                       ? maker->second.byName(bundle, name, SizeLimit(type, false))
                       : MakePool(type, SizeLimit(type, false), bundle, name);
    // Overwrites whatever the key held without clearing it, so callers look the key up first and
    // come here only on a miss.
    bundlePools_[bundle][name] = pool;
    return pool;
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::CreatePool(const std::string& assetPath,
                                                               SceneNodeType type) {
    const auto maker = makers_.find(type);
    PoolPtr pool = maker != makers_.end() ? maker->second.byPath(assetPath, SizeLimit(type, true))
                                          : MakePool(type, SizeLimit(type, true), assetPath);
    pathPools_[assetPath] = pool;
    return pool;
}

SceneNodePoolManager::NodePtr SceneNodePoolManager::Get(const std::string& bundle,
                                                        const std::string& name,
                                                        SceneNodeType type) {
    return GetPoolAndCreate(bundle, name, type)->Get();
}

SceneNodePoolManager::NodePtr SceneNodePoolManager::Get(const std::string& assetPath,
                                                        SceneNodeType type) {
    return GetPoolAndCreate(assetPath, type)->Get();
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::GetPoolAndCreate(const std::string& bundle,
                                                                     const std::string& name,
                                                                     SceneNodeType type) {
    // The type counts only when the pool has to be made. An existing pool is returned whatever
    // type it was created with, so the first request for a key decides.
    if (PoolPtr pool = GetPool(bundle, name)) return pool;
    engine::Console::LogWarning(bundle + "/" + name +
                                " 对象池未预加载, 请使用 AddToPoolAsync 进行预加载， "
                                "或者改成异步加载方式。");
    return CreatePool(bundle, name, type);
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::GetPoolAndCreate(const std::string& assetPath,
                                                                     SceneNodeType type) {
    // Unlike the form by bundle and name, a miss here creates the pool without a warning.
    if (PoolPtr pool = GetPool(assetPath)) return pool;
    return CreatePool(assetPath, type);
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::GetPool(const std::string& assetPath) {
    auto it = pathPools_.find(assetPath);
    return it != pathPools_.end() ? it->second : nullptr;
}

SceneNodePoolManager::PoolPtr SceneNodePoolManager::GetPool(const std::string& bundle,
                                                            const std::string& name) {
    auto inner = bundlePools_.find(bundle);
    if (inner == bundlePools_.end()) return nullptr;
    auto it = inner->second.find(name);
    return it != inner->second.end() ? it->second : nullptr;
}

void SceneNodePoolManager::Release(const NodePtr& node) {
    if (!node) return;
    auto loader = node->GetComponent<TemplateLoader>();
    // The loader may sit on a descendant instead of the top node; inactive ones are searched too,
    // as the instance may have been switched off before it is given back.
    if (!loader) loader = node->GetComponentInChildren<TemplateLoader>(true);
    if (!loader) {
        engine::Object::Destroy(node);
        return;
    }
    // A stored path takes precedence. If its pool is gone, bundle and name are not tried as a
    // second choice.
    PoolPtr pool = !loader->assetPath.empty() ? GetPool(loader->assetPath)
                                              : GetPool(loader->assetPackName, loader->assetName);
    if (pool) {
        pool->Release(node);
        return;
    }
    // Reached, for example, when ClearOne removed the pool while this instance was in use. The
    // node is destroyed and no new pool is made for it.
    engine::Console::LogWarning("Can Not Get Pool: " + loader->assetPackName + "/" +
                                loader->assetName);
    engine::Object::Destroy(node);
}

void SceneNodePoolManager::AddToPoolAsync(const std::string& assetPath, int count,
                                          SceneNodeType type, PreLoadCallback callback) {
    // Creates the pool without going through GetPoolAndCreate, whose variant by bundle and name
    // would warn about a missing preload. This call is that preload.
    PoolPtr pool = GetPool(assetPath);
    if (!pool) pool = CreatePool(assetPath, type);
    pool->PreLoadAsync(count, std::move(callback));
    pool->WarnIfPoolTooBig(kPreloadWarnThreshold);
}

void SceneNodePoolManager::AddToPoolAsync(const std::string& bundle, const std::string& name,
                                          int count, SceneNodeType type, PreLoadCallback callback) {
    PoolPtr pool = GetPool(bundle, name);
    if (!pool) pool = CreatePool(bundle, name, type);
    pool->PreLoadAsync(count, std::move(callback));
    pool->WarnIfPoolTooBig(kPreloadWarnThreshold);
}

void SceneNodePoolManager::AddToPoolSync(const std::string& assetPath, int count,
                                         SceneNodeType type, PreLoadCallback callback) {
    PoolPtr pool = GetPool(assetPath);
    if (!pool) pool = CreatePool(assetPath, type);
    pool->PreLoadSync(count, std::move(callback));
    pool->WarnIfPoolTooBig(kPreloadWarnThreshold);
}

void SceneNodePoolManager::AddToPoolSync(const std::string& bundle, const std::string& name,
                                         int count, SceneNodeType type, PreLoadCallback callback) {
    PoolPtr pool = GetPool(bundle, name);
    if (!pool) pool = CreatePool(bundle, name, type);
    pool->PreLoadSync(count, std::move(callback));
    pool->WarnIfPoolTooBig(kPreloadWarnThreshold);
}

// Only idle instances count towards the target, not those in use. With needCount 8 and 5 idle, 3
// more are requested; with 8 or more idle nothing is loaded and the callback runs before this call
// returns. A missing pool is created and asked for the full needCount.
void SceneNodePoolManager::AddAndCreateToPoolCountAsync(const std::string& assetPath, int needCount,
                                                        SceneNodeType type,
                                                        PreLoadCallback callback) {
    PoolPtr pool = GetPool(assetPath);
    if (!pool) {
        AddToPoolAsync(assetPath, needCount, type, std::move(callback));
        return;
    }
    const int idle = pool->CountInactive();
    if (idle < needCount) {
        pool->PreLoadAsync(needCount - idle, std::move(callback));
        return;
    }
    // Calling an empty std::function throws, hence the test.
    if (callback) callback(nullptr);
}

void SceneNodePoolManager::RemoveToPoolAsync(const std::string& assetPath, int count) {
    PoolPtr pool = GetPool(assetPath);
    if (!pool) return;
    pool->ReleasePreLoadCount(count);
    // Looks at idle instances only, so a pool is also dropped while some of its instances are in
    // use. With 6 idle, a count of 4 leaves 2 and the pool stays, while a count of 6 removes it.
    // The local pointer keeps the pool alive past the erase.
    if (pool->CountInactive() == 0) {
        pool->Clear();
        pathPools_.erase(assetPath);
    }
}

// An unknown path and an empty pool both give 0. Asking does not create a pool.
int SceneNodePoolManager::GetPoolCountInactive(const std::string& assetPath) {
    PoolPtr pool = GetPool(assetPath);
    return pool ? pool->CountInactive() : 0;
}

void SceneNodePoolManager::ClearOne(const std::string& bundle, const std::string& name) {
    auto inner = bundlePools_.find(bundle);
    if (inner == bundlePools_.end()) return;
    auto it = inner->second.find(name);
    if (it == inner->second.end()) return;
    // Out of the table first: destroying instances must not find the pool being cleared.
    PoolPtr pool = std::move(it->second);
    inner->second.erase(it);
    pool->Clear();
}

void SceneNodePoolManager::ClearOne(const std::string& assetPath) {
    auto it = pathPools_.find(assetPath);
    if (it == pathPools_.end()) return;
    // The pointer is moved out before the erase, which would otherwise drop the table's reference
    // and invalidate the iterator needed to reach the pool.
    PoolPtr pool = std::move(it->second);
    pathPools_.erase(it);
    pool->Clear();
}

void SceneNodePoolManager::ClearAll() {
    // Both tables are emptied before the first instance is destroyed, and the loops walk local
    // copies. Code that runs during the destruction can look up or create pools without disturbing
    // the iteration; a pool created then stays in the new tables.
    auto bundles = std::exchange(bundlePools_, {});
    auto paths = std::exchange(pathPools_, {});
    for (auto& [bundle, pools] : bundles)
        for (auto& [name, pool] : pools) pool->Clear();
    for (auto& [path, pool] : paths) pool->Clear();
}

// The order matters: the pools destroy their idle instances while the roots those wait under still
// exist, and only then do the roots go. Installed makers are kept, and a later GetRoot would build
// a new root.
void SceneNodePoolManager::Shutdown() {
    ClearAll();
    typeRoots_.clear();
    if (Usable(root_)) engine::Object::DestroyImmediate(root_);
    root_.reset();
}

// Path pools come first, then bundle pools, each group in key order because the tables are sorted
// maps. The passed list is cleared and refilled, so a caller can reuse one vector between calls.
void SceneNodePoolManager::GetPoolDebugSnapshots(std::vector<PoolDebugSnapshot>& list) {
    list.clear();
    for (const auto& [path, pool] : pathPools_) list.push_back({path, pool->CountInactive()});
    for (const auto& [bundle, pools] : bundlePools_)
        for (const auto& [name, pool] : pools)
            list.push_back({bundle + "/" + name, pool->CountInactive()});
}

}  // namespace stalwyn
