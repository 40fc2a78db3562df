// WidgetManager's package references: asynchronous loads of UI packages (description and item
// textures) from package "Main", reference counts, and the delayed release.
//
// Every load resumes through FrameTask, on the main thread after the package system's tick. A
// package's state is one of: absent, loading (an entry in loadingCallbacks), counted (an entry
// in pkgRef). Whatever happens inside a load — a missing description, a corrupt one, a throwing
// callback — FinishLoad runs exactly once and ends the loading state.
#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "core/log/Log.h"
#include "core/containers/ObjectPool.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/ui/package/UIPackage.h"
#include "ui/WidgetManager.h"
#include "platform/ui/package/NTexture.h"

namespace stalwyn {

namespace {

// Null until packageRefs() fills it and again after ResetPackages, which looks here so that a
// reset does not create a state merely to destroy it.
std::unique_ptr<WidgetManager::PackageRefs>& RefsSlot() {
    static std::unique_ptr<WidgetManager::PackageRefs> refs;
    return refs;
}

}  // namespace

// Builds the state on first use, and afresh after a reset. ResetPackages destroys the object, so a
// reference obtained here must not be kept across a wait.
WidgetManager::PackageRefs& WidgetManager::packageRefs() {
    auto& refs = RefsSlot();
    if (!refs) refs = std::make_unique<PackageRefs>();
    return *refs;
}

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

ObjectPool<std::vector<std::string>>& StringListPool() {
    static ObjectPool<std::vector<std::string>> pool;
    return pool;
}

// Asks the toolkit rather than pkgRef. The two can differ: a package added outside has no count,
// and one whose dependencies are still loading is already here without a count.
bool InToolkit(const std::string& name) {
    return ui::UIPackage::GetByName(name) != nullptr;
}

/// Starts an asset load in the default package; null (with the manager's own log line) when
/// there is no manager or the location is unknown.
WidgetManager::HandlePtr StartLoad(const std::string& location) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    return manager ? manager->LoadAssetAsync(location) : nullptr;
}

// Also resumes when the handle turns invalid during the wait, so that a released handle does not
// leave a load hanging. The continuation must therefore test IsValid() before it reads the status.
// The handle must not be null.
void WhenDone(const WidgetManager::HandlePtr& handle, std::function<void()> then) {
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); }, std::move(then));
}

/// The one resource loader every package added here shares.
const ui::UIPackage::LoadResource& SharedLoader(void (*load)(const std::string&, ui::PackageItem&)) {
    // Initialised once, so the function given on the first call is the one kept and an argument
    // passed later has no effect.
    static const ui::UIPackage::LoadResource loader =
        [load](const std::string& name, const std::string&, const std::string&, ui::PackageItem& item) { load(name, item); };
    return loader;
}

}  // namespace

// --- counts ------------------------------------------------------------------------------------

int32_t WidgetManager::ChangePackageRef(const std::string& pkgName, int32_t delta) {
    // operator[] creates a missing entry at zero, and an entry in pkgRef is what marks a package
    // as counted. Callers test for the entry first, otherwise a plain count change would make an
    // absent package look loaded. No lower bound is applied here.
    int32_t& count = packageRefs().pkgRef[pkgName];
    count += delta;
    return count;
}

// Zero and no value mean different things: zero is a counted package waiting for the release pass,
// while no value means there is no entry, as before a load has finished.
std::optional<int32_t> WidgetManager::GetPackageRef(const std::string& pkgName) {
    const auto it = packageRefs().pkgRef.find(pkgName);
    if (it == packageRefs().pkgRef.end()) return std::nullopt;
    return it->second;
}

// Stays true while FinishLoad runs the waiting callbacks, because the entry is erased after the
// last of them.
bool WidgetManager::IsPackageLoading(const std::string& pkgName) {
    return packageRefs().loadingCallbacks.count(pkgName) != 0;
}

size_t WidgetManager::PackageHandleCount(const std::string& pkgName) {
    const auto it = packageRefs().pkgAssetHandle.find(pkgName);
    return it == packageRefs().pkgAssetHandle.end() ? 0 : it->second.size();
}

