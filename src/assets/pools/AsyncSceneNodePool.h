#pragma once
// The pool of instances of one template, named by its asset path or by a bundle and asset name.
// Idle instances wait inactive under the type root of the pool; taking one activates it, giving
// it back resets it and keeps it when fewer than the size limit are idle (else it is destroyed).
// Kinds of instance (effects, characters, sequences, sounds) replace the build, preload and reset
// steps. Every instance carries a TemplateLoader that owns its load, so destroying an instance,
// wherever that happens, is what gives its template back. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/pools/PoolType.h"
#include "assets/pools/SceneNodeType.h"
#include "platform/engine/Node.h"

namespace stalwyn {

class AsyncSceneNodePool : public std::enable_shared_from_this<AsyncSceneNodePool> {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    using Instances = std::vector<NodePtr>;
    /// Gets the preloaded instances (entries may be null where a copy could not be made); a null
    /// pointer means the call made no instances at all.
    using PreLoadCallback = std::function<void(const Instances* instances)>;

    static constexpr const char* kTag = "AsyncSceneNodePool";
    static constexpr size_t kInitialCapacity = 10;

    AsyncSceneNodePool(std::string bundle, std::string name, PoolType poolType,
                       bool collectionCheck, int maxSize, SceneNodeType sceneNodeType);
    AsyncSceneNodePool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize,
                       SceneNodeType sceneNodeType);
    virtual ~AsyncSceneNodePool() = default;
    AsyncSceneNodePool(const AsyncSceneNodePool&) = delete;
    AsyncSceneNodePool& operator=(const AsyncSceneNodePool&) = delete;

    /// The idle instance given back last, else a new one; null when none could be made.
    NodePtr Get();
    /// Resets the instance and keeps it idle, or destroys it when the pool is full.
    void Release(const NodePtr& node);
    /// Destroys every idle instance, oldest first.
    void Clear();
    /// Idle instances that still exist.
    int CountInactive() const;
    void WarnIfPoolTooBig(int threshold) const;
    NodePtr GetRootTransform() const;
    /// `count` instances made one after another under the type root; null where the template
    /// was not found.
    Instances LoadTemplatesSync(int count);

    virtual void PreLoadAsync(int count, PreLoadCallback callback);
    virtual void PreLoadSync(int count, PreLoadCallback callback);
    virtual void ReleasePreLoadCount(int count);
    virtual void OnDestroyPoolObject(const NodePtr& node);
    virtual void OnReturnedToPool(const NodePtr& node);
    virtual void OnTakeFromPool(const NodePtr& node);
    virtual NodePtr CreatePooledItem();

    const std::optional<std::string>& bundle() const { return _bundle; }
    const std::optional<std::string>& name() const { return _name; }
    const std::optional<std::string>& assetPath() const { return _assetPath; }
    SceneNodeType sceneNodeType() const { return _sceneNodeType; }
    PoolType poolType() const { return poolType_; }
    int maxSize() const { return maxSize_; }
    /// The asset path, or bundle + "/" + name.
    std::string DisplayName() const;

protected:
    /// Instances the pool can still hand out: alive and not about to be destroyed.
    static bool Usable(const NodePtr& node);
    /// Local scale 1, local position and rotation angles 0.
    static void ResetLocalPose(engine::Node& node);

    /// Starts the asynchronous instancing of `count` copies by the pool's key. `onCopies` runs
    /// only while the pool still exists; copies that arrive after it is gone are destroyed, which
    /// gives their load back.
    void StartAsyncCopies(int count, std::function<void(const Instances& copies)> onCopies);
    /// Moves every usable copy under the type root and gives it back.
    void GiveBack(const Instances& copies);

    std::optional<std::string> _bundle;
    std::optional<std::string> _name;
    std::optional<std::string> _assetPath;
    SceneNodeType _sceneNodeType;
    std::vector<NodePtr> m_Pool;

private:
    void PruneDestroyed();

    PoolType poolType_;
    bool collectionCheck_;
    int maxSize_;
};

}  // namespace stalwyn
