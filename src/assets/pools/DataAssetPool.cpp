/*
 * Loads data assets by path, keeps each one as a template and hands out pooled clones of it. A
 * load must finish first: LoadAssetAsync registers the template with its handle, Get then reuses
 * or clones a copy, and Release stores that copy again. All state is static and mostly keyed by
 * the template's instance id, so the maps have to change together. The clear methods destroy idle
 * copies and either release the handles or set them aside.
 */
#include "assets/pools/DataAssetPool.h"

#include <exception>

#include "assets/package/FrameTask.h"
#include "assets/package/ResourceLoader.h"
#include "platform/device/Console.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/ObjectCloner.h"

namespace stalwyn {

namespace {

using engine::Console;

// Packages carry data assets as data-asset documents in plain files; an asset already built as a
// data object is taken as it is.
DataAssetPool::AssetPtr DataAssetOf(const std::shared_ptr<engine::Object>& asset,
                                    const std::string& location) {
    if (auto data = std::dynamic_pointer_cast<engine::ScriptableObject>(asset)) return data;
    if (auto text = std::dynamic_pointer_cast<pkg::TextAsset>(asset)) {
        // A document that cannot be parsed is logged and becomes null, so the load ends with no
        // asset and no exception leaves the load callback.
        try {
            return reflect::DataAssetJson::Parse(text->text(), location);
        } catch (const std::exception& e) {
            Console::LogError(std::string("[DataAssetPool] ") + e.what());
        }
    }
    return nullptr;
}

}  // namespace

// Template, load handle and template id for each asset path; the other maps are reached through
// that id.
std::unordered_map<std::string, DataAssetPool::TemplateEntry> DataAssetPool::s_PathToTemplate;
// Idle copies by template id, used as stacks.
std::unordered_map<int32_t, std::vector<DataAssetPool::AssetPtr>> DataAssetPool::s_Pools;
// Origin of each pooled copy, whether taken or idle. Release uses it to tell its own copies from
// foreign objects.
std::unordered_map<int32_t, int32_t> DataAssetPool::s_InstanceToTemplateId;
// Limits on idle copies by template id; a missing entry means no limit.
std::unordered_map<int32_t, int32_t> DataAssetPool::s_MaxCount;
// Instance ids of the copies now in a stack, which makes a second Release of the same copy do
// nothing.
std::unordered_set<int32_t> DataAssetPool::s_Idle;
// Handles whose templates were cleared but whose assets must stay loaded, held until ClearAll
// releases them.
std::vector<DataAssetPool::HandlePtr> DataAssetPool::s_KeptHandles;

std::shared_ptr<DataAssetPool::LoadOperation> DataAssetPool::LoadAssetAsync(
    const std::string& assetPath) {
    auto operation = std::make_shared<LoadOperation>();
    if (assetPath.empty()) {
        operation->SetResult(nullptr);
        return operation;
    }
    auto it = s_PathToTemplate.find(assetPath);
    if (it != s_PathToTemplate.end() && engine::IsAlive(it->second.Template)) {
        // The result is the template itself and not a pooled copy; copies come from Get.
        operation->SetResult(it->second.Template);
        return operation;
    }
    HandlePtr handle = ResourceLoader::LoadAssetAsync<engine::Object>(
        assetPath, [operation, assetPath](std::shared_ptr<engine::Object> asset, HandlePtr h) {
            AssetPtr data = asset ? DataAssetOf(asset, h->location()) : nullptr;
            if (!data) {
                // A failed load is not registered, so nothing would own the handle later; it is
                // released here.
                if (h) h->Release();
                operation->SetResult(nullptr);
                return;
            }
            // Registered before the result is set, so code waiting on the operation can call Get
            // at once.
            RegisterTemplateInternal(assetPath, data, h);
            operation->SetResult(data);
        });
    if (!handle) {
        operation->SetResult(nullptr);
        return operation;
    }
    // The facade drops a load whose handle went invalid without calling back; the operation
    // still ends (with no asset) so that nobody waits on it for ever.
    if (!operation->isDone())
        FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                             [handle, operation] {
                                 if (!handle->IsValid()) operation->SetResult(nullptr);
                             });
    return operation;
}

