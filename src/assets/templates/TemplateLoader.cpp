/*
 * Instances templates and attaches to the copies a TemplateLoader that gives the load back when
 * its node is destroyed. Loads come in two forms: by bundle and asset name, tracked by an integer
 * id in loadHandler, and by location, tracked by a package handle inside a shared
 * TemplateAssetHandler. Each form has a synchronous and an asynchronous path, and the asynchronous
 * ones load first, then instance, then call back. On each path the load must end up either with a
 * loader or released, since otherwise the asset would stay held with no owner.
 */
#include "assets/templates/TemplateLoader.h"

#include <utility>

#include "assets/package/ResourceLoader.h"
#include "core/log/Log.h"
#include "assets/package/ScriptTraceback.h"
#include "platform/pkg/handles/AsyncInstantiateOperation.h"
#include "platform/pkg/handles/TemplateAsset.h"

namespace stalwyn {
namespace {

using NodePtr = std::shared_ptr<engine::Node>;
using Copies = std::vector<NodePtr>;

// Turns a reference to a destroyed node into null, so callers can treat a dead parent like no
// parent.
NodePtr AliveOrNull(const NodePtr& node) {
    return engine::IsAlive(node) ? node : nullptr;
}

// Copies may already be null or destroyed by the time this runs, so each one is checked first.
void DestroyAll(const Copies& copies) {
    for (const auto& copy : copies)
        if (engine::IsAlive(copy)) engine::Object::Destroy(copy);
}

}  // namespace

// Synchronous path by name. The copy is made at the root and then moved under the parent, and the
// id passes to a newly added loader.
NodePtr TemplateLoader::LoadAndInstantiateTemplate(const std::string& assetPackName,
                                                   const std::string& assetName,
                                                   const NodePtr& parent, bool useLocalPosition) {
    std::shared_ptr<pkg::TemplateAsset> templateAsset;
    const int64_t id =
        ResourceLoader::LoadAssetSync<pkg::TemplateAsset>(assetPackName, assetName, templateAsset);
    NodePtr instance = templateAsset ? templateAsset->InstantiateRoot() : nullptr;
    if (!instance) {
        Log::LogError(kTag, "No Template Named : " + assetPackName + " " + assetName);
        // The id was issued for the failed load too, and no instance will hold it.
        ResourceLoader::ReleaseAsset(id);
        return nullptr;
    }
    const NodePtr target = AliveOrNull(parent);
    // The world placement is kept during the move, so the local position depends on where the
    // parent stands until it is zeroed below. A null or dead parent skips the move.
    if (target && instance->parent() != target.get()) instance->SetParent(target, true);
    if (!instance->GetComponent<TemplateLoader>()) {
        auto loader = instance->AddComponent<TemplateLoader>();
        loader->loadHandler = id;
        loader->assetPackName = assetPackName;
        loader->assetName = assetName;
    } else {
        // The template brought a loader of its own, which keeps its values; nothing owns this id.
        ResourceLoader::ReleaseAsset(id);
    }
    // Runs after the parent is set, so the zero is relative to that parent. With useLocalPosition
    // true, the position left by the steps above stands.
    if (!useLocalPosition) instance->setLocalPosition(Vector3(0.0f));
    return instance;
}

// Synchronous path by location. Unlike the overload by name, it passes the parent straight to the
// instancing, so no later move is needed.
NodePtr TemplateLoader::LoadAndInstantiateTemplate(const std::string& location,
                                                   const NodePtr& parent, bool useLocalPosition) {
    auto handle = ResourceLoader::LoadAssetSync(location);
    auto templateAsset = handle ? handle->GetAssetObject<pkg::TemplateAsset>() : nullptr;
    NodePtr instance =
        templateAsset ? templateAsset->InstantiateRoot(AliveOrNull(parent)) : nullptr;
    if (!instance) {
        Log::LogError(kTag, "No Template Named : " + location);
        // The handle can exist although the template or the copy does not, so it is given back
        // before leaving.
        if (handle) handle->Release();
        return nullptr;
    }
    if (!instance->GetComponent<TemplateLoader>()) {
        auto loader = instance->AddComponent<TemplateLoader>();
        // The handle is wrapped in a handler because that is what OnDestroy releases; no
        // instancing operation is set, as the copy already exists.
        loader->assetHandle = std::make_shared<TemplateAssetHandler>();
        loader->assetHandle->assetHandle = handle;
        loader->assetPath = location;
    } else {
        // The copy came with its own loader, which is left unchanged, so this handle has no owner.
        // It cannot be null here, because the instance was made from its asset.
        handle->Release();
    }
    if (!useLocalPosition) instance->setLocalPosition(Vector3(0.0f));
    return instance;
}

// Asynchronous path for one copy by location. The returned handler lets the caller cancel at
// either stage: during the load, where the callback stops early, or during the instancing, where
// the completion destroys the copies. The callback runs only on success, so a caller hears of a
// failure through the log alone.
std::shared_ptr<TemplateAssetHandler> TemplateLoader::LoadAndInstantiateTemplateAsync(
    const std::string& location, LoadCallBack callback) {
    auto handler = std::make_shared<TemplateAssetHandler>();
    // The completion keeps the handler: when the caller lets go of it, the copy still owns it.
    auto handle = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        location, [handler, location, callback = std::move(callback)](
                      std::shared_ptr<pkg::TemplateAsset> templateAsset,
                      ResourceLoader::AssetHandlePtr handle) {
            // A handle that was done already calls back before the load call has returned it.
            if (!handler->assetHandle) handler->assetHandle = handle;
            // Release has already given the handle back by this point, so no instancing may start
            // from it.
            if (handler->canceled) return;
            if (!templateAsset) {
                Log::LogError(kTag, "No Template Named : " + location + ScriptTraceback());
                handler->Release();
                return;
            }
            auto op = pkg::AsyncInstantiateOperation::Start(templateAsset, 1);
            handler->asyncInstantiateOperation = op;
            // The completion is stored in the operation, so a strong capture would make the
            // operation own itself. The handler holds the strong reference instead.
            std::weak_ptr<pkg::AsyncInstantiateOperation> weakOp = op;
            op->OnCompleted([handler, weakOp, location, callback] {
                auto op = weakOp.lock();
                if (!op) return;
                const Copies& copies = op->Result();
                // Checked before the result, because a canceled instancing may still have produced
                // copies, and these must not reach the callback.
                if (handler->canceled) {
                    DestroyAll(copies);
                    return;
                }
                // An operation that finished without any copy also counts as a failure here, since
                // front() on an empty list is undefined.
                if (!op->finished() || copies.empty()) {
                    Log::LogError(kTag, "InstantiateAsync failed for : " + location);
                    DestroyAll(copies);
                    handler->Release();
                    return;
                }
                const NodePtr& copy = copies.front();
                auto loader = copy->GetComponent<TemplateLoader>();
                // A loader that came with the template is reused and given this handler, whereas
                // the overload for several copies leaves such a loader alone.
                if (!loader) loader = copy->AddComponent<TemplateLoader>();
                loader->assetHandle = handler;
                loader->assetPath = location;
                if (callback) callback(copy);
            });
        });
    // In the usual case the load is still pending and the handler gets its handle here, before the
    // caller can release it. If the callback has already run, it has stored the handle itself.
    if (!handler->assetHandle) handler->assetHandle = handle;
    return handler;
}

