/*
 * Forwards asset, raw-file and scene loads to the AssetPackageManager and lets callers refer to
 * held handles by number. Start must run once the manager exists, because most loads go through
 * the reference it stores; LegacyLoad asks for the live instance each time instead. Completion
 * callbacks wait in FrameTask, while the scene table carries a load's handle and unload callback
 * from LoadSceneAsync to UnLoadSceneAsync. GetPath separately translates legacy bundle and asset
 * names into package locations. Shutdown releases the held assets and forgets the manager.
 */
#include "assets/package/ResourceLoader.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/paths/PathTool.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "ResourceLoader";
// ".assetpack" once its "." has become "/".
constexpr size_t kSuffixLength = 10;

// The unsigned char parameter matters: std::tolower is undefined for negative values, which bytes
// of non-ASCII text can be as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.starts_with(prefix);
}

// "character/hero.body.assetpack" becomes "character/hero/body/assetpack", and cutting ten
// characters leaves "character/hero/body". Only the length is checked, not the ending itself, so
// callers must pass names that carry the suffix.
std::string DotsToSlashesWithoutSuffix(const std::string& bundle) {
    // Without this check the subtraction below would wrap around to a huge size.
    if (bundle.size() < kSuffixLength)
        throw std::invalid_argument("ResourceLoader.GetPath: bundle name '" + bundle +
                                    "' is too short to carry its suffix");
    std::string path = bundle;
    std::replace(path.begin(), path.end(), '.', '/');
    path.resize(path.size() - kSuffixLength);
    return path;
}

/// One "/" between parts, none added after a part already ending in "/", empty parts skipped.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& part : parts) {
        if (part.empty()) continue;
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

}  // namespace

// Tells whether the manager still exists without keeping it alive; the raw pointer beside it is
// what calls go through. Start and Shutdown change both together.
std::weak_ptr<AssetPackageManager> ResourceLoader::s_assetPackageManagerInstance;
AssetPackageManager* ResourceLoader::s_assetPackageManager = nullptr;
// Last asset id given out. It is raised before use, so the first id is 1 and 0 never names an
// asset.
int64_t ResourceLoader::_assetPackageHandler = 0;
std::map<int64_t, ResourceLoader::AssetHandlePtr> ResourceLoader::_assetPackageHandles;
// Scene ids count separately, so an asset and a scene may carry the same number.
int64_t ResourceLoader::_assetPackageSceneHandler = 0;
std::map<int64_t, ResourceLoader::SceneEntry> ResourceLoader::_assetPackageSceneHandles;

// Fixed locations looked up by the exact bundle name before the general rule applies. They matter
// where that rule gives something else: "soundassets/bytes.master.strings.assetpack" would become
// "soundassets/bytes/master/strings", but the file name here keeps its dot, and the character
// entries repeat their last part.
const std::map<std::string, std::string> ResourceLoader::bundelmap = {
    {"soundassets/bytes.master.assetpack", "soundassets/bytes/master"},
    {"soundassets/bytes.master.strings.assetpack", "soundassets/bytes/master.strings"},
    {"soundassets/banks.desktop.master.assetpack", "soundassets/banks/desktop/master"},
    {"soundassets/banks.desktop.master.strings.assetpack",
     "soundassets/banks/desktop/master.strings"},
    {"soundassets/bytes.ui.assetpack", "soundassets/bytes/ui"},
    {"character/ui.roleshow3dui.assetpack", "character/ui/roleshow3dui/roleshow3dui"},
    {"character/ui.p_tanchuang_02.assetpack", "character/ui/p_tanchuang_02/p_tanchuang_02"},
    {"character/ui.p_tanchuang_01.assetpack", "character/ui/p_tanchuang_01/p_tanchuang_01"},
    {"character/ui.p_tanchuang_03.assetpack", "character/ui/p_tanchuang_03/p_tanchuang_03"},
    {"character/ui.beijing_01.assetpack", "character/ui/beijing_01/beijing_01"},
    {"character/ui.yaoqinghan.assetpack", "character/ui/yaoqinghan/yaoqinghan"},
    {"character/monster.transparent_test.assetpack",
     "character/monster/transparent_test/transparent_test"},
};

// Without an instance this stores null, and loads through Manager fail with a log entry until
// Start runs again.
void ResourceLoader::Start() {
    AssetPackageManager* instance = AssetPackageManager::Instance();
    s_assetPackageManagerInstance =
        instance ? instance->sharedAs<AssetPackageManager>() : std::weak_ptr<AssetPackageManager>();
    s_assetPackageManager = instance;
}

void ResourceLoader::Shutdown() {
    // The table is moved out before anything is released, so code reached from a Release finds it
    // empty instead of changing it during the loop.
    auto assets = std::move(_assetPackageHandles);
    _assetPackageHandles.clear();
    for (auto& [id, handle] : assets)
        if (handle) handle->Release();
    // Scene entries are only dropped: no unload is started here and no unload callback runs.
    _assetPackageSceneHandles.clear();
    // Numbering starts over, so an id kept from before Shutdown must not be used afterwards; the
    // next asset is 1 again.
    _assetPackageHandler = 0;
    _assetPackageSceneHandler = 0;
    s_assetPackageManagerInstance.reset();
    s_assetPackageManager = nullptr;
}