// From here on the stored handle is released by RemovePkgAssetHandle or ResetPackages. Code that
// fails before this call has to release its handle itself.
void WidgetManager::AddPkgAssetHandle(const std::string& pkgName, HandlePtr handle) {
    packageRefs().pkgAssetHandle[pkgName].push_back(std::move(handle));
}

// The list is swapped out before the first Release, so the stored one is already empty while
// handles go and a second call releases nothing. The key itself stays in the map.
void WidgetManager::RemovePkgAssetHandle(const std::string& pkgName) {
    const auto it = packageRefs().pkgAssetHandle.find(pkgName);
    if (it == packageRefs().pkgAssetHandle.end()) return;
    std::vector<HandlePtr> handles;
    handles.swap(it->second);
    for (auto& handle : handles)
        if (handle) handle->Release();
}

// Keeps a throwing callback from ending the loop in FinishLoad, which would leave later waiters
// unanswered. An empty callback is normal: dependency requests pass none.
void WidgetManager::SafeInvoke(const Callback& callback, const std::string& packageName) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::LogError(kTag, "Error invoking callback for package '" + packageName + "': " + e.what());
    } catch (...) {
        Log::LogError(kTag, "Error invoking callback for package '" + packageName + "': unknown error");
    }
}

// --- taking references ---------------------------------------------------------------------------

void WidgetManager::AddPackageRefAsync(const std::string& packageName, Callback callback) {
    AddPackageRefAsyncInternal(packageName, std::move(callback), nullptr);
}

// The callback belongs to the holder of the new reference, while finished lets a dependency walk
// move on. For a counted package both run before this method returns, so callers must be ready for
// a call from inside their own request.
void WidgetManager::AddPackageRefAsyncInternal(const std::string& packageName, Callback callback, Callback finished) {
    // Tested before the loading list because both entries exist while FinishLoad answers the
    // waiters of a successful load. A request made from such a callback gets its reference here at
    // once.
    if (packageRefs().pkgRef.count(packageName) != 0) {
        ChangePackageRef(packageName, 1);
        SafeInvoke(callback, packageName);
        if (finished) finished();
        return;
    }
    // The callback is queued even when empty, since FinishLoad grants one reference per queued
    // entry. Not waiting for the load before calling finished is what lets cycles end: if A needs
    // B and B needs A, B finds A loading, moves on and completes, and then A can complete.
    if (auto it = packageRefs().loadingCallbacks.find(packageName); it != packageRefs().loadingCallbacks.end()) {
        it->second.push_back(std::move(callback));
        if (finished) finished();
        return;
    }
    // The entry has to exist before the load starts: without a handle the load finishes inside the
    // next call, and FinishLoad reads this list to find whom to answer.
    packageRefs().loadingCallbacks[packageName].push_back(std::move(callback));
    // FinishLoad comes first so that the package is counted, or its failure logged, before a
    // waiting dependency walk takes its next step.
    AddPackageAsyncInternal(packageName, [packageName, finished = std::move(finished)] {
        FinishLoad(packageName);
        if (finished) finished();
    });
}

void WidgetManager::FinishLoad(const std::string& packageName) {
    // Success is judged by the toolkit's state and not by a result passed along, so the failure
    // paths of the load need only call finished.
    const bool found = InToolkit(packageName);
    // Starts from zero because the loop below adds one reference per waiter: three queued
    // callbacks leave a count of 3.
    if (found) packageRefs().pkgRef[packageName] = 0;
    else Log::LogError(kTag, "Failed to load package '" + packageName + "'.");
    // Walked by index: a callback may ask for the same package again; after a failure that
    // request joins this list and is answered here, so it is neither lost nor left loading.
    for (size_t i = 0;; ++i) {
        // Looked up again on each round, and the callback is copied out, because the callback may
        // queue further requests and so reallocate the list it came from.
        auto it = packageRefs().loadingCallbacks.find(packageName);
        if (it == packageRefs().loadingCallbacks.end() || i >= it->second.size()) break;
        Callback callback = it->second[i];
        // The second test covers an earlier callback that called RemovePackage: the count is gone
        // then, and ChangePackageRef would bring it back for a package no longer there. The
        // callback still runs, as it does after a failed load.
        if (found && packageRefs().pkgRef.count(packageName) != 0) ChangePackageRef(packageName, 1);
        SafeInvoke(callback, packageName);
    }
    // Must come before the pending releases are applied. While this entry exists, ReducePackageRef
    // takes the package for loading and would merely queue the release again.
    packageRefs().loadingCallbacks.erase(packageName);
    // References given back while the load ran are honoured now, never below zero.
    if (auto pending = packageRefs().pendingReleases.find(packageName); pending != packageRefs().pendingReleases.end()) {
        // Copied before the erase invalidates the iterator. With two waiters and one release given
        // back meanwhile, the count goes from 2 to 1. After a failed load no reference was
        // granted, so the drops are discarded.
        const int32_t drops = pending->second;
        packageRefs().pendingReleases.erase(pending);
        for (int32_t i = 0; i < drops && found; ++i) ReducePackageRef(packageName);
    }
}

