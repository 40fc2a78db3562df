/*
 * Keeps idle instances of one template in a vector used as a stack. Get takes from its back and
 * falls back to CreatePooledItem; Release resets an instance and pushes it, or destroys it at the
 * limit. Preloading makes copies, shows them to the callback and sends them through GiveBack into
 * Release, so preloaded and returned instances obey the same limit. Derived pools change the
 * virtual steps, while Get and Release fix the order in which those run.
 */
#include "assets/pools/AsyncSceneNodePool.h"

#include <algorithm>
#include <utility>

#include "assets/pools/SceneNodePoolManager.h"
#include "assets/templates/TemplateLoader.h"
#include "core/log/Log.h"

namespace stalwyn {

AsyncSceneNodePool::AsyncSceneNodePool(std::string bundle, std::string name, PoolType poolType,
                                       bool collectionCheck, int maxSize,
                                       SceneNodeType sceneNodeType)
    : _bundle(std::move(bundle)),
      _name(std::move(name)),
      _sceneNodeType(sceneNodeType),
      poolType_(poolType),
      collectionCheck_(collectionCheck),
      maxSize_(maxSize) {
    m_Pool.reserve(kInitialCapacity);
}

AsyncSceneNodePool::AsyncSceneNodePool(std::string assetPath, PoolType poolType,
                                       bool collectionCheck, int maxSize,
                                       SceneNodeType sceneNodeType)
    : _assetPath(std::move(assetPath)),
      _sceneNodeType(sceneNodeType),
      poolType_(poolType),
      collectionCheck_(collectionCheck),
      maxSize_(maxSize) {
    m_Pool.reserve(kInitialCapacity);
}

// A shared pointer can outlive the engine object it points to, so a non-null pointer alone does
// not prove that a node can be used.
bool AsyncSceneNodePool::Usable(const NodePtr& node) {
    return engine::IsAlive(node) && !node->IsDestroyPending();
}

void AsyncSceneNodePool::ResetLocalPose(engine::Node& node) {
    node.setLocalScale(Vector3(1.0f));
    node.setLocalPosition(Vector3(0.0f));
    node.setLocalEulerAngles(Vector3(0.0f));
}

void AsyncSceneNodePool::PruneDestroyed() {
    // Idle instances can be destroyed by others (a script, a scene clean-up); handing one out
    // again would give the taker a dead node.
    std::erase_if(m_Pool, [](const NodePtr& node) { return !Usable(node); });
}

AsyncSceneNodePool::NodePtr AsyncSceneNodePool::Get() {
    NodePtr node;
    // Dead entries met on the way are dropped, and the loop ends at the first usable node or when
    // the stack is empty.
    while (!m_Pool.empty() && !node) {
        NodePtr last = std::move(m_Pool.back());
        m_Pool.pop_back();
        if (Usable(last)) node = std::move(last);
    }
    if (!node) node = CreatePooledItem();
    if (!node) return nullptr;
    // Runs for reused and new instances alike, so what a taker relies on belongs in this step and
    // not only in CreatePooledItem.
    OnTakeFromPool(node);
    return node;
}

void AsyncSceneNodePool::Release(const NodePtr& node) {
    if (!node) return;
    if (collectionCheck_ && std::find(m_Pool.begin(), m_Pool.end(), node) != m_Pool.end()) {
        // Storing it twice would hand the same instance to two takers.
        Log::LogError(kTag, "Instance given back twice to pool " + DisplayName());
        return;
    }
    OnReturnedToPool(node);
    // Checked after the reset step, which ends early for a node that is already destroyed; such a
    // node is not stored.
    if (!Usable(node)) return;
    // Dead entries must not use up the limit. With a limit of 3 and 3 idle entries of which 1 is
    // dead, pruning leaves 2 and the node is kept.
    PruneDestroyed();
    // The cast keeps the comparison signed, so a limit of 0 or below keeps nothing.
    if (static_cast<int>(m_Pool.size()) < maxSize_)
        m_Pool.push_back(node);
    else
        OnDestroyPoolObject(node);
}

void AsyncSceneNodePool::Clear() {
    // The pool is emptied before anything is destroyed, so an overridden destroy step that looks
    // at it finds no instance that is on its way out.
    const std::vector<NodePtr> idle = std::exchange(m_Pool, {});
    m_Pool.reserve(kInitialCapacity);
    for (const auto& node : idle)
        if (Usable(node)) OnDestroyPoolObject(node);
}

int AsyncSceneNodePool::CountInactive() const {
    return static_cast<int>(std::count_if(m_Pool.begin(), m_Pool.end(), Usable));
}

void AsyncSceneNodePool::WarnIfPoolTooBig(int threshold) const {
    const int count = CountInactive();
    // The threshold itself is still accepted: with 20, a count of 20 is silent and 21 warns.
    if (count > threshold)
        Log::LogWarningFormat(kTag, "对象池中的对象数量过多: {0} 当前数量: {1}, 阈值: {2}",
                              DisplayName(), count, threshold);
}

AsyncSceneNodePool::NodePtr AsyncSceneNodePool::GetRootTransform() const {
    return SceneNodePoolManager::GetRoot(_sceneNodeType);
}

std::string AsyncSceneNodePool::DisplayName() const {
    if (_assetPath) return *_assetPath;
    return _bundle.value_or("") + "/" + _name.value_or("");
}

AsyncSceneNodePool::Instances AsyncSceneNodePool::LoadTemplatesSync(int count) {
    Instances copies;
    const NodePtr root = GetRootTransform();
    // A count of 0 or less gives an empty list; otherwise the list has exactly count entries, null
    // ones included.
    for (int i = 0; i < count; ++i) {
        if (_assetPath)
            copies.push_back(TemplateLoader::LoadAndInstantiateTemplate(*_assetPath, root, false));
        else
            copies.push_back(TemplateLoader::LoadAndInstantiateTemplate(
                _bundle.value_or(""), _name.value_or(""), root, false));
    }
    return copies;
}

void AsyncSceneNodePool::StartAsyncCopies(int count,
                                          std::function<void(const Instances& copies)> onCopies) {
    // The pool must be owned by a shared_ptr. Without one this weak pointer is empty, and arriving
    // copies would be destroyed instead of stored.
    std::weak_ptr<AsyncSceneNodePool> weakSelf = weak_from_this();
    auto arrive = [weakSelf, onCopies = std::move(onCopies)](const Instances& copies) {
        // Held for the whole hand-over: a callback that clears the pools must not free the pool
        // under the steps that follow it.
        auto self = weakSelf.lock();
        if (!self) {
            for (const auto& copy : copies)
                if (Usable(copy)) engine::Object::Destroy(copy);
            return;
        }
        onCopies(copies);
    };
    if (_assetPath)
        TemplateLoader::LoadAndInstantiateTemplateAsync(
            *_assetPath, count, [arrive](Instances copies) { arrive(copies); });
    else
        TemplateLoader::LoadAndInstantiateTemplateAsync(
            _bundle.value_or(""), _name.value_or(""), count,
            [arrive](Instances copies) { arrive(copies); });
}

void AsyncSceneNodePool::GiveBack(const Instances& copies) {
    const NodePtr root = GetRootTransform();
    for (const auto& copy : copies) {
        // The preload callback has already seen these copies and may have destroyed some; those
        // and the null entries are skipped.
        if (!Usable(copy)) continue;
        copy->SetParent(root, true);
        Release(copy);
    }
}

void AsyncSceneNodePool::PreLoadAsync(int count, PreLoadCallback callback) {
    StartAsyncCopies(count, [this, callback = std::move(callback)](const Instances& copies) {
        // The callback runs before the copies are reset and stored, which lets derived pools
        // prepare them here.
        if (callback) callback(&copies);
        GiveBack(copies);
    });
}

void AsyncSceneNodePool::PreLoadSync(int count, PreLoadCallback callback) {
    const Instances copies = LoadTemplatesSync(count);
    if (callback) callback(&copies);
    GiveBack(copies);
}

void AsyncSceneNodePool::ReleasePreLoadCount(int count) {
    for (int i = 0; i < count; ++i) {
        // Pruning comes before the empty check so that Get finds a live idle node and does not
        // build a new one just to destroy it. With 3 idle and a count of 5, three are destroyed
        // and the fourth round returns.
        PruneDestroyed();
        if (m_Pool.empty()) return;
        if (NodePtr node = Get()) OnDestroyPoolObject(node);
    }
}

void AsyncSceneNodePool::OnDestroyPoolObject(const NodePtr& node) {
    if (Usable(node)) engine::Object::Destroy(node);
}

void AsyncSceneNodePool::OnReturnedToPool(const NodePtr& node) {
    if (!Usable(node)) return;
    node->SetActive(false);
    // Without a root the node stays under its current parent, but it is already inactive.
    if (const NodePtr root = GetRootTransform()) node->SetParent(root, true);
}

void AsyncSceneNodePool::OnTakeFromPool(const NodePtr& node) {
    if (Usable(node)) node->SetActive(true);
}

AsyncSceneNodePool::NodePtr AsyncSceneNodePool::CreatePooledItem() {
    Instances copies = LoadTemplatesSync(1);
    // One copy was asked for, so the list has one entry and front() is valid; the entry is null
    // when the template was not found.
    return copies.front();
}

}  // namespace stalwyn
