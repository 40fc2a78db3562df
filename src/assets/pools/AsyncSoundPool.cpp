/*
 * Builds inactive holder nodes and ties a text asset load to each through the load id kept in its
 * TemplateLoader. Both preloads make a single holder and release it into the pool before running
 * the callback; CreatePooledItem makes one without a preload and returns it to Get. The
 * asynchronous path has to cope with the holder or the pool going away before the data arrives.
 */
#include "assets/pools/AsyncSoundPool.h"

#include <utility>

#include "assets/package/ResourceLoader.h"
#include "assets/templates/TemplateLoader.h"
#include "core/log/Log.h"
#include "platform/pkg/handles/TextAsset.h"

namespace stalwyn {

AsyncSoundPool::AsyncSoundPool(std::string bundle, std::string name, PoolType poolType,
                               bool collectionCheck, int maxSize)
    : AsyncSceneNodePool(std::move(bundle), std::move(name), poolType, collectionCheck, maxSize,
                         SceneNodeType::Sound) {}

AsyncSoundPool::AsyncSoundPool(std::string assetPath, PoolType poolType, bool collectionCheck,
                               int maxSize)
    : AsyncSceneNodePool(std::move(assetPath), poolType, collectionCheck, maxSize,
                         SceneNodeType::Sound) {}

// The public methods that build holders call this first and stop on false. A pool built from an
// asset path therefore logs an error, makes no holder and does not run the preload callback.
bool AsyncSoundPool::HasBundleAndName() const {
    if (_bundle && _name) return true;
    Log::LogError(kTag, "Sound pools need a bundle and an asset name: " + DisplayName());
    return false;
}

// Both optionals are dereferenced without a check, so HasBundleAndName must have returned true
// before this is called.
AsyncSceneNodePool::NodePtr AsyncSoundPool::NewHolder(const std::string& nodeName) const {
    auto node = engine::Node::Create(nodeName, GetRootTransform());
    auto loader = node->AddComponent<TemplateLoader>();
    loader->assetName = *_name;
    loader->assetPackName = *_bundle;
    return node;
}

AsyncSceneNodePool::NodePtr AsyncSoundPool::CreatePooledItem() {
    if (!HasBundleAndName()) return nullptr;
    // The node name shows how a holder came about: for bundle "b" and asset "hit" it is
    // "SoundPool[hit]" here and "SoundPool[b/hit]" from a preload.
    NodePtr node = NewHolder("SoundPool[" + *_name + "]");
    // The data pointer is dropped on return; it is the id stored in the loader that stands for the
    // load from then on.
    std::shared_ptr<pkg::TextAsset> data;
    node->GetComponent<TemplateLoader>()->loadHandler =
        ResourceLoader::LoadAssetSync<pkg::TextAsset>(*_bundle, *_name, data);
    node->SetActive(false);
    return node;
}

void AsyncSoundPool::PreLoadAsync(int, PreLoadCallback callback) {
    if (!HasBundleAndName()) return;
    NodePtr node = NewHolder("SoundPool[" + *_bundle + "/" + *_name + "]");
    // Weak pointers keep a pending load from holding the node or the pool alive; the callback
    // checks both before it uses them.
    std::weak_ptr<engine::Node> weakNode = node;
    std::weak_ptr<AsyncSceneNodePool> weakSelf = weak_from_this();
    const int64_t id = ResourceLoader::LoadAssetAsync<pkg::TextAsset>(
        *_bundle, *_name,
        [weakNode, weakSelf, callback = std::move(callback)](std::shared_ptr<pkg::TextAsset>,
                                                             int64_t id, const std::string& bundle,
                                                             const std::string&) {
            auto holder = weakNode.lock();
            if (!Usable(holder)) return;
            // The weak pointer was taken from this very pool, so the cast down to AsyncSoundPool
            // matches the real type.
            auto self = std::static_pointer_cast<AsyncSoundPool>(weakSelf.lock());
            if (!self) {
                // With no pool left to keep the holder, destroying it also ends the load that its
                // loader owns.
                engine::Object::Destroy(holder);
                return;
            }
            auto loader = holder->GetComponent<TemplateLoader>();
            loader->assetPackName = bundle;
            // The id comes from the callback's own argument, so it is right even if the outer call
            // has not stored it yet.
            loader->loadHandler = id;
            loader->assetName = *self->_name;
            holder->SetActive(false);
            // The callback gets the holder after this, when it is already idle in the pool, or
            // destroyed if the pool was full.
            self->Release(holder);
            const Instances one{holder};
            if (callback) callback(&one);
        });
    // The holder owns the id from the start, so a load that never completes is still given back
    // when the holder goes.
    if (auto loader = node->GetComponent<TemplateLoader>(); loader && loader->loadHandler < 0)
        loader->loadHandler = id;
}

void AsyncSoundPool::PreLoadSync(int, PreLoadCallback callback) {
    if (!HasBundleAndName()) return;
    NodePtr node = NewHolder("SoundPool[" + *_bundle + "/" + *_name + "]");
    std::shared_ptr<pkg::TextAsset> data;
    node->GetComponent<TemplateLoader>()->loadHandler =
        ResourceLoader::LoadAssetSync<pkg::TextAsset>(*_bundle, *_name, data);
    node->SetActive(false);
    Release(node);
    const Instances one{node};
    if (callback) callback(&one);
}

}  // namespace stalwyn
