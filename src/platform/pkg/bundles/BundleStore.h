#pragma once
// How one package reaches its bundle files in its play mode: from memory (editor simulation),
// from the built-in folder of the app package, from the download cache, or from the content
// host. Every copy is checked against the manifest's size and SHA-256 before it is used.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pkg/bundles/FileFetch.h"
#include "platform/pkg/manifest/PackageManifest.h"
#include "platform/pkg/PlayMode.h"
#include "platform/pkg/bundles/RemoteServices.h"

namespace stalwyn::pkg {

class BundleStore {
public:
    BundleStore(std::string package, PlayMode mode, std::filesystem::path builtinFolder,
                std::shared_ptr<const RemoteServices> remote);

    PlayMode mode() const { return mode_; }
    const std::string& packageName() const { return package_; }
    const std::filesystem::path& builtinFolder() const { return builtinFolder_; }
    std::filesystem::path cacheFolder() const;
    const std::shared_ptr<const RemoteServices>& remote() const { return remote_; }
    /// Host and Web modes fetch what they lack from the content host.
    bool CanFetch() const { return mode_ == PlayMode::Host || mode_ == PlayMode::Web; }

    /// Editor simulation keeps its bundles in memory.
    void SetMemoryBundles(std::map<std::string, std::vector<uint8_t>> bundles) {
        memory_ = std::move(bundles);
    }
    const std::vector<uint8_t>* MemoryBundle(const std::string& file) const;
    /// The built-in manifest, so that built-in copies are recognised (Host mode).
    void SetBuiltinManifest(std::shared_ptr<const PackageManifest> manifest) {
        builtin_ = std::move(manifest);
    }

    /// The cache file of a bundle (inside the cache folder: file names are checked by the
    /// manifest).
    std::filesystem::path CachePath(const BundleEntry& bundle) const;
    /// A cached copy of the right size exists.
    bool IsCached(const BundleEntry& bundle) const;
    /// The app package holds this very file (same name, size and digest in the built-in
    /// manifest).
    bool IsBuiltin(const BundleEntry& bundle) const;
    /// Host mode: neither cached nor built in.
    bool NeedsDownload(const BundleEntry& bundle) const;
    /// A local copy to read: the cache first, then the built-in folder.
    std::optional<std::filesystem::path> LocalFile(const BundleEntry& bundle) const;

    /// Reads and checks a local copy; throws std::runtime_error when it cannot be read or does not
    /// match. A cached copy that does not match is deleted, so the next attempt fetches it again.
    /// Safe on any thread.
    std::vector<uint8_t> ReadChecked(const BundleEntry& bundle,
                                     const std::filesystem::path& file) const;
    /// A fetch of the bundle from the host, stored in the cache in Host mode.
    std::unique_ptr<FileFetch> MakeFetch(const BundleEntry& bundle, int attempts,
                                         bool keepBytes) const;

private:
    std::string package_;
    PlayMode mode_;
    std::filesystem::path builtinFolder_;
    std::shared_ptr<const RemoteServices> remote_;
    std::map<std::string, std::vector<uint8_t>> memory_;
    std::shared_ptr<const PackageManifest> builtin_;
};

}  // namespace stalwyn::pkg