AssetPackageManager* ResourceLoader::Manager() {
    // The pointer is only followed while the weak reference says it lives; checking that takes
    // no share of it (loads run on the main thread, where nothing frees it meanwhile).
    AssetPackageManager* manager =
        s_assetPackageManagerInstance.expired() ? nullptr : s_assetPackageManager;
    // An unexpired reference only shows that the memory exists, so the component is also asked
    // whether it is alive.
    if (manager == nullptr || !manager->IsAlive()) {
        Log::LogError(kTag, "ResourceLoader.Start has not stored a live AssetPackageManager");
        return nullptr;
    }
    return manager;
}

// --- location API -------------------------------------------------------------------------------

ResourceLoader::AssetHandlePtr ResourceLoader::LocationLoad(const std::string& location) {
    AssetPackageManager* manager = Manager();
    return manager ? manager->LoadAssetAsync(location) : nullptr;
}

ResourceLoader::AssetHandlePtr ResourceLoader::LoadAssetSync(const std::string& location) {
    AssetPackageManager* manager = Manager();
    return manager ? manager->LoadAssetSync(location) : nullptr;
}

// The error text is read before the release, and the caller should treat the handle as finished
// afterwards.
void ResourceLoader::WarnLoadFailed(pkg::AssetHandle& handle) {
    Log::LogWarning(kTag, "LoadAssetAsync failed: " + handle.LastError());
    handle.Release();
}

// --- legacy API ----------------------------------------------------------------------------------

ResourceLoader::AssetHandlePtr ResourceLoader::LegacyLoad(const std::string& location, bool sync) {
    AssetPackageManager* manager = AssetPackageManager::Instance();
    if (!manager) {
        Log::LogError(kTag, "AssetPackageManager instance is null, cannot load " + location);
        return nullptr;
    }
    return sync ? manager->LoadAssetSync(location) : manager->LoadAssetAsync(location);
}

// A null handle is stored too and still uses up an id; ReleaseAsset and Shutdown test for it.
int64_t ResourceLoader::Store(AssetHandlePtr handle) {
    const int64_t id = ++_assetPackageHandler;
    _assetPackageHandles.emplace(id, std::move(handle));
    return id;
}

// An unknown or already released id is ignored, so releasing twice does nothing the second time.
void ResourceLoader::ReleaseAsset(int64_t id) {
    auto it = _assetPackageHandles.find(id);
    if (it == _assetPackageHandles.end()) return;
    // The entry leaves the table before Release runs, so HoldsAsset already answers false to
    // anything called from there.
    AssetHandlePtr handle = std::move(it->second);
    _assetPackageHandles.erase(it);
    if (handle) handle->Release();
}

size_t ResourceLoader::heldAssetCount() {
    return _assetPackageHandles.size();
}
size_t ResourceLoader::heldSceneCount() {
    return _assetPackageSceneHandles.size();
}
bool ResourceLoader::HoldsAsset(int64_t id) {
    return _assetPackageHandles.contains(id);
}

// --- raw files -----------------------------------------------------------------------------------

ResourceLoader::RawFileHandlePtr ResourceLoader::LoadRawFileSync(const std::string& location) {
    AssetPackageManager* manager = Manager();
    // A missing manager throws here, whereas asset and scene loads answer null.
    if (!manager) throw std::logic_error("ResourceLoader.LoadRawFileSync: no AssetPackageManager");
    return manager->LoadRawFileSync(location);
}

ResourceLoader::RawFileHandlePtr ResourceLoader::LoadRawFileAsync(const std::string& location,
                                                                  RawFileCallback callback) {
    AssetPackageManager* manager = Manager();
    if (!manager) throw std::logic_error("ResourceLoader.LoadRawFileAsync: no AssetPackageManager");
    RawFileHandlePtr handle = manager->LoadRawFileAsync(location);
    // An invalid handle also ends the wait, so one released early does not leave a task polling
    // for it. If the handle is already done, the callback runs before this function returns.
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                         [handle, callback = std::move(callback)] {
                             // Being done is not the same as having succeeded, so the callback has
                             // to check the handle before relying on the data.
                             if (callback) callback(handle->GetRawFileData(), handle);
                         });
    return handle;
}

// --- scenes --------------------------------------------------------------------------------------

ResourceLoader::SceneHandlePtr ResourceLoader::LoadSceneAsync(const std::string& location,
                                                              SceneCallback callback,
                                                              engine::LoadSceneMode mode) {
    AssetPackageManager* manager = Manager();
    if (!manager) return nullptr;
    SceneHandlePtr handle = manager->LoadSceneAsync(location, mode);
    // Without a handle the callback is never called; the null result is the only sign of failure.
    if (!handle) return nullptr;
    FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                         [handle, callback = std::move(callback)] {
                             if (callback) callback(handle);
                         });
    return handle;
}

