#pragma once
// The static facade every subsystem (and the scripts) loads assets, raw files and scenes through;
// every load goes to the default package "Main" by way of AssetPackageManager.
//
// Two styles, and the difference is who holds what:
// - Location loads ("assets/res/ui/main") hand the package handle to the caller, who owns it and
//   releases it.
// - Legacy loads (bundle name + asset name, mapped by GetPath) keep the package handle here and
//   hand out a 64-bit id (from 1, never reused); the caller owns the id and gives it back with
//   ReleaseAsset. Releasing an id twice, or one never issued, is harmless.
// Scenes come in the same two forms. Asynchronous completions always arrive on the main thread,
// at once (inside the call) when the handle is already done.
//
// Location, raw-file and scene loads need Start() to have stored the manager; legacy loads use
// AssetPackageManager::Instance() directly. Without a manager or a default package a load logs an
// error and gives a null handle (location form) or an id holding nothing (legacy form).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/FrameTask.h"
#include "core/log/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/operations/PackageOperation.h"
#include "platform/pkg/handles/RawFileHandle.h"
#include "platform/pkg/handles/SceneHandle.h"

namespace stalwyn {

class ResourceLoader {
public:
    using AssetHandlePtr = std::shared_ptr<pkg::AssetHandle>;
    using RawFileHandlePtr = std::shared_ptr<pkg::RawFileHandle>;
    using SceneHandlePtr = std::shared_ptr<pkg::SceneHandle>;

    template <class T>
    using LocationCallback = std::function<void(std::shared_ptr<T> asset, AssetHandlePtr handle)>;
    template <class T>
    using LegacyCallback = std::function<void(std::shared_ptr<T> asset, int64_t id,
                                              const std::string& bundle, const std::string& name)>;
    using RawFileCallback =
        std::function<void(const std::vector<uint8_t>& bytes, RawFileHandlePtr handle)>;
    using SceneCallback = std::function<void(SceneHandlePtr handle)>;
    using SceneLoadedCallback =
        std::function<void(SceneHandlePtr handle, int64_t sceneId, const std::string& location,
                           const std::string& sceneName, engine::LoadSceneMode mode)>;
    using SceneUnloadCallback =
        std::function<void(std::shared_ptr<pkg::PackageOperation> operation, int64_t sceneId,
                           const std::string& location, const std::string& sceneName)>;

    /// Stores AssetPackageManager's instance for the location, raw-file and scene loads.
    static void Start();
    /// The client's shutdown: gives back every asset and scene handle it holds (scenes are not
    /// unloaded: the engine's scenes go with the engine), forgets the manager and counts ids from
    /// 1 again.
    static void Shutdown();

    // --- location API -------------------------------------------------------------------------
    /// Calls back once the handle is done: with the asset as T (null when the load failed or the
    /// asset is another type), and the receiver then owns the handle. A handle that is no longer
    /// valid by then is released here, with a warning, and no callback runs.
    template <class T>
    static AssetHandlePtr LoadAssetAsync(const std::string& location,
                                         LocationCallback<T> callback) {
        AssetHandlePtr handle = LocationLoad(location);
        if (!handle) return nullptr;
        FrameTask::WaitUntil([handle] { return handle->IsDone() || !handle->IsValid(); },
                             [handle, callback = std::move(callback)] {
                                 if (!handle->IsValid()) {
                                     WarnLoadFailed(*handle);
                                     return;
                                 }
                                 if (callback) callback(handle->GetAssetObject<T>(), handle);
                             });
        return handle;
    }
    /// The caller reads the asset from the handle and releases it.
    static AssetHandlePtr LoadAssetSync(const std::string& location);

