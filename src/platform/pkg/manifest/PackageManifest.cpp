/*
 * Turns manifest JSON, or parts already in memory, into a checked PackageManifest, and writes one
 * back as JSON. Parse and Make both fill the bundle and asset lists first and then call Index,
 * which checks names and references and builds the two lookup maps. The queries do no checking of
 * their own and lean on what Index proved. The maps hold positions, not pointers, so they stay
 * right when a manifest is copied or moved. The queries hand out pointers into the manifest's own
 * lists, so it must outlive them.
 */
#include "platform/pkg/manifest/PackageManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/manifest/Sha256.h"
#include "platform/reflect/ContentJson.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::pkg {

using nlohmann::json;

// These strings are part of the JSON format: ToJson writes them and KindFromName matches against
// them, so renaming one makes manifests already written with it unreadable.
const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template:
            return "template";
        case AssetKind::Scene:
            return "scene";
        case AssetKind::Text:
            return "text";
        case AssetKind::Raw:
            return "raw";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::NavMesh:
            return "navmesh";
        case AssetKind::ShaderVariants:
            return "shadervariants";
        case AssetKind::AnimClip:
            return "animclip";
        case AssetKind::Timeline:
            return "timeline";
        case AssetKind::EnvLight:
            return "envlight";
        case AssetKind::EnvProfile:
            return "envprofile";
        case AssetKind::Story:
            return "story";
        case AssetKind::DataAsset:
            return "dataasset";
    }
    // The switch has no default and covers each enumerator, so only a value cast from outside the
    // enum gets here.
    return "raw";
}

namespace {

// [[noreturn]] is what lets KindFromName end in a call to this without a return statement.
[[noreturn]] void Bad(const std::string& source, const std::string& what) {
    throw std::runtime_error(source + ": " + what);
}

// Tries each entry of kAllAssetKinds, so a new kind has to be added to that array as well as to
// the switch above. If it is only in the switch, ToJson writes a name that Parse then refuses.
AssetKind KindFromName(const std::string& source, const std::string& name) {
    for (AssetKind k : kAllAssetKinds)
        if (name == AssetKindName(k)) return k;
    Bad(source, "unknown asset kind '" + name + "'");
}

// Rejects keys that are not listed, so a misspelt optional key is an error and not a silently
// empty list. Absent keys pass here; String and the checks in Parse catch those that are required.
void CheckKeys(const std::string& source, const std::string& place, const json& object,
               std::initializer_list<const char*> allowed) {
    if (!object.is_object()) Bad(source, place + ": expected an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) Bad(source, place + ": unknown key '" + it.key() + "'");
    }
}

// The key is required, but an empty string passes; Index decides which values may not be empty.
std::string String(const std::string& source, const std::string& place, const json& object,
                   const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        Bad(source, place + "." + key + ": expected a string");
    return it->get<std::string>();
}

// An absent key means an empty list, while a key that is present with null or a single string is
// refused.
std::vector<std::string> Strings(const std::string& source, const std::string& place,
                                 const json& object, const char* key) {
    std::vector<std::string> out;
    auto it = object.find(key);
    if (it == object.end()) return out;
    if (!it->is_array()) Bad(source, place + "." + key + ": expected an array of strings");
    for (const auto& v : *it) {
        if (!v.is_string()) Bad(source, place + "." + key + ": expected an array of strings");
        out.push_back(v.get<std::string>());
    }
    return out;
}

}  // namespace