void WidgetManager::AddPackageAsyncInternal(const std::string& pkgName, Callback finished) {
    // The package name is lowered for the location alone; the maps and the toolkit keep the
    // spelling given. "MainUI" becomes the folder prefix followed by "mainui_fui".
    const std::string location = std::string(kPackageFolder) + Lower(pkgName) + "_fui";
    HandlePtr handle = StartLoad(location);
    if (!handle) {
        Log::LogError(kTag, "Failed to load TextAsset for package '" + pkgName + "'");
        finished();
        return;
    }
    WhenDone(handle, [pkgName, handle, finished = std::move(finished)] {
        try {
            // IsValid() is asked first because the wait also ends for a handle that was released
            // in the meantime.
            auto text = handle->IsValid() && handle->Status() == pkg::OperationStatus::Succeed
                            ? handle->GetAssetObject<pkg::TextAsset>()
                            : nullptr;
            if (!text) {
                // The handle is not yet filed under the package, so nothing else would release it.
                handle->Release();
                Log::LogError(kTag, "Failed to load TextAsset for package '" + pkgName + "'");
                finished();
                return;
            }
            AddPkgAssetHandle(pkgName, handle);
            if (InToolkit(pkgName)) {
                // Added outside: adopted as it is, so it took no references on its dependencies.
                packageRefs().dependencyRefs[pkgName].clear();
                finished();
                return;
            }
            std::string error;
            auto package = ui::UIPackage::AddPackage(text->bytes(), pkgName, SharedLoader(&LoadPackageInternalAsync), &error);
            if (!package) {
                Log::LogError(kTag, "Failed to add package '" + pkgName + "': " + error);
                finished();
                return;
            }
            // Entries without a name, or with an empty one, are skipped. A name listed twice stays
            // twice: it is requested twice and given back twice.
            std::vector<std::string> dependencies;
            for (const auto& dependency : package->dependencies()) {
                const auto name = dependency.find("name");
                if (name != dependency.end() && !name->second.empty()) dependencies.push_back(name->second);
            }
            // This copy is what RemovePackageInternal later gives back and what the cycle search
            // reads, while the local list moves on into the requests.
            packageRefs().dependencyRefs[pkgName] = dependencies;
            RequestDependencies(pkgName, std::move(dependencies), 0, finished);
        } catch (const std::exception& e) {
            Log::LogError(kTag, "Failed to load package '" + pkgName + "': " + e.what());
            finished();
        }
    });
}

// Requests one dependency at a time, the next one starting from the finished call of the one
// before. For two dependencies it runs with next 0, 1 and 2, and the last call ends the walk. A
// dependency that fails to load does not stop it, since finished is called then too.
void WidgetManager::RequestDependencies(const std::string& pkgName, std::vector<std::string> dependencies, size_t next,
                                        Callback finished) {
    if (next >= dependencies.size()) {
        finished();
        return;
    }
    // Copied out because the list itself moves into the continuation below.
    const std::string dependency = dependencies[next];
    AddPackageRefAsyncInternal(dependency, nullptr,
                               [pkgName, dependencies = std::move(dependencies), next, finished]() mutable {
                                   RequestDependencies(pkgName, std::move(dependencies), next + 1, finished);
                               });
}

