/*
 * Loads one source material per path and lends out copies of it. A preload puts an item into
 * _pool, loads its handle, takes the source through TakeSource and leaves one idle copy ready; a
 * failed preload is forgotten again. Copies then move between the item's FreeList and UsingSet
 * through Get and Return, while _materialToPool leads from a copy's instance id back to its item
 * until DestroyCopy removes the entry. Get before a finished preload logs an error and yields
 * null.
 */
#include "assets/pools/MaterialPool.h"

#include <algorithm>
#include <exception>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "platform/device/Console.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/render/MaterialJson.h"

namespace stalwyn {

namespace {

using engine::Console;

// Builds a map with its buckets already reserved, so the static tables below can be set up in
// their initializers and do not rehash before they outgrow that room.
template <class Map>
Map Reserved(size_t room) {
    Map map;
    map.reserve(room);
    return map;
}

// Packages carry materials as material documents in plain files; an asset already built as a
// material is taken as it is.
MaterialPool::MaterialPtr MaterialOf(const pkg::AssetHandle& handle) {
    auto asset = handle.AssetObject();
    if (auto material = std::dynamic_pointer_cast<render::Material>(asset)) return material;
    if (auto text = std::dynamic_pointer_cast<pkg::TextAsset>(asset)) {
        try {
            // A document that does not parse is logged here and ends as null, so TakeSource
            // reports the path as not being a material and the preload fails without an exception.
            return render::MaterialJson::Parse(text->text(), handle.location());
        } catch (const std::exception& e) {
            Console::LogError(std::string("[MaterialPool] ") + e.what());
        }
    }
    return nullptr;
}

}  // namespace

std::unordered_map<std::string, MaterialPool::ItemPtr> MaterialPool::_pool =
    Reserved<std::unordered_map<std::string, MaterialPool::ItemPtr>>(32);
std::unordered_map<int32_t, MaterialPool::ItemPtr> MaterialPool::_materialToPool =
    Reserved<std::unordered_map<int32_t, MaterialPool::ItemPtr>>(128);

void MaterialPool::PreloadAsync(const std::string& assetPath, Callback onComplete) {
    if (assetPath.empty()) {
        Console::LogError("[MaterialPool] assetPath is null or empty.");
        if (onComplete) onComplete();
        return;
    }
    auto it = _pool.find(assetPath);
    if (it == _pool.end()) {
        auto item = std::make_shared<PoolItem>();
        item->IsLoading = true;
        item->LoadCallbacks.reserve(2);
        item->LoadCallbacks.push_back(std::move(onComplete));
        // The item must be in the table before the load starts: without a handle OnAsyncLoaded
        // runs inside this call, and it accepts the result only if the table holds this very item.
        _pool.emplace(assetPath, item);
        StartAsyncLoad(assetPath, item);
        return;
    }
    if (it->second->IsLoading) {
        it->second->LoadCallbacks.push_back(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

void MaterialPool::StartAsyncLoad(const std::string& assetPath, const ItemPtr& item) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (manager != nullptr) item->Handle = manager->LoadAssetAsync(assetPath);
    // The wait keeps its own reference to the handle, because Forget resets item->Handle when the
    // path is cleared during the load.
    std::shared_ptr<pkg::AssetHandle> handle = item->Handle;
    if (!handle) {
        OnAsyncLoaded(assetPath, item);
        return;
    }
    // A handle released meanwhile (the path was cleared) never finishes; its waiters still
    // have to hear back.
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                         [assetPath, item] { OnAsyncLoaded(assetPath, item); });
}

void MaterialPool::OnAsyncLoaded(const std::string& assetPath, const ItemPtr& item) {
    item->IsLoading = false;
    std::vector<Callback> callbacks = std::move(item->LoadCallbacks);
    item->LoadCallbacks.clear();
    auto it = _pool.find(assetPath);
    // Comparing the item, not just the path, covers a path that was cleared and preloaded again
    // while this load ran. The table then holds a newer item, and this late result must neither
    // fill nor forget it; only the old waiters are called.
    const bool current = it != _pool.end() && it->second == item;
    if (current) {
        // Taking a copy and giving it straight back builds the first copy now, so a successful
        // load ends with one idle copy in FreeList and the first Get needs no cloning.
        if (TakeSource(assetPath, *item))
            Return(Get(assetPath));
        else
            Forget(assetPath, item);
    }
    RunCallbacks(std::move(callbacks));
}

void MaterialPool::PreloadSync(const std::string& assetPath, Callback onComplete) {
    if (assetPath.empty()) {
        Console::LogError("[MaterialPool] assetPath is null or empty.");
        if (onComplete) onComplete();
        return;
    }
    auto it = _pool.find(assetPath);
    if (it != _pool.end()) {
        if (it->second->IsLoading)
            it->second->LoadCallbacks.push_back(std::move(onComplete));
        else if (onComplete)
            onComplete();
        return;
    }
    // IsLoading stays false, since the load finishes within this call. The item still goes into
    // the table first, because the Get below looks it up there.
    auto item = std::make_shared<PoolItem>();
    _pool.emplace(assetPath, item);
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (manager != nullptr) item->Handle = manager->LoadAssetSync(assetPath);
    if (TakeSource(assetPath, *item))
        Return(Get(assetPath));
    else
        Forget(assetPath, item);
    if (onComplete) onComplete();
}

bool MaterialPool::TakeSource(const std::string& assetPath, PoolItem& item) {
    const auto& handle = item.Handle;
    if (!handle || !handle->IsValid() || handle->Status() != pkg::OperationStatus::Succeed) {
        Console::LogError("[MaterialPool] Load failed : " + assetPath);
        return false;
    }
    MaterialPtr source = MaterialOf(*handle);
    if (!source) {
        Console::LogError("[MaterialPool] Asset is not Material : " + assetPath);
        return false;
    }
    item.Source = std::move(source);
    return true;
}

// Releases the handle and drops the path, so that a later preload starts a fresh load. The table
// entry is erased only if it is still this item.
void MaterialPool::Forget(const std::string& assetPath, const ItemPtr& item) {
    if (item->Handle) item->Handle->Release();
    item->Handle.reset();
    auto it = _pool.find(assetPath);
    if (it != _pool.end() && it->second == item) _pool.erase(it);
}

// Takes the list by value, so a callback may preload or clear paths without touching the list
// being walked. An exception is logged and the remaining callbacks still run.
void MaterialPool::RunCallbacks(std::vector<Callback> callbacks) {
    for (auto& callback : callbacks) {
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::LogError("[MaterialPool] a preload callback threw a non-standard exception");
        }
    }
}

MaterialPool::MaterialPtr MaterialPool::Get(const std::string& assetPath) {
    auto it = _pool.find(assetPath);
    if (it == _pool.end() || !it->second->Source) {
        Console::LogError("[MaterialPool] Material not preloaded : " + assetPath +
                          "\nCall PreloadAsync first.");
        return nullptr;
    }
    const ItemPtr& item = it->second;
    MaterialPtr copy;
    // Idle copies form a queue: with A and B idle, Get lends A, Return puts it behind B, and the
    // next Get lends B. A new copy is made only when the queue is empty.
    if (!item->FreeList.empty()) {
        copy = std::move(item->FreeList.front());
        item->FreeList.pop_front();
    } else {
        copy = render::Material::Copy(*item->Source);
        copy->setName(item->Source->name() + "_Pooled");
    }
    item->UsingSet.push_back(copy);
    _materialToPool[copy->GetInstanceID()] = item;
    return copy;
}

void MaterialPool::Return(const MaterialPtr& material) {
    if (!material) return;
    auto it = _materialToPool.find(material->GetInstanceID());
    if (it == _materialToPool.end()) {
        Console::LogWarning("[MaterialPool] Return failed, material not from pool : " +
                            material->name());
        engine::Object::DestroyImmediate(material);
        return;
    }
    PoolItem& item = *it->second;
    // A known copy sits in either UsingSet or FreeList, so one that is not lent is already idle.
    // Stopping here keeps it from being queued twice and lent to two takers.
    auto lent = std::find(item.UsingSet.begin(), item.UsingSet.end(), material);
    if (lent == item.UsingSet.end()) {
        Console::LogWarning("[MaterialPool] Material already returned : " + material->name());
        return;
    }
    item.UsingSet.erase(lent);
    // The reset happens on return, not in Get, so idle copies wait with the source's properties,
    // shader, render queue and keywords.
    ResetFromSource(*material, *item.Source);
    item.FreeList.push_back(material);
}

void MaterialPool::ResetFromSource(render::Material& copy, const render::Material& source) {
    copy.CopyPropertiesFromMaterial(source);
    if (copy.shader() != source.shader()) copy.setShader(source.shader());
    copy.renderQueue = source.renderQueue;
    copy.setShaderKeywords(source.shaderKeywords());
}

// Removes the copy from the id table only; the callers take it out of FreeList or UsingSet
// themselves. A copy that is already dead is not destroyed again.
void MaterialPool::DestroyCopy(const MaterialPtr& copy) {
    _materialToPool.erase(copy->GetInstanceID());
    if (copy->IsAlive()) engine::Object::DestroyImmediate(copy);
}

void MaterialPool::Clear(const std::string& assetPath) {
    auto it = _pool.find(assetPath);
    if (it == _pool.end()) return;
    // Holds the item while Forget erases its table entry. Clearing during a load releases the
    // handle, which ends the wait in StartAsyncLoad, so pending callbacks are still called.
    ItemPtr item = it->second;
    for (const auto& copy : item->FreeList) DestroyCopy(copy);
    for (const auto& copy : item->UsingSet) DestroyCopy(copy);
    item->FreeList.clear();
    item->UsingSet.clear();
    Forget(assetPath, item);
}

void MaterialPool::ClearAll() {
    // The paths are copied first because Clear erases from _pool, which would invalidate an
    // iteration over it.
    std::vector<std::string> paths;
    paths.reserve(_pool.size());
    for (const auto& [path, item] : _pool) paths.push_back(path);
    for (const auto& path : paths) Clear(path);
    _pool.clear();
    _materialToPool.clear();
}

void MaterialPool::ClearCount(const std::string& assetPath, int count) {
    auto it = _pool.find(assetPath);
    if (it == _pool.end()) return;
    ItemPtr item = it->second;
    // With 2 idle and 4 lent copies, a count of 3 destroys both idle ones and the one lent longest
    // ago. A count of 0 or less destroys nothing but still reaches the check below.
    for (int i = 0; i < count; ++i) {
        MaterialPtr copy;
        if (!item->FreeList.empty()) {
            copy = std::move(item->FreeList.front());
            item->FreeList.pop_front();
        } else if (!item->UsingSet.empty()) {
            copy = std::move(item->UsingSet.front());
            item->UsingSet.erase(item->UsingSet.begin());
        } else {
            break;
        }
        // A copy destroyed elsewhere leaves the table too, or the pool could never count as empty.
        DestroyCopy(copy);
    }
    // The table covers all paths. If A and B hold one copy each, ClearCount(A, 1) leaves A loaded
    // because B's copy remains, and ClearCount(B, 1) then clears B alone.
    if (_materialToPool.empty()) Clear(assetPath);
}

void MaterialPool::ClearPoolsCount(const std::vector<std::pair<std::string, int>>& pathToCount) {
    for (const auto& [path, count] : pathToCount) ClearCount(path, count);
}

// The pointer stays valid only while the item exists, so it should not be kept across a clear. An
// item that is still loading is found too, with a null Source.
const MaterialPool::PoolItem* MaterialPool::Find(const std::string& assetPath) {
    auto it = _pool.find(assetPath);
    return it == _pool.end() ? nullptr : it->second.get();
}

}  // namespace stalwyn
