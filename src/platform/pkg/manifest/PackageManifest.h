#pragma once
// What one version of a package holds: its bundles (the files the host serves and the cache keeps,
// each with size, SHA-256 and tags) and its assets (location, kind, bundle, tags, dependencies).
// docs/CONTENT.md describes the JSON form.
//
// A manifest comes from the content host, so reading it checks everything a later step relies on:
// bundle file names are plain file names (they become paths in the cache), digests are SHA-256
// hex, every asset names a bundle of the manifest and every dependency an asset of it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stalwyn::pkg {

/// Texture: a PNG or JPEG picture loaded as an engine texture; Sprite: the same picture loaded as
/// a sprite over its own texture (the UI's single images and pre-loaded pictures); DataAsset: a
/// data-asset document read into the data object it names.
enum class AssetKind { Template = 0, Scene = 1, Text = 2, Raw = 3, Texture = 4, Sprite = 5, NavMesh = 6, ShaderVariants = 7, AnimClip = 8, EnvProfile = 9, Timeline = 10, EnvLight = 11, Story = 12, DataAsset = 13 };
inline constexpr AssetKind kAllAssetKinds[] = {AssetKind::Template, AssetKind::Scene, AssetKind::Text,
                                               AssetKind::Raw,      AssetKind::Texture, AssetKind::Sprite,
                                               AssetKind::NavMesh, AssetKind::ShaderVariants, AssetKind::AnimClip,
                                               AssetKind::EnvProfile, AssetKind::Timeline, AssetKind::EnvLight,
                                               AssetKind::Story, AssetKind::DataAsset};

/// The kind's name in manifests and pack.json ("template", "scene", "raw", "dataasset", ...).
const char* AssetKindName(AssetKind kind);

struct BundleEntry {
    std::string name;
    std::string file;  // file name on the host and in the cache
    int64_t size = 0;
    std::string sha256;
    std::vector<std::string> tags;
    std::vector<std::string> dependencies;  // names of bundles its assets depend on
};

struct AssetEntry {
    std::string location;
    AssetKind kind = AssetKind::Raw;
    std::string bundle;
    std::vector<std::string> tags;
    std::vector<std::string> dependencies;  // locations
};

class PackageManifest {
public:
    static constexpr int kFormat = 1;

    /// Reads and checks a manifest; `source` names it in errors. Throws std::runtime_error.
    static PackageManifest Parse(std::string_view text, const std::string& source);
    std::string ToJson() const;

    const std::string& packageName() const { return package_; }
    const std::string& packageVersion() const { return version_; }
    const std::vector<BundleEntry>& bundles() const { return bundles_; }
    const std::vector<AssetEntry>& assets() const { return assets_; }

    const AssetEntry* FindAsset(std::string_view location) const;
    const BundleEntry* FindBundle(std::string_view name) const;
    /// The bundle that holds `asset`.
    const BundleEntry& BundleOf(const AssetEntry& asset) const { return *FindBundle(asset.bundle); }

    /// The bundles that carry at least one of `tags`, in manifest order.
    std::vector<const BundleEntry*> BundlesWithTags(const std::vector<std::string>& tags) const;
    /// The bundles an asset needs: its own, and with `recursive` those of all its dependencies
    /// (transitively). Throws std::invalid_argument for an unknown location.
    std::vector<const BundleEntry*> BundlesFor(const std::vector<std::string>& locations,
                                               bool recursive) const;

    /// Builds a manifest from parts (the packer and editor simulation); checks as Parse does.
    static PackageManifest Make(std::string package, std::string version,
                                std::vector<BundleEntry> bundles, std::vector<AssetEntry> assets);

private:
    void Index(const std::string& source);

    std::string package_;
    std::string version_;
    std::vector<BundleEntry> bundles_;
    std::vector<AssetEntry> assets_;
    std::unordered_map<std::string, size_t> assetIndex_;
    std::unordered_map<std::string, size_t> bundleIndex_;
};

}  // namespace stalwyn::pkg