// Asynchronous path for several copies by location. It follows the single-copy overload up to the
// completion, where all copies share one handler and are passed to the callback together.
std::shared_ptr<TemplateAssetHandler> TemplateLoader::LoadAndInstantiateTemplateAsync(
    const std::string& location, int count, LoadsCallBack callback) {
    auto handler = std::make_shared<TemplateAssetHandler>();
    auto handle = ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        location, [handler, location, count, callback = std::move(callback)](
                      std::shared_ptr<pkg::TemplateAsset> templateAsset,
                      ResourceLoader::AssetHandlePtr handle) {
            if (!handler->assetHandle) handler->assetHandle = handle;
            if (handler->canceled) return;
            if (!templateAsset) {
                Log::LogError(kTag, "No Template Named : " + location + ScriptTraceback());
                handler->Release();
                return;
            }
            auto op = pkg::AsyncInstantiateOperation::Start(templateAsset, count);
            handler->asyncInstantiateOperation = op;
            std::weak_ptr<pkg::AsyncInstantiateOperation> weakOp = op;
            op->OnCompleted([handler, weakOp, location, callback] {
                auto op = weakOp.lock();
                if (!op) return;
                const Copies copies = op->Result();
                if (handler->canceled) {
                    DestroyAll(copies);
                    return;
                }
                // Only an unfinished operation is a failure here. A finished one with an empty
                // list goes on: no copy takes the handler, it is released, and the callback
                // receives the empty list.
                if (!op->finished()) {
                    Log::LogError(kTag, "InstantiateAsync failed for : " + location);
                    DestroyAll(copies);
                    handler->Release();
                    return;
                }
                // Tracks whether at least one copy took the handler. With three copies of a
                // template that has no loader, three loaders are added and this becomes true; if
                // the template brings its own, all three are skipped and it stays false.
                bool owned = false;
                for (const auto& copy : copies) {
                    if (copy->GetComponent<TemplateLoader>()) continue;
                    auto loader = copy->AddComponent<TemplateLoader>();
                    loader->assetHandle = handler;
                    loader->assetPath = location;
                    owned = true;
                }
                // Comes before the callback, so the load is already given back when the caller
                // receives copies that do not own it.
                if (!owned) handler->Release();
                if (callback) callback(copies);
            });
        });
    if (!handler->assetHandle) handler->assetHandle = handle;
    return handler;
}