std::shared_ptr<DataAssetPool::LoadOperation> DataAssetPool::LoadAssetAsync(
    const std::string& assetPath, LoadCallback callback) {
    auto operation = LoadAssetAsync(assetPath);
    if (callback)
        operation->OnCompleted(
            [operation, callback = std::move(callback)] { callback(operation->result()); });
    return operation;
}

void DataAssetPool::RegisterTemplateInternal(const std::string& assetPath, const AssetPtr& asset,
                                             const HandlePtr& handle) {
    const int32_t id = asset->GetInstanceID();
    auto it = s_PathToTemplate.find(assetPath);
    // Registering a path again releases the handle it replaces. The comparison keeps a handle that
    // is registered twice from being released while it is still stored.
    if (it != s_PathToTemplate.end() && it->second.Handle && it->second.Handle != handle)
        it->second.Handle->Release();
    s_PathToTemplate[assetPath] = TemplateEntry{asset, handle, id};
    s_Pools.try_emplace(id);
}

DataAssetPool::AssetPtr DataAssetPool::Get(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    auto it = s_PathToTemplate.find(assetPath);
    // Get does not start a load: an unknown path or a destroyed template is logged and gives null.
    if (it == s_PathToTemplate.end() || !engine::IsAlive(it->second.Template)) {
        Console::LogError("[DataAssetPool] SO asset not loaded: " + assetPath +
                          ". Call LoadAssetAsync first.");
        return nullptr;
    }
    return GetByTemplateId(it->second.Template, it->second.TemplateId);
}

DataAssetPool::AssetPtr DataAssetPool::GetByTemplateId(const AssetPtr& asset, int32_t templateId) {
    std::vector<AssetPtr>& stack = s_Pools[templateId];
    AssetPtr copy;
    while (!copy && !stack.empty()) {
        copy = std::move(stack.back());
        stack.pop_back();
        // The copy leaves the idle set as it leaves the stack; if its id stayed there, a later
        // Release would ignore it.
        s_Idle.erase(copy->GetInstanceID());
        // An idle copy destroyed by someone else cannot be handed out.
        if (!copy->IsAlive()) {
            Forget(copy->GetInstanceID());
            copy.reset();
        }
    }
    if (!copy) {
        try {
            copy = std::dynamic_pointer_cast<engine::ScriptableObject>(
                reflect::ObjectCloner::Clone(*asset));
        } catch (const std::exception& e) {
            Console::LogError(std::string("[DataAssetPool] ") + e.what());
            return nullptr;
        }
        if (!copy) return nullptr;
    }
    // The name is set on every take, for new and reused copies alike. Other values are not reset
    // here, so a reused copy keeps what its last user wrote.
    copy->setName(asset->name() + " (PooledSO)");
    s_InstanceToTemplateId[copy->GetInstanceID()] = templateId;
    return copy;
}

void DataAssetPool::Release(const AssetPtr& instance) {
    if (!instance) return;
    const int32_t instanceId = instance->GetInstanceID();
    auto known = s_InstanceToTemplateId.find(instanceId);
    // Anything this pool did not hand out is destroyed at once. That includes a template from
    // LoadAssetAsync, and copies that were still taken when ClearAll emptied the map.
    if (known == s_InstanceToTemplateId.end()) {
        engine::Object::DestroyImmediate(instance);
        return;
    }
    if (s_Idle.contains(instanceId)) return;
    const int32_t templateId = known->second;
    std::vector<AssetPtr>& stack = s_Pools[templateId];
    auto limit = s_MaxCount.find(templateId);
    // With a limit of 2 and 2 idle copies, a third one is forgotten and destroyed. The limit is
    // checked only here, so lowering it does not trim copies that are already idle.
    if (limit != s_MaxCount.end() && limit->second > 0 &&
        stack.size() >= static_cast<size_t>(limit->second)) {
        Forget(instanceId);
        engine::Object::DestroyImmediate(instance);
        return;
    }
    stack.push_back(instance);
    s_Idle.insert(instanceId);
}

