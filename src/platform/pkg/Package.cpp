#include "platform/pkg/Package.h"

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/device/ConfinedPath.h"
#include "platform/pkg/bundles/FileFetch.h"
#include "platform/pkg/operations/OperationSystem.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/handles/SceneLoad.h"
#include "platform/pkg/manifest/Sha256.h"

namespace stalwyn::pkg {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSimulatedVersion = "Simulate";

/// A load that later loads of its asset share: neither unloaded nor failed (a failed one is
/// tried afresh).
bool Reusable(const AssetLoad& load) {
    return !load.destroyed() && load.status() != OperationStatus::Failed;
}

std::optional<std::string> ReadText(const fs::path& file) {
    return engine::ConfinedPath::ReadRegularFile(file.string());
}

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string CheckedVersion(const std::string& text, const std::string& source) {
    const std::string version = Trim(text);
    if (auto problem = PackagePath::SegmentProblem(version))
        throw std::runtime_error(source + ": bad version '" + version + "': " + *problem);
    return version;
}

/// "<size> <sha256>" of a manifest.
FileCheck ParseHashFile(const std::string& text, const std::string& source) {
    std::istringstream in(text);
    FileCheck check;
    std::string extra;
    if (!(in >> check.size >> check.sha256) || (in >> extra) || check.size < 0 ||
        !Sha256::IsHexDigest(check.sha256))
        throw std::runtime_error(source + ": expected '<size> <sha256>'");
    return check;
}

/// Checks a manifest's text against its hash file and its name and version against the ones
/// asked for.
std::shared_ptr<const PackageManifest> CheckedManifest(const std::string& text,
                                                       const FileCheck& check,
                                                       const std::string& package,
                                                       const std::string& version,
                                                       const std::string& source) {
    if (static_cast<int64_t>(text.size()) != check.size)
        throw std::runtime_error(source + ": size mismatch: expected " +
                                 std::to_string(check.size) + " bytes, got " +
                                 std::to_string(text.size()));
    if (Sha256::Hex(text.data(), text.size()) != check.sha256)
        throw std::runtime_error(source + ": SHA-256 mismatch");
    auto manifest = std::make_shared<PackageManifest>(PackageManifest::Parse(text, source));
    if (manifest->packageName() != package || manifest->packageVersion() != version)
        throw std::runtime_error(source + ": holds " + manifest->packageName() + " " +
                                 manifest->packageVersion() + ", expected " + package + " " +
                                 version);
    return manifest;
}

/// The manifest stored in `folder` for `version` (built-in folder or manifest cache); nullptr
/// when the folder does not hold it.
std::shared_ptr<const PackageManifest> ReadStoredManifest(const fs::path& folder,
                                                          const std::string& package,
                                                          const std::string& version) {
    const auto hash = ReadText(folder / PackagePath::HashFileName(package, version));
    const auto text = ReadText(folder / PackagePath::ManifestFileName(package, version));
    if (!hash || !text) return nullptr;
    const std::string source = (folder / PackagePath::ManifestFileName(package, version)).string();
    return CheckedManifest(*text, ParseHashFile(*hash, source), package, version, source);
}

std::optional<std::string> ReadBuiltinVersion(const fs::path& folder, const std::string& package) {
    const fs::path file = folder / PackagePath::VersionFileName(package);
    auto text = ReadText(file);
    if (!text) return std::nullopt;
    return CheckedVersion(*text, file.string());
}

void WriteStored(const fs::path& file, const std::string& text) {
    PackagePath::StoreCacheFile(file, text);
}

std::string TimeTicksQuery() {
    return "?t=" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

void CheckRemote(const std::shared_ptr<RemoteServices>& remote, const char* mode) {
    if (!remote) throw std::runtime_error(std::string(mode) + " play mode needs a content host");
    for (const auto& url : {remote->GetRemoteMainURL("f"), remote->GetRemoteFallbackURL("f")})
        if (!FileFetch::IsWebUrl(url))
            throw std::runtime_error(std::string(mode) +
                                     " play mode needs an http(s) content host, got '" +
                                     url.substr(0, url.size() - 2) + "'");
}

}  // namespace

Package::Package(std::string name) : name_(std::move(name)) {}

Package::~Package() {
    Destroy();
}

std::shared_ptr<StepOperation> Package::Start(std::shared_ptr<StepOperation> op) {
    OperationSystem::StartOperation(op);
    return op;
}

std::string Package::NotReady() const {
    if (destroyed_) return "package " + name_ + " was destroyed";
    return "package " + name_ + " is not initialized";
}

OperationStatus Package::initializeStatus() const {
    return initialize_ ? initialize_->status() : OperationStatus::None;
}

std::string Package::GetPackageVersion() const {
    return manifest_ ? manifest_->packageVersion() : std::string();
}

void Package::Activate(std::shared_ptr<const PackageManifest> manifest) {
    manifest_ = std::move(manifest);
    ForgetHits();
}

// --- initialisation -------------------------------------------------------------------------

std::shared_ptr<PackageOperation> Package::InitializeAsync(InitializeParameters parameters) {
    if (initialize_ && initialize_->status() != OperationStatus::Failed) return initialize_;
    auto self = weak_from_this();
    initialize_ = Start(std::make_shared<StepOperation>([self, parameters](StepOperation& op) {
        auto package = self.lock();
        if (!package) return op.Finished(false, "the package is gone");
        package->Initialize(parameters, op);
    }));
    return initialize_;
}

void Package::Initialize(const InitializeParameters& p, StepOperation& op) {
    if (destroyed_) return op.Finished(false, NotReady());
    try {
        const fs::path builtin =
            p.builtinFolder.empty() ? PackagePath::BuiltinFolder(name_) : p.builtinFolder;
        std::shared_ptr<const PackageManifest> active;
        std::shared_ptr<BundleStore> store;
        switch (p.mode) {
            case PlayMode::EditorSimulate: {
                auto built = PackageBuilder::Build(p.sourceFolder, kSimulatedVersion);
                if (built.manifest.packageName() != name_)
                    throw std::runtime_error(p.sourceFolder.string() + " builds package " +
                                             built.manifest.packageName() + ", not " + name_);
                store = std::make_shared<BundleStore>(name_, p.mode, fs::path(), nullptr);
                store->SetMemoryBundles(std::move(built.bundleFiles));
                active = std::make_shared<PackageManifest>(std::move(built.manifest));
                break;
            }
            case PlayMode::Offline: {
                const auto version = ReadBuiltinVersion(builtin, name_);
                if (!version)
                    throw std::runtime_error("no built-in package " + name_ + " in " +
                                             builtin.string());
                active = ReadStoredManifest(builtin, name_, *version);
                if (!active)
                    throw std::runtime_error("built-in package " + name_ +
                                             " lacks the manifest of " + *version);
                store = std::make_shared<BundleStore>(name_, p.mode, builtin, nullptr);
                break;
            }
            case PlayMode::Host: {
                CheckRemote(p.remote, "host");
                // The app package may ship a version; what it holds need not be downloaded.
                if (const auto version = ReadBuiltinVersion(builtin, name_)) {
                    active = ReadStoredManifest(builtin, name_, *version);
                    if (!active)
                        throw std::runtime_error("built-in package " + name_ +
                                                 " lacks the manifest of " + *version);
                }
                store = std::make_shared<BundleStore>(name_, p.mode, builtin, p.remote);
                store->SetBuiltinManifest(active);
                fs::create_directories(store->cacheFolder());
                PackagePath::RemoveInterruptedWrites(store->cacheFolder());
                PackagePath::RemoveInterruptedWrites(PackagePath::ManifestCacheFolder(name_));
                break;
            }
            case PlayMode::Web:
                CheckRemote(p.remote, "web");
                store = std::make_shared<BundleStore>(name_, p.mode, fs::path(), p.remote);
                break;
            case PlayMode::Custom:
                throw std::runtime_error("play mode Custom has no file system to initialize");
        }
        mode_ = p.mode;
        store_ = std::move(store);
        builtinManifest_ = active;
        Activate(active);
        op.Finished(true);
    } catch (const std::exception& e) {
        op.Finished(false, "initialize " + name_ + ": " + e.what());
    }
}

// --- version and manifest -------------------------------------------------------------------

std::shared_ptr<RequestPackageVersionOperation> Package::RequestPackageVersionAsync(
    bool appendTimeTicks, int timeoutSeconds) {
    auto self = weak_from_this();
    std::shared_ptr<FileFetch> fetch;
    auto op = std::make_shared<RequestPackageVersionOperation>(
        [self, appendTimeTicks, timeoutSeconds, fetch](StepOperation& base) mutable {
            auto& op = static_cast<RequestPackageVersionOperation&>(base);
            auto package = self.lock();
            if (!package || package->initializeStatus() != OperationStatus::Succeed)
                return op.Finished(false, package ? package->NotReady() : "the package is gone");
            try {
                switch (package->mode_) {
                    case PlayMode::EditorSimulate:
                        op.SetPackageVersion(package->GetPackageVersion());
                        return op.Finished(true);
                    case PlayMode::Offline: {
                        auto version =
                            ReadBuiltinVersion(package->store_->builtinFolder(), package->name_);
                        if (!version)
                            return op.Finished(false, "the built-in version file is gone");
                        op.SetPackageVersion(*version);
                        return op.Finished(true);
                    }
                    default:
                        break;
                }
                if (!fetch) {
                    FileFetch::Options options;
                    options.attempts = 2;  // main host, then the fallback
                    options.timeoutSeconds = timeoutSeconds;
                    if (appendTimeTicks) options.query = TimeTicksQuery();
                    fetch = std::make_shared<FileFetch>(
                        package->store_->remote(), PackagePath::VersionFileName(package->name_),
                        options);
                    fetch->Start();
                }
                fetch->Update();
                if (!fetch->isDone()) return;
                if (!fetch->succeeded())
                    return op.Finished(false, "request version: " + fetch->error());
                const auto& bytes = fetch->bytes();
                op.SetPackageVersion(CheckedVersion(std::string(bytes.begin(), bytes.end()),
                                                    PackagePath::VersionFileName(package->name_)));
                op.Finished(true);
            } catch (const std::exception& e) {
                op.Finished(false, std::string("request version: ") + e.what());
            }
        });
    OperationSystem::StartOperation(op);
    return op;
}

std::shared_ptr<PackageOperation> Package::UpdatePackageManifestAsync(const std::string& version,
                                                                      int timeoutSeconds) {
    auto self = weak_from_this();
    std::shared_ptr<FileFetch> hashFetch;
    std::shared_ptr<FileFetch> manifestFetch;
    FileCheck check;
    return Start(std::make_shared<StepOperation>([self, version, timeoutSeconds, hashFetch,
                                                  manifestFetch, check](StepOperation& op) mutable {
        auto package = self.lock();
        if (!package || package->initializeStatus() != OperationStatus::Succeed)
            return op.Finished(false, package ? package->NotReady() : "the package is gone");
        const std::string& name = package->name_;
        try {
            if (auto problem = PackagePath::SegmentProblem(version))
                return op.Finished(false,
                                   "update manifest: bad version '" + version + "': " + *problem);
            if (package->GetPackageVersion() == version) return op.Finished(true);
            if (package->mode_ == PlayMode::EditorSimulate || package->mode_ == PlayMode::Offline)
                return op.Finished(false, "update manifest: package " + name +
                                              " has only version " + package->GetPackageVersion());
            const fs::path cache = PackagePath::ManifestCacheFolder(name);
            if (!hashFetch) {
                std::shared_ptr<const PackageManifest> stored;
                if (package->builtinManifest_ &&
                    package->builtinManifest_->packageVersion() == version)
                    stored = package->builtinManifest_;
                if (!stored && package->mode_ == PlayMode::Host) {
                    try {
                        stored = ReadStoredManifest(cache, name, version);
                    } catch (const std::exception&) {
                        stored = nullptr;  // a damaged cached copy is fetched again
                    }
                }
                if (stored) {
                    package->Activate(stored);
                    return op.Finished(true);
                }
                FileFetch::Options options;
                options.attempts = 2;
                options.timeoutSeconds = timeoutSeconds;
                hashFetch = std::make_shared<FileFetch>(
                    package->store_->remote(), PackagePath::HashFileName(name, version), options);
                hashFetch->Start();
            }
            if (!manifestFetch) {
                hashFetch->Update();
                if (!hashFetch->isDone()) return;
                if (!hashFetch->succeeded())
                    return op.Finished(false, "update manifest: " + hashFetch->error());
                const auto& bytes = hashFetch->bytes();
                check = ParseHashFile(std::string(bytes.begin(), bytes.end()),
                                      PackagePath::HashFileName(name, version));
                FileFetch::Options options;
                options.attempts = 2;
                options.timeoutSeconds = timeoutSeconds;
                options.check = check;
                manifestFetch = std::make_shared<FileFetch>(
                    package->store_->remote(), PackagePath::ManifestFileName(name, version),
                    options);
                manifestFetch->Start();
            }
            manifestFetch->Update();
            if (!manifestFetch->isDone()) return;
            if (!manifestFetch->succeeded())
                return op.Finished(false, "update manifest: " + manifestFetch->error());
            const auto& bytes = manifestFetch->bytes();
            const std::string text(bytes.begin(), bytes.end());
            auto manifest = CheckedManifest(text, check, name, version,
                                            PackagePath::ManifestFileName(name, version));
            if (package->mode_ == PlayMode::Host) {
                WriteStored(cache / PackagePath::ManifestFileName(name, version), text);
                WriteStored(cache / PackagePath::HashFileName(name, version),
                            std::to_string(check.size) + " " + check.sha256);
            }
            package->Activate(std::move(manifest));
            op.Finished(true);
        } catch (const std::exception& e) {
            op.Finished(false, std::string("update manifest: ") + e.what());
        }
    }));
}

bool Package::CheckLocationValid(const std::string& location) const {
    return manifest_ != nullptr && manifest_->FindAsset(location) != nullptr;
}

// --- loads ----------------------------------------------------------------------------------

std::vector<std::shared_ptr<BundleLoad>> Package::BundlesFor(const AssetEntry& asset) {
    std::vector<std::shared_ptr<BundleLoad>> out;
    auto needed = manifest_->BundlesFor({asset.location}, true);
    // The asset's own bundle first: the load reads the asset from it.
    std::stable_partition(needed.begin(), needed.end(),
                          [&](const BundleEntry* b) { return b->name == asset.bundle; });
    for (const BundleEntry* b : needed) {
        auto& slot = bundles_[b->file];
        if (!slot || (slot->isDone() && !slot->succeeded()))
            slot = std::make_shared<BundleLoad>(store_, *b);
        out.push_back(slot);
    }
    return out;
}

std::shared_ptr<AssetLoad> Package::FindOrStartLoad(const std::string& location,
                                                    AssetLoad::Purpose purpose, uint32_t priority,
                                                    bool start) {
    const bool ready = !destroyed_ && initializeStatus() == OperationStatus::Succeed && manifest_;
    HitTable* hits = purpose == AssetLoad::Purpose::Asset     ? &assetHits_
                     : purpose == AssetLoad::Purpose::RawFile ? &rawFileHits_
                                                              : nullptr;
    if (ready && hits != nullptr) {
        if (Hit* hit = hits->Find(location); hit != nullptr && Reusable(*hit->load)) return hit->load;
    }
    std::shared_ptr<AssetLoad> load;
    const AssetEntry* entry = manifest_ ? manifest_->FindAsset(location) : nullptr;
    if (!ready) {
        load = std::make_shared<AssetLoad>(location, purpose, NotReady());
    } else if (entry == nullptr) {
        load = std::make_shared<AssetLoad>(location, purpose,
                                           "package " + name_ + " has no asset '" + location + "'");
    } else {
        const std::string key = (purpose == AssetLoad::Purpose::RawFile ? "raw:" : "asset:") +
                                location + "@" + manifest_->BundleOf(*entry).file;
        auto& slot = loads_[key];
        if (slot && Reusable(*slot)) {
            if (hits != nullptr) hits->Put(location) = Hit{slot, nullptr};
            return slot;
        }
        slot = std::make_shared<AssetLoad>(*entry, purpose, BundlesFor(*entry));
        load = slot;
        if (hits != nullptr) hits->Put(location) = Hit{slot, nullptr};
    }
    load->setPriority(priority);
    if (start) OperationSystem::StartOperation(load);
    return load;
}

template <class Handle>
std::shared_ptr<Handle> Package::Load(const std::string& location, AssetLoad::Purpose purpose,
                                      uint32_t priority, bool now) {
    HitTable& hits = purpose == AssetLoad::Purpose::Asset ? assetHits_ : rawFileHits_;
    if (!destroyed_ && manifest_ && initializeStatus() == OperationStatus::Succeed) {
        if (Hit* found = hits.Find(location); found != nullptr && Reusable(*found->load)) {
            Hit& hit = *found;
            if (now) hit.load->LoadNow();
            if (!hit.load->isDone()) return std::make_shared<Handle>(hit.load);
            // Only this table holds the last handle (no weak holders either: nothing keeps one).
            if (hit.handle && hit.handle.use_count() == 1) {
                hit.handle->Reclaim();
                return std::static_pointer_cast<Handle>(hit.handle);
            }
            auto handle = std::make_shared<Handle>(hit.load);
            hit.handle = handle;
            return handle;
        }
    }
    auto load = FindOrStartLoad(location, purpose, priority, true);
    if (now) load->LoadNow();
    return std::make_shared<Handle>(std::move(load));
}

void Package::ForgetHits() {
    assetHits_.Clear();
    rawFileHits_.Clear();
}

std::shared_ptr<AssetHandle> Package::LoadAssetAsync(const std::string& location,
                                                     uint32_t priority) {
    return Load<AssetHandle>(location, AssetLoad::Purpose::Asset, priority, false);
}

std::shared_ptr<AssetHandle> Package::LoadAssetSync(const std::string& location) {
    return Load<AssetHandle>(location, AssetLoad::Purpose::Asset, 0, true);
}

std::shared_ptr<RawFileHandle> Package::LoadRawFileAsync(const std::string& location,
                                                         uint32_t priority) {
    return Load<RawFileHandle>(location, AssetLoad::Purpose::RawFile, priority, false);
}

std::shared_ptr<RawFileHandle> Package::LoadRawFileSync(const std::string& location) {
    return Load<RawFileHandle>(location, AssetLoad::Purpose::RawFile, 0, true);
}

std::shared_ptr<SceneHandle> Package::LoadSceneAsync(const std::string& location,
                                                     engine::LoadSceneMode mode,
                                                     uint32_t priority) {
    std::shared_ptr<SceneLoad> load;
    const AssetEntry* entry = manifest_ ? manifest_->FindAsset(location) : nullptr;
    if (destroyed_ || initializeStatus() != OperationStatus::Succeed || !manifest_)
        load = std::make_shared<SceneLoad>(location, mode, NotReady());
    else if (entry == nullptr)
        load = std::make_shared<SceneLoad>(location, mode,
                                           "package " + name_ + " has no asset '" + location + "'");
    else
        load = std::make_shared<SceneLoad>(*entry, mode, BundlesFor(*entry));
    load->setPriority(priority);
    OperationSystem::StartOperation(load);
    return std::make_shared<SceneHandle>(load);
}

// --- unloading ------------------------------------------------------------------------------

std::shared_ptr<PackageOperation> Package::UnloadUnusedAssetsAsync(int loopCount) {
    auto self = weak_from_this();
    return Start(std::make_shared<StepOperation>([self, loopCount](StepOperation& op) {
        auto package = self.lock();
        if (!package) return op.Finished(false, "the package is gone");
        // Handles kept for the next load count as released once their caller let go.
        package->ForgetHits();
        for (int pass = 0; pass < std::max(1, loopCount); ++pass) {
            size_t removed = 0;
            for (auto it = package->loads_.begin(); it != package->loads_.end();) {
                auto& load = it->second;
                if (load->isDone() && load->references() == 0) {
                    load->Destroy();
                    it = package->loads_.erase(it);
                    ++removed;
                } else {
                    ++it;
                }
            }
            // A bundle only the table holds is needed by no loaded asset.
            removed += std::erase_if(package->bundles_,
                                     [](const auto& b) { return b.second.use_count() == 1; });
            if (removed == 0) break;
        }
        op.Finished(true);
    }));
}

std::shared_ptr<PackageOperation> Package::UnloadAllAssetsAsync() {
    auto self = weak_from_this();
    return Start(std::make_shared<StepOperation>([self](StepOperation& op) {
        auto package = self.lock();
        if (!package) return op.Finished(false, "the package is gone");
        auto loads = std::move(package->loads_);
        package->loads_.clear();
        package->ForgetHits();
        for (auto& [key, load] : loads) load->Destroy();
        package->bundles_.clear();
        op.Finished(true);
    }));
}

// --- downloads and cache --------------------------------------------------------------------

namespace {
std::vector<BundleEntry> Missing(const BundleStore& store,
                                 const std::vector<const BundleEntry*>& bundles) {
    std::vector<BundleEntry> out;
    std::set<std::string> seen;
    for (const BundleEntry* b : bundles)
        if (store.NeedsDownload(*b) && seen.insert(b->file).second) out.push_back(*b);
    return out;
}
}  // namespace

std::shared_ptr<ResourceDownloader> Package::CreateResourceDownloader(
    const std::vector<std::string>& tags, int downloadingMaxNumber, int failedTryAgain) {
    if (initializeStatus() != OperationStatus::Succeed || destroyed_)
        throw std::logic_error(NotReady());
    std::vector<BundleEntry> files;
    if (manifest_) files = Missing(*store_, manifest_->BundlesWithTags(tags));
    return std::make_shared<ResourceDownloader>(store_, std::move(files), downloadingMaxNumber,
                                                failedTryAgain);
}

std::shared_ptr<ResourceDownloader> Package::CreateBundleDownloader(
    const std::vector<std::string>& locations, bool recursive, int downloadingMaxNumber,
    int failedTryAgain) {
    if (initializeStatus() != OperationStatus::Succeed || destroyed_)
        throw std::logic_error(NotReady());
    if (!manifest_) throw std::invalid_argument("package " + name_ + " has no manifest yet");
    auto files = Missing(*store_, manifest_->BundlesFor(locations, recursive));
    return std::make_shared<ResourceDownloader>(store_, std::move(files), downloadingMaxNumber,
                                                failedTryAgain);
}

fs::path Package::cacheFolder() const {
    return PackagePath::BundleCacheFolder(name_);
}

namespace {
/// Deletes the regular files of `folder` that `keep` refuses; the first failure, or "".
std::string DeleteFiles(const fs::path& folder,
                        const std::function<bool(const std::string&)>& keep) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return {};
    std::string failure;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (keep(file)) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (removeError && failure.empty())
            failure = "cannot delete " + entry.path().string() + ": " + removeError.message();
    }
    if (ec && failure.empty()) failure = "cannot list " + folder.string() + ": " + ec.message();
    return failure;
}
}  // namespace

