/*
 * Fills the pool with effects that sit inside wrapper nodes, and builds one on demand when no idle
 * one is left. Both preloads go through WrapAndGiveBack, which releases each new wrapper into the
 * pool, while CreatePooledItem returns its wrapper straight to Get. The nodes kept, taken and
 * given back are therefore wrappers, whereas the preload callbacks receive the inner effects.
 */
#include "assets/pools/AsyncEffectPool.h"

#include <utility>

#include "assets/templates/ParticleAutoDestruction.h"
#include "assets/package/AssetLayerHooks.h"
#include "assets/templates/TemplateLoader.h"
#include "assets/pools/ObjectRenderCacheInfo.h"

namespace stalwyn {

AsyncEffectPool::AsyncEffectPool(std::string bundle, std::string name, PoolType poolType,
                                 bool collectionCheck, int maxSize)
    : AsyncEffectPool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                      SceneNodeType::Effect) {}

AsyncEffectPool::AsyncEffectPool(std::string assetPath, PoolType poolType, bool collectionCheck,
                                 int maxSize)
    : AsyncEffectPool(std::move(assetPath), poolType, collectionCheck, maxSize,
                      SceneNodeType::Effect) {}

AsyncEffectPool::AsyncEffectPool(std::string bundle, std::string name, PoolType poolType,
                                 bool collectionCheck, int maxSize, SceneNodeType sceneNodeType)
    : AsyncSceneNodePool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                         sceneNodeType) {}

AsyncEffectPool::AsyncEffectPool(std::string assetPath, PoolType poolType, bool collectionCheck,
                                 int maxSize, SceneNodeType sceneNodeType)
    : AsyncSceneNodePool(std::move(assetPath), poolType, collectionCheck, maxSize, sceneNodeType) {}

AsyncSceneNodePool::NodePtr AsyncEffectPool::Wrap(const NodePtr& effect) {
    // An effect named "Fire" gets a wrapper named "Fire[Load]".
    auto wrapper = engine::Node::Create(effect->name() + "[Load]", GetRootTransform());
    effect->SetParent(wrapper, false);
    // Init comes after the effect is attached; before that the wrapper has no child for a render
    // cache to cover.
    wrapper->AddComponent<ObjectRenderCacheInfo>()->Init();
    return wrapper;
}

void AsyncEffectPool::WrapAndGiveBack(const NodePtr& copy) {
    if (!Usable(copy)) return;
    // A preloaded effect has to end by itself once taken and played out.
    if (!copy->GetComponent<ParticleAutoDestruction>())
        copy->AddComponent<ParticleAutoDestruction>();
    Release(Wrap(copy));
}

void AsyncEffectPool::PreLoadAsync(int count, PreLoadCallback callback) {
    // The raw this stays valid inside the lambda because StartAsyncCopies holds the pool while it
    // runs.
    StartAsyncCopies(count, [this, callback = std::move(callback)](const Instances& arrived) {
        Instances copies;
        for (const auto& copy : arrived)
            if (!DropsMissingCopies() || copy) copies.push_back(copy);
        // Unlike in the base pool, the copies are stored before the callback runs. With a limit of
        // 4, an empty pool and 6 copies, 4 wrappers are kept and 2 destroyed, yet the callback
        // still gets 6 entries.
        for (const auto& copy : copies) WrapAndGiveBack(copy);
        if (callback) callback(&copies);
    });
}

void AsyncEffectPool::PreLoadSync(int count, PreLoadCallback callback) {
    // Missing copies stay in this list as null entries and are skipped when wrapping, so the
    // callback sees as many entries as were asked for.
    const Instances copies = LoadTemplatesSync(count);
    for (const auto& copy : copies) WrapAndGiveBack(copy);
    if (callback) callback(&copies);
}

void AsyncEffectPool::OnTakeFromPool(const NodePtr& node) {
    AsyncSceneNodePool::OnTakeFromPool(node);
    if (!Usable(node)) return;
    // This resets the wrapper, which the last taker may have moved or scaled; the effect's own
    // local pose is left alone.
    ResetLocalPose(*node);
    // The layers above put back what they did to the effect (character effects, mirroring,
    // constraint sources).
    AssetLayerHooks::ResetTakenEffect(node);
}

AsyncSceneNodePool::NodePtr AsyncEffectPool::CreatePooledItem() {
    // No parent is passed, since Wrap attaches the effect to its wrapper.
    NodePtr effect =
        _assetPath ? TemplateLoader::LoadAndInstantiateTemplate(*_assetPath, nullptr, false)
                   : TemplateLoader::LoadAndInstantiateTemplate(_bundle.value_or(""),
                                                                _name.value_or(""), nullptr, false);
    // An empty wrapper would be handed out as if it were the effect.
    if (!effect) return nullptr;
    // An effect made on demand ends itself too, as every instanced effect does.
    if (!effect->GetComponent<ParticleAutoDestruction>()) effect->AddComponent<ParticleAutoDestruction>();
    return Wrap(effect);
}

}  // namespace stalwyn