void DataAssetPool::SetMaxByPath(const std::string& assetPath, int maxCount) {
    if (assetPath.empty()) return;
    auto it = s_PathToTemplate.find(assetPath);
    // The limit is stored by template id, so the path must be loaded first; otherwise the call
    // changes nothing.
    if (it == s_PathToTemplate.end() || !engine::IsAlive(it->second.Template)) return;
    if (maxCount > 0)
        s_MaxCount[it->second.TemplateId] = maxCount;
    else
        s_MaxCount.erase(it->second.TemplateId);
}

void DataAssetPool::ClearPoolByTemplateId(int32_t templateId) {
    auto it = s_Pools.find(templateId);
    if (it == s_Pools.end()) return;
    // The copies are moved out before any is destroyed, so the stored stack is already empty while
    // destruction runs. The template and its limit stay, and Get can go on cloning.
    std::vector<AssetPtr> copies = std::move(it->second);
    it->second.clear();
    while (!copies.empty()) {
        AssetPtr copy = std::move(copies.back());
        copies.pop_back();
        Forget(copy->GetInstanceID());
        if (copy->IsAlive()) engine::Object::DestroyImmediate(copy);
    }
}

void DataAssetPool::ClearByPath(const std::string& assetPath, bool releaseHandle) {
    if (assetPath.empty()) return;
    auto it = s_PathToTemplate.find(assetPath);
    if (it == s_PathToTemplate.end()) return;
    // The entry is moved out and erased first, so Get no longer finds the path while its copies
    // are destroyed. The local entry keeps the template and handle until the end.
    TemplateEntry entry = std::move(it->second);
    s_PathToTemplate.erase(it);
    ClearPoolByTemplateId(entry.TemplateId);
    if (entry.Handle) {
        // Dropping the last reference to a handle releases it, so "keep loaded" means keep it.
        if (releaseHandle)
            entry.Handle->Release();
        else
            s_KeptHandles.push_back(std::move(entry.Handle));
    }
    s_MaxCount.erase(entry.TemplateId);
}

void DataAssetPool::ClearAll(bool releaseHandles) {
    // The ids are copied so that the map is not being walked while copies are destroyed.
    std::vector<int32_t> ids;
    ids.reserve(s_Pools.size());
    for (const auto& [id, stack] : s_Pools) ids.push_back(id);
    for (int32_t id : ids) ClearPoolByTemplateId(id);
    s_Pools.clear();
    s_InstanceToTemplateId.clear();
    s_MaxCount.clear();
    s_Idle.clear();
    // The handles live in these entries, so they are released or set aside before the map is
    // cleared.
    for (auto& [path, entry] : s_PathToTemplate) {
        if (!entry.Handle) continue;
        if (releaseHandles)
            entry.Handle->Release();
        else
            s_KeptHandles.push_back(std::move(entry.Handle));
    }
    // This also releases handles that earlier clear calls had kept loaded.
    if (releaseHandles) {
        for (const auto& handle : s_KeptHandles) handle->Release();
        s_KeptHandles.clear();
    }
    s_PathToTemplate.clear();
}

// Drops both records of a copy together; an id left in either one would describe a copy the pool
// no longer has.
void DataAssetPool::Forget(int32_t instanceId) {
    s_InstanceToTemplateId.erase(instanceId);
    s_Idle.erase(instanceId);
}

// The pointer refers into the map and is valid only until that entry is erased.
const DataAssetPool::TemplateEntry* DataAssetPool::Find(const std::string& assetPath) {
    auto it = s_PathToTemplate.find(assetPath);
    return it == s_PathToTemplate.end() ? nullptr : &it->second;
}

// Counts stored entries, including copies destroyed elsewhere that no Get has dropped yet.
size_t DataAssetPool::IdleCount(int32_t templateId) {
    auto it = s_Pools.find(templateId);
    return it == s_Pools.end() ? 0 : it->second.size();
}

bool DataAssetPool::Knows(const engine::Object& instance) {
    return s_InstanceToTemplateId.contains(instance.GetInstanceID());
}

}  // namespace stalwyn