// Called by the toolkit through the shared loader when an item needs its asset. The item reference
// is used only before the wait; afterwards the item is found again by its id.
void WidgetManager::LoadPackageInternalAsync(const std::string& name, ui::PackageItem& item) {
    auto owner = item.owner();
    if (!owner) return;
    const std::string packageName = owner->name();
    const std::string itemId = item.id;
    const std::string location = std::string(kPackageFolder) + Lower(name);
    HandlePtr handle = StartLoad(location);
    if (!handle) {
        Log::LogError(kTag, "Failed to load texture '" + location + "' for package '" + packageName + "'");
        return;
    }
    // Weak, so that a texture still loading does not keep a removed package alive.
    std::weak_ptr<ui::UIPackage> weakOwner = owner;
    WhenDone(handle, [handle, location, packageName, itemId, weakOwner] {
        auto texture = handle->IsValid() && handle->Status() == pkg::OperationStatus::Succeed
                           ? handle->GetAssetObject<engine::Texture2D>()
                           : nullptr;
        if (!texture) {
            handle->Release();
            Log::LogError(kTag, "Failed to load texture '" + location + "' for package '" + packageName + "'");
            return;
        }
        auto package = weakOwner.lock();
        // The name comparison catches a package that was removed and added again during the wait.
        // Without it this handle would be filed under the new package while the texture went to
        // the old one.
        if (!package || package->isDisposed() || ui::UIPackage::GetByName(packageName) != package) {
            handle->Release();
            return;
        }
        ui::PackageItem* target = package->GetItem(itemId);
        if (!target) {
            handle->Release();
            return;
        }
        // Filed under the package, so the texture's handle lives until the package is removed.
        AddPkgAssetHandle(packageName, handle);
        // The handle owns the texture; the item only shows it.
        target->SetItemAsset(std::move(texture));
    });
}

// --- giving references back ----------------------------------------------------------------------

void WidgetManager::ReducePackageRef(const std::string& pkgName) {
    // Tested before the toolkit, because a package whose dependencies are still loading is already
    // in the toolkit but has no count to lower.
    if (packageRefs().loadingCallbacks.count(pkgName) != 0) {
        // The load will grant this holder its reference; take it back once it does.
        ++packageRefs().pendingReleases[pkgName];
        return;
    }
    if (!InToolkit(pkgName)) {
        Log::LogError(kTag, "Package " + pkgName + " 减少引用的时候已经不存在.");
        return;
    }
    // In the toolkit without a count means that no reference was taken through this class, so
    // there is none to give back.
    const auto it = packageRefs().pkgRef.find(pkgName);
    if (it == packageRefs().pkgRef.end()) return;
    // A surplus release is logged and the count stays where it is, so it cannot cancel a reference
    // taken later.
    if (it->second <= 0) {
        Log::LogError(kTag, "PackageRef < 0! PkgName:" + pkgName);
        return;
    }
    const int32_t count = --it->second;
    // A count held only by the dependencies of other packages may be a cycle the pass collects.
    int32_t holders = 0;
    // Counts how often the name stands in the dependency lists. If a drop leaves 2 and two
    // packages list this one, no outside holder is left and the cycle search is requested; if one
    // package lists it, 2 > 1 and nothing is scheduled.
    if (count > 0)
        for (const auto& [holder, dependencies] : packageRefs().dependencyRefs)
            holders += static_cast<int32_t>(std::count(dependencies.begin(), dependencies.end(), pkgName));
    if (count <= holders) {
        packageRefs().releaseUnusedRequested = true;
        // Restarting the timer postpones the pass, so a series of such drops is handled together,
        // one CheckInterval after the last.
        packageRefs().timer = 0.0f;
        if (count > 0) packageRefs().cycleCheckRequested = true;
    }
}

// The synchronous form starts no load. It raises an existing count; for a package that is absent
// or still loading it just warns, and the caller holds no reference.
void WidgetManager::AddPackageRef(const std::string& pkgName) {
    if (packageRefs().pkgRef.count(pkgName) != 0) {
        ChangePackageRef(pkgName, 1);
        return;
    }
    Log::LogWarning(kTag, " AddPackageRef for '" + pkgName +
                              "' is deprecated. Please use AddPackageRefAsync with a callback to ensure the package is "
                              "loaded before accessing its resources.");
}

