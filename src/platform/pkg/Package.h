#pragma once
// One named asset package: its play mode, its active manifest, its loads and its cache.
//
//   auto package = PackageSystem::CreatePackage("Main");
//   auto init = package->InitializeAsync(InitializeParameters::Host(remote));
//   ... co_await init->Task();
//   auto version = package->RequestPackageVersionAsync();      // newest version on the host
//   auto update = package->UpdatePackageManifestAsync(version->packageVersion());
//   auto downloader = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
//   downloader->BeginDownload();
//   auto handle = package->LoadAssetAsync("assets/res/ui/main");
//
// Every operation and every handle completes on the main thread through the frame loop (the
// package system's frame hook); a load whose asset is already loaded is done at once. Loads made
// before the package is initialised, or of a location the manifest does not know, give handles
// that fail with a reason. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/bundles/BundleLoad.h"
#include "platform/pkg/bundles/BundleStore.h"
#include "platform/pkg/InitializeParameters.h"
#include "platform/pkg/LocationTable.h"
#include "platform/pkg/manifest/PackageManifest.h"
#include "platform/pkg/handles/RawFileHandle.h"
#include "platform/pkg/bundles/ResourceDownloader.h"
#include "platform/pkg/handles/SceneHandle.h"
#include "platform/pkg/operations/StepOperation.h"

namespace stalwyn::pkg {

class Package : public std::enable_shared_from_this<Package> {
public:
    /// Use PackageSystem::CreatePackage.
    explicit Package(std::string name);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& packageName() const { return name_; }
    PlayMode playMode() const { return mode_; }

    // --- initialisation, version, manifest ----------------------------------------------------
    /// Sets the package up for its play mode (see PlayMode). A package initialises once: while an
    /// initialisation runs, or after one succeeded, further calls hand back that operation; after
    /// a failure a new call tries again.
    std::shared_ptr<PackageOperation> InitializeAsync(InitializeParameters parameters);
    OperationStatus initializeStatus() const;
    /// The active manifest's version; empty before one is active.
    std::string GetPackageVersion() const;
    /// Asks for the newest version: the host's version file in Host and Web modes (with the time
    /// appended to the URL when `appendTimeTicks`, so caches in between are bypassed), the
    /// built-in one offline. `timeoutSeconds` applies to each of the two tries (main, fallback).
    std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(
        bool appendTimeTicks = true, int timeoutSeconds = 60);
    /// Makes `version`'s manifest the active one: from the manifest cache when it holds a good
    /// copy, else from the host (hash file, then the manifest, checked against it). Offline and
    /// in editor simulation only the package's own version is accepted.
    std::shared_ptr<PackageOperation> UpdatePackageManifestAsync(const std::string& version,
                                                                 int timeoutSeconds = 60);
    /// The active manifest; nullptr before initialisation.
    std::shared_ptr<const PackageManifest> manifest() const { return manifest_; }
    bool CheckLocationValid(const std::string& location) const;

    // --- loads -----------------------------------------------------------------------------------
    std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& location, uint32_t priority = 0);
    /// Loads now, blocking the caller (and fetching from the host when it has to).
    std::shared_ptr<AssetHandle> LoadAssetSync(const std::string& location);
    std::shared_ptr<RawFileHandle> LoadRawFileAsync(const std::string& location,
                                                    uint32_t priority = 0);
    std::shared_ptr<RawFileHandle> LoadRawFileSync(const std::string& location);
    std::shared_ptr<SceneHandle> LoadSceneAsync(
        const std::string& location, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
        uint32_t priority = 100);

    // --- unloading -------------------------------------------------------------------------------
    /// Unloads the assets no valid handle holds, and then the bundles no loaded asset needs; with
    /// `loopCount` passes at most (an unload can leave more unused).
    std::shared_ptr<PackageOperation> UnloadUnusedAssetsAsync(int loopCount = 10);
    /// Unloads every asset and raw file: their handles become invalid, running loads fail, asset
    /// objects read as destroyed. Loaded scenes stay.
    std::shared_ptr<PackageOperation> UnloadAllAssetsAsync();
    size_t loadedAssetCount() const { return loads_.size(); }
    size_t loadedBundleCount() const { return bundles_.size(); }

    // --- downloads and cache ---------------------------------------------------------------------
    /// The bundles with any of `tags` that the cache lacks (Host mode; none in the other modes).
    std::shared_ptr<ResourceDownloader> CreateResourceDownloader(
        const std::vector<std::string>& tags, int downloadingMaxNumber, int failedTryAgain);
    /// The bundles of `locations` (and with `recursive` of their dependencies) that the cache
    /// lacks. Throws std::invalid_argument for a location the manifest does not know, and
    /// std::logic_error before initialisation.
    std::shared_ptr<ResourceDownloader> CreateBundleDownloader(
        const std::vector<std::string>& locations, bool recursive, int downloadingMaxNumber,
        int failedTryAgain);
    /// Deletes cached bundle and manifest files the active manifest does not use.
    std::shared_ptr<PackageOperation> ClearUnusedCacheFilesAsync();
    /// Deletes every cached bundle file.
    std::shared_ptr<PackageOperation> ClearAllCacheFilesAsync();
    /// persistent data / cache folder name / package / "BundleFiles".
    std::filesystem::path cacheFolder() const;

    /// Fails running operations and unloads everything (PackageSystem::DestroyPackage).
    void Destroy();

private:
    void Initialize(const InitializeParameters& parameters, StepOperation& op);
    std::shared_ptr<AssetLoad> FindOrStartLoad(const std::string& location,
                                               AssetLoad::Purpose purpose, uint32_t priority,
                                               bool start);
    std::vector<std::shared_ptr<BundleLoad>> BundlesFor(const AssetEntry& asset);
    std::shared_ptr<StepOperation> Start(std::shared_ptr<StepOperation> op);
    std::string NotReady() const;
    void Activate(std::shared_ptr<const PackageManifest> manifest);

    std::string name_;
    PlayMode mode_ = PlayMode::Offline;
    std::shared_ptr<PackageOperation> initialize_;
    std::shared_ptr<BundleStore> store_;
    std::shared_ptr<const PackageManifest> manifest_;
    std::shared_ptr<const PackageManifest> builtinManifest_;
    std::map<std::string, std::shared_ptr<AssetLoad>> loads_;
    // The loads of loads_ by location, for asset and raw-file loads under the active manifest:
    // a load asked for again is found with one lookup of the location as it is given. Emptied
    // whenever the manifest changes or before loads are unloaded; the table above stays the
    // authority.
    //
    // Each entry also keeps the last handle it gave out. Once nobody else holds that handle (its
    // caller released or dropped it) the next load of the location hands the same object out
    // again instead of making one, so a load of an asset already loaded costs the lookup and a
    // share of the handle. Only handles of finished loads are given out again: their completion
    // handlers have all run.
    struct Hit {
        std::shared_ptr<AssetLoad> load;
        std::shared_ptr<HandleBase> handle;
    };
    using HitTable = LocationTable<Hit>;
    template <class Handle>
    std::shared_ptr<Handle> Load(const std::string& location, AssetLoad::Purpose purpose,
                                 uint32_t priority, bool now);
    /// Drops the hit tables and with them the handles only they still hold (which releases them).
    void ForgetHits();
    HitTable assetHits_, rawFileHits_;
    std::map<std::string, std::shared_ptr<BundleLoad>> bundles_;
    bool destroyed_ = false;
};

}  // namespace stalwyn::pkg