std::shared_ptr<PackageOperation> Package::ClearUnusedCacheFilesAsync() {
    auto self = weak_from_this();
    return Start(std::make_shared<StepOperation>([self](StepOperation& op) {
        auto package = self.lock();
        if (!package || package->initializeStatus() != OperationStatus::Succeed ||
            !package->manifest_)
            return op.Finished(false, package ? package->NotReady() : "the package is gone");
        const auto manifest = package->manifest_;
        std::set<std::string> used;
        for (const auto& b : manifest->bundles()) used.insert(b.file);
        std::string failure = DeleteFiles(package->cacheFolder(),
                                          [&](const std::string& f) { return used.contains(f); });
        const std::string m =
            PackagePath::ManifestFileName(package->name_, manifest->packageVersion());
        const std::string h = PackagePath::HashFileName(package->name_, manifest->packageVersion());
        std::string manifests = DeleteFiles(PackagePath::ManifestCacheFolder(package->name_),
                                            [&](const std::string& f) { return f == m || f == h; });
        if (failure.empty()) failure = manifests;
        op.Finished(failure.empty(), failure);
    }));
}

std::shared_ptr<PackageOperation> Package::ClearAllCacheFilesAsync() {
    auto self = weak_from_this();
    return Start(std::make_shared<StepOperation>([self](StepOperation& op) {
        auto package = self.lock();
        if (!package) return op.Finished(false, "the package is gone");
        const std::string failure =
            DeleteFiles(package->cacheFolder(), [](const std::string&) { return false; });
        op.Finished(failure.empty(), failure);
    }));
}

void Package::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    auto loads = std::move(loads_);
    loads_.clear();
    ForgetHits();
    for (auto& [key, load] : loads) load->Destroy();
    bundles_.clear();
    if (initialize_ && !initialize_->isDone()) initialize_->Abort();
}

}  // namespace stalwyn::pkg