PackageManifest PackageManifest::Parse(std::string_view text, const std::string& source) {
    // Syntax errors, numbers out of range and nesting too deep all come out as ContentError (a
    // std::runtime_error) naming the source, line and column.
    const json doc = reflect::ContentJson::Parse(text, source);
    CheckKeys(source, "manifest", doc, {"format", "package", "version", "bundles", "assets"});
    auto format = doc.find("format");
    // The type is tested before get because a mismatch there would throw the JSON library's own
    // exception, which is not a std::runtime_error. A format of 1.0 is refused too, as it parses
    // as a floating-point number.
    if (format == doc.end() || !format->is_number_integer() || format->get<int64_t>() != kFormat)
        Bad(source, "format: expected " + std::to_string(kFormat));
    PackageManifest m;
    m.package_ = String(source, "manifest", doc, "package");
    m.version_ = String(source, "manifest", doc, "version");
    auto bundles = doc.find("bundles");
    auto assets = doc.find("assets");
    if (bundles == doc.end() || !bundles->is_array()) Bad(source, "bundles: expected an array");
    if (assets == doc.end() || !assets->is_array()) Bad(source, "assets: expected an array");
    for (size_t i = 0; i < bundles->size(); ++i) {
        const json& b = (*bundles)[i];
        const std::string place = "bundles[" + std::to_string(i) + "]";
        CheckKeys(source, place, b, {"name", "file", "size", "sha256", "tags", "dependencies"});
        BundleEntry e;
        e.name = String(source, place, b, "name");
        e.file = String(source, place, b, "file");
        e.sha256 = String(source, place, b, "sha256");
        auto size = b.find("size");
        // An unsigned value above the int64_t range turns negative in the conversion, so the sign
        // test refuses it as well.
        if (size == b.end() || !size->is_number_integer() || size->get<int64_t>() < 0)
            Bad(source, place + ".size: expected a whole number of bytes");
        e.size = size->get<int64_t>();
        e.tags = Strings(source, place, b, "tags");
        e.dependencies = Strings(source, place, b, "dependencies");
        m.bundles_.push_back(std::move(e));
    }
    for (size_t i = 0; i < assets->size(); ++i) {
        const json& a = (*assets)[i];
        const std::string place = "assets[" + std::to_string(i) + "]";
        CheckKeys(source, place, a, {"location", "kind", "bundle", "tags", "dependencies"});
        AssetEntry e;
        e.location = String(source, place, a, "location");
        e.kind = KindFromName(source, String(source, place, a, "kind"));
        e.bundle = String(source, place, a, "bundle");
        e.tags = Strings(source, place, a, "tags");
        e.dependencies = Strings(source, place, a, "dependencies");
        m.assets_.push_back(std::move(e));
    }
    // Must come after both loops, because Index stores positions in the finished lists.
    m.Index(source);
    return m;
}

PackageManifest PackageManifest::Make(std::string package, std::string version,
                                      std::vector<BundleEntry> bundles,
                                      std::vector<AssetEntry> assets) {
    PackageManifest m;
    m.package_ = std::move(package);
    m.version_ = std::move(version);
    m.bundles_ = std::move(bundles);
    m.assets_ = std::move(assets);
    // Uses m.package_ because the parameter `package` has already been moved from.
    m.Index("manifest of " + m.package_);
    return m;
}

// Runs once on a freshly filled manifest. It throws at the first problem, and Parse and Make then
// drop the half-indexed object, so no caller sees it.
void PackageManifest::Index(const std::string& source) {
    if (auto p = PackagePath::SegmentProblem(package_)) Bad(source, "package: " + *p);
    if (auto p = PackagePath::SegmentProblem(version_)) Bad(source, "version: " + *p);
    // Bundle files share one folder per package, so two bundles with the same file name would
    // overwrite each other there.
    std::set<std::string> files;
    for (size_t i = 0; i < bundles_.size(); ++i) {
        const auto& b = bundles_[i];
        const std::string place = "bundle '" + b.name + "'";
        if (b.name.empty()) Bad(source, "bundle with an empty name");
        if (auto p = PackagePath::SegmentProblem(b.file)) Bad(source, place + ": file: " + *p);
        if (!Sha256::IsHexDigest(b.sha256))
            Bad(source, place + ": sha256: expected 64 lower-case hex digits");
        if (!bundleIndex_.emplace(b.name, i).second) Bad(source, place + " appears twice");
        if (!files.insert(b.file).second)
            Bad(source, place + ": file '" + b.file + "' appears twice");
    }
    // A second pass, so a bundle may depend on one listed after it: with "a" needing "b" and "b"
    // second, "b" is not yet indexed while "a" is handled above. Cycles are not refused.
    for (const auto& b : bundles_)
        for (const auto& d : b.dependencies)
            if (!bundleIndex_.contains(d))
                Bad(source, "bundle '" + b.name + "' depends on unknown bundle '" + d + "'");
    for (size_t i = 0; i < assets_.size(); ++i) {
        const auto& a = assets_[i];
        if (auto p = reflect::ContentPath::Problem(a.location))
            Bad(source, "asset '" + a.location + "': location: " + *p);
        if (std::any_of(a.location.begin(), a.location.end(),
                        [](char c) { return c >= 'A' && c <= 'Z'; }))
            Bad(source, "asset '" + a.location + "': location must be lower-case");
        // BundleOf dereferences its lookup without a null test and relies on this check.
        if (!bundleIndex_.contains(a.bundle))
            Bad(source, "asset '" + a.location + "' names unknown bundle '" + a.bundle + "'");
        if (!assetIndex_.emplace(a.location, i).second)
            Bad(source, "asset '" + a.location + "' appears twice");
    }
    // Also waits until all locations are indexed. BundlesFor follows dependencies without a null
    // test because of this pass.
    for (const auto& a : assets_)
        for (const auto& d : a.dependencies)
            if (!assetIndex_.contains(d))
                Bad(source, "asset '" + a.location + "' depends on unknown asset '" + d + "'");
}

