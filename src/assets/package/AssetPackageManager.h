#pragma once
// The one component through which the client talks to the asset-package system: it creates and
// remembers the default package "Main" and the play mode it was made for, builds the content
// host URL of a package version, forwards asset, raw-file and scene loads, unloads what nothing
// references, gives the version texts and owns the on-demand download groups.
//
// It sits on a node of the start-up scene that lives for the whole run. The first awoken
// component becomes `Instance()`; a second one logs an error and stays inert.
//
// When it becomes the instance it also installs the hooks that let the lower layers reach the
// packages: MemoryManager's package unloader (the default package's UnloadUnusedAssetsAsync) and
// Common's text-asset reader (a synchronous text load through ResourceLoader). It removes them
// again when it goes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/package/AssetPackageDownloadService.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/Package.h"
#include "platform/pkg/handles/RawFileHandle.h"
#include "platform/pkg/handles/SceneHandle.h"

namespace stalwyn {

class AssetPackageManager : public engine::Component {
public:
    static constexpr const char* DefaultPackageName = "Main";

    AssetPackageManager();
    ~AssetPackageManager() override;

    /// The live instance, or nullptr.
    static AssetPackageManager* Instance();

    /// The first call creates the package (and the package system when it is not up yet), makes
    /// it the system-wide default, remembers it and `playMode` and returns it. Every later call
    /// changes nothing and returns nullptr: a retrying caller keeps what it got the first time,
    /// or asks the package system for the package by name.
    std::shared_ptr<pkg::Package> InitSetDefaultPackage(const std::string& packageName,
                                                        int playMode);
    /// Hook for when the default package's manifest has been updated; nothing to do yet.
    void FinishSetDefaultPackage();

    /// the check-in's content base URL (AssetLayerHooks) + platform folder + packageName + "/" + version; "" (after the
    /// cdn_url_empty milestone and an error) without a content base URL, and "" on a platform
    /// without a content folder.
    std::string GetHostServerURL(const std::string& packageName, const std::string& version);

    // --- loads (default package; raw files from rawFilesPackage) ---------------------------------
    // Without the package a load gives nullptr for assets and scenes (logged); raw-file loads
    // without rawFilesPackage throw std::logic_error, as the caller must have set one.
    std::shared_ptr<pkg::AssetHandle> LoadAssetAsync(const std::string& location);
    std::shared_ptr<pkg::AssetHandle> LoadAssetSync(const std::string& location);
    std::shared_ptr<pkg::RawFileHandle> LoadRawFileSync(const std::string& location);
    std::shared_ptr<pkg::RawFileHandle> LoadRawFileAsync(const std::string& location);
    std::shared_ptr<pkg::SceneHandle> LoadSceneAsync(
        const std::string& location, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    /// Whether the default package knows the location; false without one.
    bool CheckLocationValid(const std::string& location) const;

    /// Starts the default package's unload of unreferenced assets (10 passes) once its
    /// initialisation has succeeded; returns that operation, or nullptr when nothing started.
    std::shared_ptr<pkg::PackageOperation> UnloadUnusedAssetsAsync();

    /// The default package's version; "" and an error without a default package.
    std::string GetResVersion();
    /// "版本号：<application version>-<GetResVersion()>".
    std::string GetShowVersion();
    /// Clears every cached bundle file of package "Main" in a routine on this component; the
    /// outcome goes to the engine log.
    void ClearAllCacheBundleFiles();

    /// The service of the on-demand download groups (tags and bundle groups): callers hold it;
    /// the scripts reach it through the component's methods. nullptr on an inert component.
    AssetPackageDownloadService* downloadService() const { return _downloadService.get(); }

    // --- state
    // ------------------------------------------------------------------------------------
    std::shared_ptr<pkg::Package> defaultPackage;
    /// The package raw files load from; only the scripts set it.
    std::shared_ptr<pkg::Package> rawFilesPackage;
    /// The play mode the default package was created for (pkg::PlayMode's numbers).
    int PlayMode = 0;
    /// Texts kept for the scripts; nothing in the client reads or writes them.
    std::string hostServerIP, resVersion, checkinResult;

    /// The component's content type.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Leave();

    std::unique_ptr<AssetPackageDownloadService> _downloadService;
};

}  // namespace stalwyn