void WidgetManager::OnLateUpdate() {
    if (!packageRefs().releaseUnusedRequested) return;
    // Unscaled time keeps the delay running while the game's time scale is zero.
    packageRefs().timer += engine::Time::unscaledDeltaTime();
    if (packageRefs().timer < CheckInterval) return;
    packageRefs().timer = 0.0f;
    // Cleared before the pass, because removing a package gives back its dependencies and may
    // request another pass. If A needs B, this pass removes A and drops B to 0, and B goes one
    // interval later; clearing afterwards would lose that request.
    packageRefs().releaseUnusedRequested = false;
    ReleaseUnusedUIResources();
    if (AssetPackageManager* manager = AssetPackageManager::Instance()) manager->UnloadUnusedAssetsAsync();
}

// Finds counted packages that nothing outside holds. From each count it subtracts the references
// held by dependency lists, then walks from the packages with some left. With A and B needing each
// other at count 1, both fall to 0, nothing reaches them and both are collected. One outside
// holder of A makes its count 2, leaves 1, and keeps both.
void WidgetManager::CollectUnreachable(std::vector<std::string>& names) {
    std::map<std::string, int32_t> external(packageRefs().pkgRef);
    for (const auto& [holder, dependencies] : packageRefs().dependencyRefs) {
        // A holder without a count may still be loading. Its references are left in as if they
        // were external, so its dependencies are not collected under it.
        if (packageRefs().pkgRef.count(holder) == 0) continue;
        for (const auto& dependency : dependencies)
            if (auto it = external.find(dependency); it != external.end()) --it->second;
    }
    std::set<std::string> reachable;
    std::vector<std::string> stack;
    // Packages at zero are starting points too. The caller has already listed them, and what they
    // depend on is given back when they are removed, not collected here.
    for (const auto& [name, count] : external)
        if (count > 0 || packageRefs().pkgRef.at(name) <= 0) stack.push_back(name);
    while (!stack.empty()) {
        const std::string name = stack.back();
        stack.pop_back();
        // A name seen before is skipped, which is what ends the walk inside a cycle.
        if (!reachable.insert(name).second) continue;
        if (auto it = packageRefs().dependencyRefs.find(name); it != packageRefs().dependencyRefs.end())
            for (const auto& dependency : it->second)
                if (packageRefs().pkgRef.count(dependency) != 0) stack.push_back(dependency);
    }
    for (const auto& [name, count] : packageRefs().pkgRef)
        if (count > 0 && reachable.count(name) == 0) names.push_back(name);
}

void WidgetManager::ReleaseUnusedUIResources() {
    // The names are gathered before anything is removed, since removal erases from the map that is
    // being walked.
    auto names = StringListPool().Get();
    names->clear();
    for (const auto& [name, count] : packageRefs().pkgRef)
        if (count <= 0) names->push_back(name);
    // Packages whose references all come from the dependencies of other counted packages, none
    // of which is held from outside (a dependency cycle), go as well. Only a drop that left a
    // package held by dependencies alone can have made one.
    if (packageRefs().cycleCheckRequested) {
        packageRefs().cycleCheckRequested = false;
        CollectUnreachable(*names);
    }
    // Tells RemovePackageInternal which packages leave together. In a cycle of A and B, removing B
    // would otherwise give back a reference on A, which has already left the toolkit, and log an
    // error.
    const std::set<std::string> removing =
        names->empty() ? std::set<std::string>{} : std::set<std::string>(names->begin(), names->end());
    for (const auto& name : *names) {
        packageRefs().pkgRef.erase(name);
        RemovePackageInternal(name, removing);
    }
    // Noted now because the list is emptied before it returns to the pool.
    const bool removed = !names->empty();
    names->clear();
    StringListPool().Release(names);
    // The report goes to the log when the pass changed something.
    if (removed) Log::LogInfo(kTag, DumpUIAssetRefsForTest("After ReleaseUnusedUIResources"));
}

