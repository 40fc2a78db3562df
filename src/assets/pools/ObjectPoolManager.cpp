/*
 * Gives callers one entry point for pooling scene nodes and hands the work to
 * SceneNodePoolManager, keeping no state in the code here. Most methods come in two forms, one
 * taking an asset path and one taking a bundle and a name, and pass their arguments on unchanged.
 * The two AddToPool overloads differ: they pool nothing and only log a warning. The list forms
 * pair their vectors by index and check the lengths before the first pool is touched.
 */
#include "assets/pools/ObjectPoolManager.h"

#include <stdexcept>
#include <utility>

#include "core/log/Log.h"
#include "assets/package/ScriptTraceback.h"

namespace stalwyn {

ObjectPoolManager::NodePtr ObjectPoolManager::GetSceneNode(const std::string& bundle,
                                                           const std::string& name,
                                                           SceneNodeType type) {
    return SceneNodePoolManager::Get(bundle, name, type);
}

ObjectPoolManager::NodePtr ObjectPoolManager::GetSceneNode(const std::string& assetPath,
                                                           SceneNodeType type) {
    return SceneNodePoolManager::Get(assetPath, type);
}

void ObjectPoolManager::ReleaseSceneNode(const NodePtr& node) {
    SceneNodePoolManager::Release(node);
}

// Kept callable, but it adds nothing to a pool: the type is ignored, and the warning carries the
// script traceback so that the calling script can be found and moved to AddToPoolAsync.
void ObjectPoolManager::AddToPool(const std::string& assetPath, SceneNodeType) {
    Log::LogWarning(kTag, "AddToPool过时, 请使用AddToPoolAsync." + assetPath + "\n" +
                              ScriptTraceback());
}

void ObjectPoolManager::AddToPool(const std::string& bundle, const std::string& name,
                                  SceneNodeType) {
    Log::LogWarning(kTag, "AddToPool过时, 请使用AddToPoolAsync." + bundle + "/" + name + "\n" +
                              ScriptTraceback());
}

// The callback is moved on, not called here, so when and whether it runs is decided by
// SceneNodePoolManager.
void ObjectPoolManager::AddToPoolAsync(const std::string& assetPath, int count, SceneNodeType type,
                                       PreLoadCallback callback) {
    SceneNodePoolManager::AddToPoolAsync(assetPath, count, type, std::move(callback));
}

void ObjectPoolManager::AddToPoolAsync(const std::string& bundle, const std::string& name,
                                       int count, SceneNodeType type, PreLoadCallback callback) {
    SceneNodePoolManager::AddToPoolAsync(bundle, name, count, type, std::move(callback));
}

void ObjectPoolManager::AddToPoolSync(const std::string& assetPath, int count, SceneNodeType type,
                                      PreLoadCallback callback) {
    SceneNodePoolManager::AddToPoolSync(assetPath, count, type, std::move(callback));
}

void ObjectPoolManager::AddToPoolSync(const std::string& bundle, const std::string& name, int count,
                                      SceneNodeType type, PreLoadCallback callback) {
    SceneNodePoolManager::AddToPoolSync(bundle, name, count, type, std::move(callback));
}

void ObjectPoolManager::AddAndCreateToPoolCountAsync(const std::string& assetPath, int needCount,
                                                     SceneNodeType type, PreLoadCallback callback) {
    SceneNodePoolManager::AddAndCreateToPoolCountAsync(assetPath, needCount, type,
                                                       std::move(callback));
}

void ObjectPoolManager::RemoveToPoolAsync(const std::string& assetPath, int count) {
    SceneNodePoolManager::RemoveToPoolAsync(assetPath, count);
}

void ObjectPoolManager::ClearAllSceneNodePool() {
    SceneNodePoolManager::ClearAll();
}

void ObjectPoolManager::ClearOneSceneNodePool(const std::string& assetPath) {
    SceneNodePoolManager::ClearOne(assetPath);
}

void ObjectPoolManager::ClearOneSceneNodePool(const std::string& bundle, const std::string& name) {
    SceneNodePoolManager::ClearOne(bundle, name);
}

// Clears the pool of each bundle and name that share an index. Bundles beyond the last name are
// ignored: with 3 bundles and 2 names, indexes 0 and 1 are handled. More names than bundles
// throws.
void ObjectPoolManager::ClearListSceneNodePool(
    const std::vector<std::optional<std::string>>& bundles,
    const std::vector<std::optional<std::string>>& names) {
    // Checked before anything is cleared, so a bad call changes nothing.
    if (bundles.size() < names.size())
        throw std::invalid_argument("ClearListSceneNodePool: fewer bundles than names");
    // A pair with either half missing is skipped, yet it keeps its index, so the pairs after it
    // still match.
    for (size_t i = 0; i < names.size(); ++i)
        if (bundles[i] && names[i]) SceneNodePoolManager::ClearOne(*bundles[i], *names[i]);
}

void ObjectPoolManager::ClearListSceneNodePool(const std::vector<std::string>& paths) {
    for (const auto& path : paths) SceneNodePoolManager::ClearOne(path);
}

// Removes counts[i] nodes from the pool of paths[i]. For paths {a, missing, b} and counts {2, 5,
// 1}, a loses up to 2 and b up to 1, while the 5 goes unused.
void ObjectPoolManager::ClearSceneNodePoolsCount(
    const std::vector<std::optional<std::string>>& paths, const std::vector<int>& counts) {
    // Checked before the loop, since counts[i] is read without a bounds check and a throw halfway
    // would leave some pools already reduced. Surplus counts are allowed and ignored.
    if (counts.size() < paths.size())
        throw std::invalid_argument("ClearSceneNodePoolsCount: fewer counts than paths");
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i]) SceneNodePoolManager::RemoveToPoolAsync(*paths[i], counts[i]);
}

}  // namespace stalwyn
