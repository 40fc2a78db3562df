/*
 * Adds character preparation to the base pool. Each new instance goes through Prepare once, either
 * from the wrapped preload callback or from CreatePooledItem, and from then on only the cheaper
 * take and return steps run on it. Those two steps switch the rigging in opposite directions, so a
 * change to one usually needs its match in the other.
 */
#include "assets/pools/AsyncHeroPool.h"

#include <utility>

#include "platform/anim/Animator.h"
#include "platform/constraints/Rig.h"
#include "assets/pools/ObjectRenderCacheInfo.h"

namespace stalwyn {

AsyncHeroPool::AsyncHeroPool(std::string bundle, std::string name, PoolType poolType,
                             bool collectionCheck, int maxSize)
    : AsyncSceneNodePool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                         SceneNodeType::Hero) {}

AsyncHeroPool::AsyncHeroPool(std::string assetPath, PoolType poolType, bool collectionCheck,
                             int maxSize)
    : AsyncSceneNodePool(std::move(assetPath), poolType, collectionCheck, maxSize,
                         SceneNodeType::Hero) {}

void AsyncHeroPool::Prepare(engine::Node& node) {
    ResetLocalPose(node);
    auto cache = node.AddComponent<ObjectRenderCacheInfo>();
    cache->Init();
    cache->Init_DynamicBone();
}

AsyncSceneNodePool::PreLoadCallback AsyncHeroPool::Preparing(PreLoadCallback callback) {
    // The base preloads run this callback before they give the copies back, so each character is
    // prepared before it is stored and before the caller's own callback sees it. The list pointer
    // and its entries may both be null.
    return [callback = std::move(callback)](const Instances* instances) {
        if (instances)
            for (const auto& copy : *instances)
                if (Usable(copy)) Prepare(*copy);
        if (callback) callback(instances);
    };
}

void AsyncHeroPool::PreLoadAsync(int count, PreLoadCallback callback) {
    AsyncSceneNodePool::PreLoadAsync(count, Preparing(std::move(callback)));
}

void AsyncHeroPool::PreLoadSync(int count, PreLoadCallback callback) {
    AsyncSceneNodePool::PreLoadSync(count, Preparing(std::move(callback)));
}

void AsyncHeroPool::OnTakeFromPool(const NodePtr& node) {
    AsyncSceneNodePool::OnTakeFromPool(node);
    if (!Usable(node)) return;
    if (auto rig = node->GetComponent<constraints::RigBuilder>()) rig->setEnabled(true);
}

void AsyncHeroPool::OnReturnedToPool(const NodePtr& node) {
    // The base step moves the node under the type root first, so the local scale of 1 set below is
    // relative to that root.
    AsyncSceneNodePool::OnReturnedToPool(node);
    if (!Usable(node)) return;
    node->setPosition(Vector3(0.0f));
    node->setLocalScale(Vector3(1.0f));
    node->setRotation(math::Identity());
    ObjectRenderCacheInfo::SetSceneNodeLayer(node, 0, "LuaStaticFunctions");
    if (auto rig = node->GetComponent<constraints::RigBuilder>()) rig->setEnabled(false);
    if (auto cache = node->GetComponent<ObjectRenderCacheInfo>()) cache->DisableHandle_DynamicBone();
    // Whoever took the character may have stopped its animator or taken its motion over.
    if (auto animator = node->GetComponent<engine::Animator>()) {
        animator->setEnabled(true);
        animator->applyRootMotion = true;
    }
}

AsyncSceneNodePool::NodePtr AsyncHeroPool::CreatePooledItem() {
    // The new character is prepared here but not activated; Get does that through OnTakeFromPool.
    NodePtr node = AsyncSceneNodePool::CreatePooledItem();
    if (node) Prepare(*node);
    return node;
}

}  // namespace stalwyn