// Asynchronous path for several copies by name. The caller gets the integer id instead of a
// handler, so the completion has no canceled state to check.
int64_t TemplateLoader::LoadAndInstantiateTemplateAsync(const std::string& assetPackName,
                                                        const std::string& assetName, int count,
                                                        LoadsCallBack callback) {
    return ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(
        assetPackName, assetName,
        [count, callback = std::move(callback)](std::shared_ptr<pkg::TemplateAsset> templateAsset,
                                                int64_t id, const std::string& bundle,
                                                const std::string& name) {
            const std::string label = bundle + "/" + name;
            if (!templateAsset) {
                Log::LogError(kTag, "No Template Named : " + label);
                // The id is held for a failed load too, and no copy will exist to release it
                // later.
                ResourceLoader::ReleaseAsset(id);
                return;
            }
            auto op = pkg::AsyncInstantiateOperation::Start(templateAsset, count);
            // Nothing else holds this operation; its own completion keeps it until it has run.
            op->OnCompleted([op, id, bundle, name, label, callback] {
                const Copies copies = op->Result();
                if (!op->finished()) {
                    Log::LogError(kTag, "InstantiateAsync failed for : " + label);
                    DestroyAll(copies);
                    ResourceLoader::ReleaseAsset(id);
                    return;
                }
                // Same ownership rule as in the overload by location, with the id in place of the
                // handler.
                bool owned = false;
                for (const auto& copy : copies) {
                    if (copy->GetComponent<TemplateLoader>()) continue;
                    auto loader = copy->AddComponent<TemplateLoader>();
                    loader->assetPackName = bundle;
                    loader->assetName = name;
                    loader->loadHandler = id;
                    owned = true;
                }
                if (!owned) ResourceLoader::ReleaseAsset(id);
                if (callback) callback(copies);
            });
        });
}

// Gives back whichever kind of load this loader was given: the paths by name fill loadHandler,
// those by location fill assetHandle. A loader that took neither releases nothing.
void TemplateLoader::OnDestroy() {
    if (loadHandler > 0) ResourceLoader::ReleaseAsset(loadHandler);
    if (assetHandle) assetHandle->Release();
}

}  // namespace stalwyn
