#pragma once
// Builds a package version from a source folder: the packer tool writes the result for the content
// host and the app package, and editor simulation uses it in memory. docs/CONTENT.md describes
// the source folder ("pack.json" and the assets below "assets/") and the output.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/pkg/manifest/PackageManifest.h"

namespace stalwyn::pkg {

struct BuiltPackage {
    PackageManifest manifest;
    /// Bundle file name to the bundle file's bytes.
    std::map<std::string, std::vector<uint8_t>> bundleFiles;
};

class PackageBuilder {
public:
    static constexpr const char* kDescriptionFile = "pack.json";

    /// Reads one asset as the client will; throws naming the asset, the place in it and why.
    using AssetCheck = std::function<void(const AssetEntry& asset, std::span<const uint8_t> bytes)>;

    /// An asset of the package being built.
    struct SourceAsset {
        AssetEntry entry;
        std::span<const uint8_t> bytes;
    };
    /// While Build runs its checks (every asset is read by then): the asset of that package at
    /// `location`, so a check may follow a name to another asset (a template's material).
    /// Nullptr for a location the package lacks, and outside the checks.
    static const SourceAsset* FindBeingBuilt(const std::string& location);

    /// Reads `sourceFolder` and builds version `version`. Throws std::runtime_error naming the
    /// problem (a file in no bundle or in two, an unknown dependency, a bad name, an asset `check`
    /// refuses, ...). The packer checks with AssetLoad::Check once the client's readers are in.
    /// Every file is read before the first check runs, in file order.
    static BuiltPackage Build(const std::filesystem::path& sourceFolder,
                              const std::string& version, const AssetCheck& check = nullptr);
    /// Writes the bundles, the manifest, its hash file and the version file into `outputFolder`
    /// (created when missing). Bundles already there are kept, so one folder can serve several
    /// versions.
    static void Write(const BuiltPackage& package, const std::filesystem::path& outputFolder);
};

}  // namespace stalwyn::pkg
