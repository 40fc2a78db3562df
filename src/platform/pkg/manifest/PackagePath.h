#pragma once
// Names that become file names inside the package folders. Package names, versions and bundle
// file names come from the content host and from scripts; each must be one plain file-name
// segment, so that no value can reach outside the package's own folders.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stalwyn::pkg {

class PackagePath {
public:
    /// Why `name` is not a safe single segment (letters, digits, '.', '_', '-'; not starting with
    /// '.'; at most 200 characters), or nullopt when it is.
    static std::optional<std::string> SegmentProblem(std::string_view name);
    static bool IsSafeSegment(std::string_view name) { return !SegmentProblem(name); }

    /// "<pkg>.version": the newest version's name, as text.
    static std::string VersionFileName(const std::string& package);
    /// "<pkg>_<version>.hash": "<size> <sha256>" of that version's manifest.
    static std::string HashFileName(const std::string& package, const std::string& version);
    /// "<pkg>_<version>.manifest.json".
    static std::string ManifestFileName(const std::string& package, const std::string& version);

    /// persistent data folder / cache folder name (when not empty) / package / "BundleFiles".
    static std::filesystem::path BundleCacheFolder(const std::string& package);
    /// The same with "ManifestFiles".
    static std::filesystem::path ManifestCacheFolder(const std::string& package);
    /// The package folder inside the app package: streaming assets / "packages" / package.
    static std::filesystem::path BuiltinFolder(const std::string& package);
    /// `folder` / `file` for a safe file name that no link leads out of the folder, else nullopt.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                                       std::string_view file);

    /// Replaces a file of the manifest cache whole (it must survive power loss: the next start
    /// trusts it). Throws std::runtime_error when it cannot.
    static void StoreCacheFile(const std::filesystem::path& file, std::string_view text);
    /// Removes what writes of a killed process left in a cache folder: download parts
    /// ("<file>.part-…") and replacement temporaries ("<file>.tmp-…"). Called when the cache
    /// opens, before this process writes there.
    static void RemoveInterruptedWrites(const std::filesystem::path& folder);
};

}  // namespace stalwyn::pkg