void WidgetManager::RemovePackage(const std::string& pkgName) {
    // A removal by the scripts forgets the count too, so no later request trusts a package the
    // toolkit no longer has.
    packageRefs().pkgRef.erase(pkgName);
    // With an empty set the references on all listed dependencies are given back.
    RemovePackageInternal(pkgName, {});
}

void WidgetManager::RemovePackageInternal(const std::string& pkgName, const std::set<std::string>& removing) {
    if (!InToolkit(pkgName)) return;
    std::vector<std::string> dependencies;
    if (auto it = packageRefs().dependencyRefs.find(pkgName); it != packageRefs().dependencyRefs.end()) {
        // The list is taken out before the references go back, because ReducePackageRef counts
        // holders from dependencyRefs and would still count this package among them.
        dependencies.swap(it->second);
        packageRefs().dependencyRefs.erase(it);
    }
    for (const auto& dependency : dependencies)
        if (removing.count(dependency) == 0) ReducePackageRef(dependency);
    // The toolkit lets go of the package first and the handles follow, since they own the textures
    // its items show.
    ui::UIPackage::RemovePackage(pkgName);
    RemovePkgAssetHandle(pkgName);
}

void WidgetManager::ResetPackages() {
    if (auto& refs = RefsSlot()) {
        for (auto& [name, handles] : refs->pkgAssetHandle) {
            // Names can outlive their packages in the handle map, so a count or a dependency list
            // is needed as the sign that the package was added or adopted here.
            if (refs->pkgRef.count(name) != 0 || refs->dependencyRefs.count(name) != 0) ui::UIPackage::RemovePackage(name);
            for (auto& handle : handles)
                if (handle) handle->Release();
        }
        // Drops the counts, pending releases and waiting callbacks together; those callbacks are
        // not called.
        refs.reset();
    }
    // Outside the test because the image cache is separate from the package state and may be
    // filled without it.
    ClearSingleImgCache();
}

// --- report --------------------------------------------------------------------------------------

std::string WidgetManager::DumpUIAssetRefsForTest(const std::string& tag) {
    // Reads through packageRefs(), so a dump taken after a reset creates an empty state and
    // reports zero packages.
    std::string out;
    out.reserve(2048);
    out += "[Widget][RefDump]";
    if (!tag.empty()) out += " " + tag;
    out += "\n";
    out += "PackageRef Count: " + std::to_string(packageRefs().pkgRef.size()) + "\n";
    for (const auto& [name, count] : packageRefs().pkgRef) out += "  Package: " + name + ", Ref: " + std::to_string(count) + "\n";
    out += "PackageAssetHandle Count: " + std::to_string(packageRefs().pkgAssetHandle.size()) + "\n";
    for (const auto& [name, handles] : packageRefs().pkgAssetHandle) {
        const auto valid = std::count_if(handles.begin(), handles.end(), [](const HandlePtr& h) { return h && h->IsValid(); });
        out += "  Package: " + name + ", Handles: " + std::to_string(handles.size()) + ", Valid: " + std::to_string(valid) + "\n";
        for (size_t i = 0; i < handles.size(); ++i) {
            const auto& h = handles[i];
            if (!h) {
                out += "    [" + std::to_string(i) + "] null\n";
                continue;
            }
            // Status and location are read from valid handles only; a released one is printed as
            // "Released" with an empty asset.
            const bool isValid = h->IsValid();
            out += "    [" + std::to_string(i) + "] Valid: " + (isValid ? "True" : "False") +
                   ", Status: " + (isValid ? pkg::OperationStatusName(h->Status()) : "Released") +
                   ", Asset: " + (isValid ? h->location() : std::string()) + "\n";
        }
    }
    const auto& cache = singleImgCache;
    out += "SingleImgCache Count: " + std::to_string(cache.size()) + "\n";
    for (const auto& [path, entry] : cache) {
        const bool handleValid = entry.handle && entry.handle->IsValid();
        out += "  Asset: " + path + ", Texture: " + (entry.texture ? "True" : "False") +
               ", HandleValid: " + (handleValid ? "True" : "False") +
               ", Status: " + (handleValid ? pkg::OperationStatusName(entry.handle->Status()) : "Released") + "\n";
    }
    return out;
}

}  // namespace stalwyn