int64_t ResourceLoader::LoadSceneAsync(const std::string& location, const std::string& sceneName,
                                       SceneLoadedCallback callback,
                                       SceneUnloadCallback unloadCallback,
                                       engine::LoadSceneMode mode) {
    // The id is taken before the load is tried, so a failed load uses one up as well.
    const int64_t sceneId = ++_assetPackageSceneHandler;
    AssetPackageManager* manager = Manager();
    SceneHandlePtr handle = manager ? manager->LoadSceneAsync(location, mode) : nullptr;
    // The entry goes in before the completion step can run: a handle that is already done calls
    // back inside this call, and a callback that unloads at once must find its id.
    _assetPackageSceneHandles[sceneId] =
        SceneEntry{handle, std::move(unloadCallback), location, sceneName};
    // The entry stays with a null handle and the load callback never runs. The caller gets a
    // normal id and can still pass it to UnLoadSceneAsync, which then just removes the entry.
    if (!handle) return sceneId;
    FrameTask::WaitUntil(
        [handle] { return handle->IsDone() || !handle->IsValid(); },
        [handle, sceneId, location, sceneName, mode, callback = std::move(callback)] {
            if (callback) callback(handle, sceneId, location, sceneName, mode);
        });
    return sceneId;
}

// An id works once: unloading it again, or an id never given out, throws, unlike ReleaseAsset.
void ResourceLoader::UnLoadSceneAsync(int64_t sceneId) {
    auto it = _assetPackageSceneHandles.find(sceneId);
    if (it == _assetPackageSceneHandles.end())
        throw std::out_of_range("The given key '" + std::to_string(sceneId) +
                                "' was not present in the dictionary.");
    // Moved out before the erase destroys it, as the completion step below still needs the
    // callback and names.
    SceneEntry entry = std::move(it->second);
    _assetPackageSceneHandles.erase(it);
    // A load that never got a handle has nothing to unload, so its unload callback is not called
    // either.
    if (!entry.handle) return;
    std::shared_ptr<pkg::PackageOperation> unload = entry.handle->UnloadAsync();
    unload->AddCompleted([entry, sceneId](pkg::PackageOperation& op) {
        // The entry's copy keeps the scene handle alive until the unload has finished.
        if (entry.unloadCallback)
            entry.unloadCallback(op.shared_from_this(), sceneId, entry.location, entry.sceneName);
    });
}

// Skips one scene id without storing an entry: with the counter at 4 it becomes 5, and the next
// scene load gets 6.
void ResourceLoader::UpdateSceneAssetHandlerCnt() {
    ++_assetPackageSceneHandler;
}
int64_t ResourceLoader::GetSceneAssetHandlerCnt() {
    return _assetPackageSceneHandler;
}

// --- names ---------------------------------------------------------------------------------------

std::string ResourceLoader::PathNormalizeToLower(const std::string& path) {
    std::string text = path;
    // Backslashes are changed first so that mixed pairs collapse too: "a\/b" becomes "a//b" and
    // then "a/b".
    std::replace(text.begin(), text.end(), '\\', '/');
    text = Lower(std::move(text));
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // One left-to-right pass: "///" becomes "//", as a single replace would leave it.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            out += '/';
            // Steps over the second slash of the pair, so a third one is judged on its own.
            ++i;
            continue;
        }
        out += text[i];
    }
    return Lower(std::move(out));
}

// The prefix tests run in order and the first match decides. Prefixes and table keys are compared
// with the bundle name as given, case included, while the asset name is lowered up front.
std::string ResourceLoader::GetPath(const std::string& bundle, const std::string& name) {
    const std::string lowerName = Lower(name);
    // For widgets only the asset name counts; the rest of the bundle name is ignored.
    if (StartsWith(bundle, "widget"))
        return PathTool::PathCombineSimple("assets/res/ui/package", lowerName);
    // Scenes always get the name appended, even when the bundle already ends in it:
    // "environment/scenes.town.assetpack" with "Town" gives
    // "assets/arts/environment/scenes/town/town".
    if (StartsWith(bundle, "environment/scenes"))
        return PathNormalizeToLower(
            Join({"assets/arts/", DotsToSlashesWithoutSuffix(bundle), lowerName}));
    auto mapped = bundelmap.find(bundle);
    const std::string path =
        mapped != bundelmap.end() ? mapped->second : DotsToSlashesWithoutSuffix(bundle);
    // Returned as it stands: no "assets/arts/" in front, no lowering and no asset name added.
    if (StartsWith(bundle, "assets/res/")) return path;
    // A name found anywhere in the bundle name is taken as already part of the path.
    // "character/hero.body.assetpack" with "Body" gives "assets/arts/character/hero/body"; with
    // "Head" the last line gives "assets/arts/character/hero/body/head". An empty name counts as
    // found.
    if (bundle.find(lowerName) != std::string::npos)
        return PathNormalizeToLower(Join({"assets/arts/", path}));
    return PathNormalizeToLower(Join({"assets/arts/", path, lowerName}));
}

}  // namespace stalwyn
