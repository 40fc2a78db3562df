/*
 * Answers where a bundle's bytes can come from under the package's play mode, and reads or fetches
 * them with a check. The cheap questions, IsCached and IsBuiltin, feed NeedsDownload and
 * LocalFile; the full hash is left to ReadChecked, when the file is really read. Only Host mode
 * uses the cache folder.
 */
#include "platform/pkg/bundles/BundleStore.h"

#include <fstream>
#include <stdexcept>

#include "platform/device/ConfinedPath.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/manifest/Sha256.h"

namespace stalwyn::pkg {

namespace fs = std::filesystem;

BundleStore::BundleStore(std::string package, PlayMode mode, fs::path builtinFolder,
                         std::shared_ptr<const RemoteServices> remote)
    : package_(std::move(package)),
      mode_(mode),
      builtinFolder_(std::move(builtinFolder)),
      remote_(std::move(remote)) {}

fs::path BundleStore::cacheFolder() const {
    return PackagePath::BundleCacheFolder(package_);
}

const std::vector<uint8_t>* BundleStore::MemoryBundle(const std::string& file) const {
    auto it = memory_.find(file);
    return it == memory_.end() ? nullptr : &it->second;
}

fs::path BundleStore::CachePath(const BundleEntry& bundle) const {
    return cacheFolder() / bundle.file;
}

bool BundleStore::IsCached(const BundleEntry& bundle) const {
    if (mode_ != PlayMode::Host) return false;
    std::error_code ec;
    const auto size = fs::file_size(CachePath(bundle), ec);
    // Size alone decides, so a file cut short counts as missing, but altered bytes of the right
    // length show up only in ReadChecked. The error code is tested first because a failed
    // file_size returns no usable number.
    return !ec && static_cast<int64_t>(size) == bundle.size;
}

bool BundleStore::IsBuiltin(const BundleEntry& bundle) const {
    if (mode_ == PlayMode::Offline) return true;
    if (mode_ != PlayMode::Host || !builtin_) return false;
    for (const auto& b : builtin_->bundles())
        if (b.file == bundle.file) return b.size == bundle.size && b.sha256 == bundle.sha256;
    return false;
}

bool BundleStore::NeedsDownload(const BundleEntry& bundle) const {
    return mode_ == PlayMode::Host && !IsCached(bundle) && !IsBuiltin(bundle);
}

std::optional<fs::path> BundleStore::LocalFile(const BundleEntry& bundle) const {
    // The cache comes before the built-in folder; BundleLoad relies on this order when it takes
    // IsCached to mean that the path is the cached one.
    if (IsCached(bundle)) return CachePath(bundle);
    if (IsBuiltin(bundle)) return builtinFolder_ / bundle.file;
    return std::nullopt;
}

std::vector<uint8_t> BundleStore::ReadChecked(const BundleEntry& bundle,
                                              const fs::path& file) const {
    std::vector<uint8_t> bytes;
    {
        std::string why;
        const std::optional<std::string> read = engine::ConfinedPath::ReadRegularFile(file.string(), &why);
        if (!read) throw std::runtime_error("cannot read bundle file " + file.string() + ": " + why);
        bytes.assign(read->begin(), read->end());
    }
    std::string problem;
    // Size is compared first, which saves hashing a file that is already known to be wrong.
    if (static_cast<int64_t>(bytes.size()) != bundle.size)
        problem = "size mismatch: expected " + std::to_string(bundle.size) + " bytes, got " +
                  std::to_string(bytes.size());
    else if (Sha256::Hex(bytes) != bundle.sha256)
        problem = "SHA-256 mismatch";
    if (!problem.empty()) {
        // Only the cached copy is deleted, never a built-in file. Once it is gone IsCached turns
        // false, so the bad copy is not picked again. A failed removal is ignored so that the
        // mismatch stays the reported error.
        if (mode_ == PlayMode::Host && file == CachePath(bundle)) {
            std::error_code ec;
            fs::remove(file, ec);
        }
        throw std::runtime_error(file.string() + ": " + problem);
    }
    return bytes;
}

std::unique_ptr<FileFetch> BundleStore::MakeFetch(const BundleEntry& bundle, int attempts,
                                                  bool keepBytes) const {
    FileFetch::Options options;
    options.check = FileCheck{bundle.size, bundle.sha256};
    // Outside Host mode no target file is set, so the caller has to ask for keepBytes to get at
    // the content. The fetch is returned unstarted.
    if (mode_ == PlayMode::Host) options.storeAs = CachePath(bundle);
    options.keepBytes = keepBytes;
    options.attempts = attempts;
    return std::make_unique<FileFetch>(remote_, bundle.file, std::move(options));
}

}  // namespace stalwyn::pkg
