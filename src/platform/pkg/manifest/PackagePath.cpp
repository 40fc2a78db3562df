/*
 * Decides which names may become file names and builds the names and folders under which package
 * files are kept. SegmentProblem is the rule for one name, and Inside adds a check of the path on
 * disk. The functions that build names and folders only join strings, so package names and
 * versions must have passed SegmentProblem before they get there.
 */
#include "platform/pkg/manifest/PackagePath.h"

#include <stdexcept>
#include <system_error>

#include "platform/device/Application.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/ConfinedPath.h"
#include "platform/pkg/PackageSystem.h"

namespace stalwyn::pkg {

// Refusing a leading '.' rules out "." and "..", and the character list rules out separators,
// drive colons and spaces. "ui..v2" passes, since dots inside a name do not climb. The length
// counts bytes.
std::optional<std::string> PackagePath::SegmentProblem(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.size() > 200) return "name longer than 200 characters";
    if (name.front() == '.') return "name starts with '.'";
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return std::string("character '") + c + "' not allowed in a file name";
    }
    return std::nullopt;
}

std::string PackagePath::VersionFileName(const std::string& package) {
    return package + ".version";
}

// Package "Main" and version "2.0" give "Main_2.0.hash". Both parts may contain '_', so the name
// cannot be split back reliably.
std::string PackagePath::HashFileName(const std::string& package, const std::string& version) {
    return package + "_" + version + ".hash";
}

std::string PackagePath::ManifestFileName(const std::string& package, const std::string& version) {
    return package + "_" + version + ".manifest.json";
}

namespace {
// An empty package name shares the folder of a package called "Main".
std::filesystem::path CacheRoot(const std::string& package) {
    std::filesystem::path root(engine::Application::persistentDataPath());
    const std::string& folder = PackageSystem::cacheFolderName();
    if (!folder.empty()) root /= folder;
    return root / (package.empty() ? std::string("Main") : package);
}
}  // namespace

std::filesystem::path PackagePath::BundleCacheFolder(const std::string& package) {
    return CacheRoot(package) / "BundleFiles";
}

std::filesystem::path PackagePath::ManifestCacheFolder(const std::string& package) {
    return CacheRoot(package) / "ManifestFiles";
}

std::filesystem::path PackagePath::BuiltinFolder(const std::string& package) {
    return std::filesystem::path(engine::Application::streamingAssetsPath()) / "packages" / package;
}

// The name is tested first, so ConfinedPath only gets a single plain segment to look up below
// `folder`.
std::optional<std::filesystem::path> PackagePath::Inside(const std::filesystem::path& folder,
                                                         std::string_view file) {
    if (!IsSafeSegment(file)) return std::nullopt;
    if (!engine::ConfinedPath::Beneath(folder.string(), file)) return std::nullopt;
    return folder / std::string(file);
}

void PackagePath::StoreCacheFile(const std::filesystem::path& file, std::string_view text) {
    // Replace reports failure as text; an empty string means the file was replaced.
    const std::string error =
        engine::AtomicFile::Replace(file.string(), text, engine::AtomicFile::Durability::PowerLoss);
    if (!error.empty()) throw std::runtime_error(error);
}

void PackagePath::RemoveInterruptedWrites(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened, such as one not created yet, gives an empty loop
    // and no exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const size_t part = name.rfind(".part-");
        // "ui.bundle.part-7" has the marker at 9 and is removed. At 0 there is no file name before
        // the marker, so such an entry stays unless IsTemporaryName claims it.
        if (!engine::AtomicFile::IsTemporaryName(name) && (part == std::string::npos || part == 0))
            continue;
        std::error_code removeError;
        // symlink_status does not follow links, so a link is removed itself and its target is left
        // alone. A failed removal is ignored, and the entry stays for a later call.
        if (entry.symlink_status(removeError).type() != fs::file_type::directory)
            fs::remove(entry.path(), removeError);
    }
}

}  // namespace stalwyn::pkg
