/*
 * Recycles effect nodes through a scene-owned singleton component. GetEffect hands out the most
 * recently returned live node for a pair of names and falls back to LoadEffect, which wraps a
 * fresh instance. ReturnEffect files a node under the names its loader child records, so the
 * caller passes none. Instance, Awake and OnDestroy share one weak registration, which has to be
 * set before the component is added to its node.
 */
#include "lua/libs/battle/BattleAssetPool.h"

#include <stdexcept>

#include "assets/templates/TemplateLoader.h"
#include "core/log/Log.h"
#include "lua/TemplateStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

namespace stalwyn {

namespace {

/// The registered pool. Weak: the pool's node in the scene owns it, so nothing outlives the
/// scene in a static.
std::weak_ptr<BattleAssetPool>& Registered() {
    static std::weak_ptr<BattleAssetPool> instance;
    return instance;
}

}  // namespace

std::shared_ptr<BattleAssetPool> BattleAssetPool::Instance() {
    // A destroyed component can still be held by a shared pointer, so a successful lock alone does
    // not prove the pool usable.
    if (auto pool = Registered().lock(); pool && pool->IsAlive()) return pool;
    auto node = engine::Node::Create(std::string(kFullName) + " (Singleton)");
    // Registered before the component wakes, so its wake check sees itself.
    auto pool = std::make_shared<BattleAssetPool>();
    Registered() = pool;
    node->AddComponent(pool);
    return pool;
}

// A duplicate destroys its whole node, not just itself, and leaves the registered pool untouched.
void BattleAssetPool::Awake() {
    auto registered = Registered().lock();
    if (registered && registered.get() != this && registered->IsAlive()) {
        Log::LogError("BattleEffectPool", "Attempt to create multiple instances");
        if (node() != nullptr) engine::Object::Destroy(nodeShared());
    }
}

void BattleAssetPool::OnDestroy() {
    ClearPool();
    // A duplicate being torn down must not unregister the live pool.
    if (Registered().lock().get() == this) Registered().reset();
}

// After A and then B are returned, the next calls yield B, then A, then a new load.
std::shared_ptr<engine::Node> BattleAssetPool::GetEffect(const std::string& bundleName,
                                                         const std::string& assetName) {
    auto bundle = assetPool.find(bundleName);
    if (bundle != assetPool.end()) {
        auto list = bundle->second.find(assetName);
        if (list != bundle->second.end()) {
            // Nodes destroyed by others while idle are dropped on the way.
            while (!list->second.empty()) {
                auto node = std::move(list->second.back());
                list->second.pop_back();
                if (!engine::IsAlive(node)) continue;
                node->SetActive(true);
                // Only the scale is put back; position, rotation and parent stay as they were on
                // return, so the caller has to place the node.
                node->setLocalScale(Vector3(1.0f));
                return node;
            }
        }
    }
    return LoadEffect(bundleName, assetName);
}

std::shared_ptr<engine::Node> BattleAssetPool::LoadEffect(const std::string& bundleName,
                                                          const std::string& assetName) {
    auto effect = TemplateStaticFunctions::getParticle(bundleName, assetName);
    if (!engine::IsAlive(effect)) return nullptr;
    // Made only once the instance is known to be alive, so a failed load leaves no empty wrapper
    // behind.
    auto wrapper = engine::Node::Create(assetName + "[Load]");
    effect->SetParent(wrapper, false);
    return wrapper;
}

void BattleAssetPool::ReturnEffect(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) throw std::invalid_argument("ReturnEffect: the node is null or destroyed");
    auto child = node->GetChild(0);
    if (!child) throw std::out_of_range("ReturnEffect: the node has no child 0");
    auto loader = child->GetComponent<TemplateLoader>();
    if (!loader) {
        // The node is neither pooled nor deactivated in this case.
        Log::LogError("BattleAssetPool", "Can Not Get TemplateLoader");
        return;
    }
    List& list = assetPool[loader->assetPackName][loader->assetName];
    // Given back twice, a node would be handed out twice.
    for (const auto& idle : list)
        if (idle == node) return;
    node->SetActive(false);
    list.push_back(node);
}

// Effects currently handed out are not in the map, so they survive this.
void BattleAssetPool::ClearPool() {
    for (auto& [bundle, assets] : assetPool)
        for (auto& [asset, list] : assets)
            for (auto& node : list)
                if (engine::IsAlive(node)) engine::Object::Destroy(node);
    assetPool.clear();
}

// Nodes destroyed while idle still count until GetEffect drops them.
size_t BattleAssetPool::idleCount(const std::string& bundleName, const std::string& assetName) const {
    auto bundle = assetPool.find(bundleName);
    if (bundle == assetPool.end()) return 0;
    auto list = bundle->second.find(assetName);
    return list == bundle->second.end() ? 0 : list->second.size();
}

}  // namespace stalwyn
