#pragma once
// Pool of effect instances. Each pooled instance is a wrapper node with the effect as its only
// child, so the taker can move and scale the wrapper while the effect keeps its authored local
// pose; the render cache on the wrapper is built once, when the wrapper is made.
#include <string>

#include "assets/pools/AsyncSceneNodePool.h"

namespace stalwyn {

class AsyncEffectPool : public AsyncSceneNodePool {
public:
    AsyncEffectPool(std::string bundle, std::string name, PoolType poolType, bool collectionCheck,
                    int maxSize);
    AsyncEffectPool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize);

    void PreLoadAsync(int count, PreLoadCallback callback) override;
    void PreLoadSync(int count, PreLoadCallback callback) override;
    void OnTakeFromPool(const NodePtr& node) override;
    NodePtr CreatePooledItem() override;

protected:
    AsyncEffectPool(std::string bundle, std::string name, PoolType poolType, bool collectionCheck,
                    int maxSize, SceneNodeType sceneNodeType);
    AsyncEffectPool(std::string assetPath, PoolType poolType, bool collectionCheck, int maxSize,
                    SceneNodeType sceneNodeType);

    /// Whether an asynchronous preload drops missing copies before anything else (the plain
    /// effect pool) or skips them one by one and passes them on (the buff-effect pool).
    virtual bool DropsMissingCopies() const { return true; }

    /// Puts a preloaded copy in a new wrapper and gives the wrapper back.
    void WrapAndGiveBack(const NodePtr& copy);
    /// A new wrapper under the type root holding `effect`, render cache built.
    NodePtr Wrap(const NodePtr& effect);
};

}  // namespace stalwyn