    // --- legacy bundle-and-name API -----------------------------------------------------------
    /// Calls back (with the bundle and name as given) when the load succeeded while its id is
    /// still held; a failed load calls nothing and its id still has to be released.
    template <class T>
    static int64_t LoadAssetAsync(const std::string& bundle, const std::string& name,
                                  LegacyCallback<T> callback) {
        const std::string location = GetPath(bundle, name);
        AssetHandlePtr handle = LegacyLoad(location, /*sync=*/false);
        const int64_t id = Store(handle);
        if (!handle) return id;
        auto token = std::make_shared<pkg::HandleBase::CompletedId>(0);
        auto ran = std::make_shared<bool>(false);
        *token = handle->AddCompleted(
            [token, ran, id, bundle, name, callback = std::move(callback)](pkg::AssetHandle& h) {
                *ran = true;
                if (*token != 0) h.RemoveCompleted(*token);
                if (callback && h.IsValid() && h.Status() == pkg::OperationStatus::Succeed &&
                    HoldsAsset(id))
                    callback(h.GetAssetObject<T>(), id, bundle, name);
            });
        // Handlers of a handle that was already done ran inside AddCompleted, before the id of
        // the handler was known; it is spent, nothing to remove.
        if (*ran) *token = 0;
        return id;
    }
    /// `asset` is the loaded object as T, or null; the id is issued either way.
    template <class T>
    static int64_t LoadAssetSync(const std::string& bundle, const std::string& name,
                                 std::shared_ptr<T>& asset) {
        AssetHandlePtr handle = LegacyLoad(GetPath(bundle, name), /*sync=*/true);
        asset = handle ? handle->GetAssetObject<T>() : nullptr;
        return Store(handle);
    }
    static void ReleaseAsset(int64_t id);

    // --- raw files (AssetPackageManager::rawFilesPackage) ---------------------------------------
    /// Throws std::logic_error when no raw-file package is set.
    static RawFileHandlePtr LoadRawFileSync(const std::string& location);
    /// Calls back once done, for a failed load too (with no bytes); the caller owns the handle.
    static RawFileHandlePtr LoadRawFileAsync(const std::string& location, RawFileCallback callback);

    // --- scenes ---------------------------------------------------------------------------------
    /// Location form: the caller owns the scene handle; called back once it is done.
    static SceneHandlePtr LoadSceneAsync(const std::string& location, SceneCallback callback,
                                         engine::LoadSceneMode mode);
    /// Id form: the handle stays here under a new scene id until UnLoadSceneAsync; called back
    /// once done with this load's own id.
    static int64_t LoadSceneAsync(const std::string& location, const std::string& sceneName,
                                  SceneLoadedCallback callback, SceneUnloadCallback unloadCallback,
                                  engine::LoadSceneMode mode);
    /// Throws std::out_of_range for a scene id that is not held. The unload callback runs once
    /// the unload has finished.
    static void UnLoadSceneAsync(int64_t sceneId);
    static void UpdateSceneAssetHandlerCnt();
    static int64_t GetSceneAssetHandlerCnt();

    // --- names
    // ------------------------------------------------------------------------------------
    /// The legacy name mapping. Throws std::invalid_argument for a bundle name too short to carry
    /// its ".assetpack" suffix where the suffix is cut.
    static std::string GetPath(const std::string& bundle, const std::string& name);
    static std::string PathNormalizeToLower(const std::string& path);
    static bool IsEditorMode() { return false; }

    /// Ids currently held (for the owners' bookkeeping and tests).
    static size_t heldAssetCount();
    static size_t heldSceneCount();
    static bool HoldsAsset(int64_t id);

private:
    struct SceneEntry {
        SceneHandlePtr handle;
        SceneUnloadCallback unloadCallback;
        std::string location;
        std::string sceneName;
    };

    static AssetHandlePtr LocationLoad(const std::string& location);
    static AssetHandlePtr LegacyLoad(const std::string& location, bool sync);
    static int64_t Store(AssetHandlePtr handle);
    static void WarnLoadFailed(pkg::AssetHandle& handle);
    static AssetPackageManager* Manager();

    static std::weak_ptr<AssetPackageManager> s_assetPackageManagerInstance;
    static AssetPackageManager* s_assetPackageManager;  // followed only while the above lives
    static int64_t _assetPackageHandler;
    static std::map<int64_t, AssetHandlePtr> _assetPackageHandles;
    static int64_t _assetPackageSceneHandler;
    static std::map<int64_t, SceneEntry> _assetPackageSceneHandles;
    static const std::map<std::string, std::string> bundelmap;
};

}  // namespace stalwyn