// The JSON library's default object type sorts keys by name, so equal manifests give the same text
// whatever order the fields are set in here. Bundles and assets keep their list order.
std::string PackageManifest::ToJson() const {
    json doc = json::object();
    doc["format"] = kFormat;
    doc["package"] = package_;
    doc["version"] = version_;
    json bundles = json::array();
    for (const auto& b : bundles_)
        bundles.push_back({{"name", b.name},
                           {"file", b.file},
                           {"size", b.size},
                           {"sha256", b.sha256},
                           {"tags", b.tags},
                           {"dependencies", b.dependencies}});
    json assets = json::array();
    for (const auto& a : assets_)
        assets.push_back({{"location", a.location},
                          {"kind", AssetKindName(a.kind)},
                          {"bundle", a.bundle},
                          {"tags", a.tags},
                          {"dependencies", a.dependencies}});
    doc["bundles"] = std::move(bundles);
    doc["assets"] = std::move(assets);
    return doc.dump(1);
}

// The map has no lookup by string_view, hence the temporary std::string.
const AssetEntry* PackageManifest::FindAsset(std::string_view location) const {
    auto it = assetIndex_.find(std::string(location));
    return it == assetIndex_.end() ? nullptr : &assets_[it->second];
}

const BundleEntry* PackageManifest::FindBundle(std::string_view name) const {
    auto it = bundleIndex_.find(std::string(name));
    return it == bundleIndex_.end() ? nullptr : &bundles_[it->second];
}

// An empty `tags` selects nothing, and a bundle without tags is never selected.
std::vector<const BundleEntry*> PackageManifest::BundlesWithTags(
    const std::vector<std::string>& tags) const {
    std::vector<const BundleEntry*> out;
    for (const auto& b : bundles_)
        if (std::any_of(b.tags.begin(), b.tags.end(), [&](const std::string& t) {
                return std::find(tags.begin(), tags.end(), t) != tags.end();
            }))
            out.push_back(&b);
    return out;
}

// Walks asset dependencies with an explicit stack and collects bundle names. The dependency lists
// of the bundles themselves are not consulted. If asset "a" in bundle "ui" depends on "b" in
// bundle "shared", asking for "a" gives both bundles with `recursive` and only "ui" without.
std::vector<const BundleEntry*> PackageManifest::BundlesFor(
    const std::vector<std::string>& locations, bool recursive) const {
    std::set<std::string> wanted;
    std::set<std::string> seen;
    std::vector<const AssetEntry*> stack;
    for (const auto& loc : locations) {
        const AssetEntry* a = FindAsset(loc);
        if (a == nullptr) throw std::invalid_argument("unknown asset location '" + loc + "'");
        stack.push_back(a);
    }
    while (!stack.empty()) {
        const AssetEntry* a = stack.back();
        stack.pop_back();
        // Assets may depend on each other in a circle or be reached by several routes; skipping
        // those already seen is what ends the walk.
        if (!seen.insert(a->location).second) continue;
        wanted.insert(a->bundle);
        if (recursive)
            for (const auto& d : a->dependencies) stack.push_back(FindAsset(d));
    }
    // Going through bundles_ gives each bundle once and in manifest order, not in the order the
    // walk found them or in dependency order.
    std::vector<const BundleEntry*> out;
    for (const auto& b : bundles_)
        if (wanted.contains(b.name)) out.push_back(&b);
    return out;
}

}  // namespace stalwyn::pkg
