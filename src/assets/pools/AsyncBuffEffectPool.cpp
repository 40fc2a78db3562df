#include "assets/pools/AsyncBuffEffectPool.h"

#include <utility>

#include "core/log/Log.h"
#include "assets/package/ScriptTraceback.h"

namespace stalwyn {

AsyncBuffEffectPool::AsyncBuffEffectPool(std::string bundle, std::string name, PoolType poolType,
                                         bool collectionCheck, int maxSize)
    : AsyncEffectPool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                      SceneNodeType::Generic) {}

AsyncBuffEffectPool::AsyncBuffEffectPool(std::string assetPath, PoolType poolType,
                                         bool collectionCheck, int maxSize)
    : AsyncEffectPool(std::move(assetPath), poolType, collectionCheck, maxSize,
                      SceneNodeType::Generic) {}

void AsyncBuffEffectPool::OnReturnedToPool(const NodePtr& node) {
    AsyncEffectPool::OnReturnedToPool(node);
    if (!Usable(_objectToInstantiate) && Usable(node)) _objectToInstantiate = node;
}

AsyncSceneNodePool::NodePtr AsyncBuffEffectPool::CreatePooledItem() {
    if (!Usable(_objectToInstantiate)) return nullptr;
    Log::LogWarning(
        kTag, "预加载buff特效数量不够足" + _assetPath.value_or("") + ScriptTraceback());
    // A fresh instance of the template rather than a copy of the remembered node: a copy would
    // share the remembered instance's load, and whichever went first would give it back under
    // the other.
    return AsyncEffectPool::CreatePooledItem();
}

}  // namespace stalwyn
