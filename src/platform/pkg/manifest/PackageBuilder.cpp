/*
 * Packs a source folder into bundle files and a manifest, then writes them out. Build reads the
 * description, assigns each file to a bundle rule, runs the caller's check if there is one, and
 * derives bundle sizes, hashes and dependencies from the packed bytes and the asset list. A
 * rejected name, rule or file throws, so Write is given a finished package. During the checks a
 * static pointer leads FindBeingBuilt to the assets of the current build, so builds with checks
 * must not overlap on different threads.
 */
#include "platform/pkg/manifest/PackageBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "platform/device/AtomicFile.h"
#include "platform/json/CheckedJson.h"
#include "platform/pkg/bundles/BundleArchive.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/manifest/Sha256.h"
#include "platform/reflect/ContentPath.h"

namespace stalwyn::pkg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

[[noreturn]] void Bad(const std::string& what) {
    throw std::runtime_error("pack: " + what);
}

std::vector<uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Bad("cannot read " + file.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, const void* data, size_t size) {
    const std::string error = engine::AtomicFile::Replace(
        file.string(), std::string_view(static_cast<const char*>(data), size),
        engine::AtomicFile::Durability::Process);
    if (!error.empty()) Bad(error);
}

// Folds ASCII letters only, whatever the locale, so the other bytes of a UTF-8 name pass
// unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct BundleRule {
    std::string name;
    std::vector<std::string> tags;
    std::vector<std::string> include;
    // Tells a rule that asks for Raw from one that names no kind, since the kind field reads Raw
    // in both cases.
    bool hasKind = false;
    AssetKind kind = AssetKind::Raw;
};

AssetKind ParseKind(const std::string& name) {
    for (AssetKind k : kAllAssetKinds)
        if (name == AssetKindName(k)) return k;
    Bad("unknown kind '" + name + "'");
}

// A pattern ending in a slash covers everything below that folder; any other must equal the whole
// path. "assets/ui/" takes "assets/ui/a.png", while "assets/ui" takes only a file of exactly that
// name. Case counts.
bool Matches(const std::string& pattern, const std::string& relative) {
    if (!pattern.empty() && pattern.back() == '/') return relative.starts_with(pattern);
    return relative == pattern;
}

// The folder test comes first, so "assets/res/luacode/conf.json" is Text and not Template. Both
// the folder and the extension are compared without regard to ASCII case.
AssetKind DefaultKind(const std::string& relative) {
    if (Lower(relative).starts_with("assets/res/luacode/")) return AssetKind::Text;
    const std::string extension = Lower(fs::path(relative).extension().string());
    if (extension == ".json") return AssetKind::Template;
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") return AssetKind::Texture;
    if (extension == ".navmesh") return AssetKind::NavMesh;
    if (extension == ".shadervariants") return AssetKind::ShaderVariants;
    if (extension == ".anim") return AssetKind::AnimClip;
    if (extension == ".playable") return AssetKind::Timeline;
    if (extension == ".envlight") return AssetKind::EnvLight;
    if (extension == ".envprofile") return AssetKind::EnvProfile;
    if (extension == ".story") return AssetKind::Story;
    if (extension == ".asset") return AssetKind::DataAsset;
    return AssetKind::Raw;
}

// Drops the last extension and lower-cases the rest: "assets/UI/Icon.PNG" becomes
// "assets/ui/icon". Two files of one bundle that differ only in extension or case therefore
// collide, and Build rejects the second.
std::string LocationOf(const std::string& relative) {
    const fs::path p(relative);
    std::string location =
        p.has_extension() ? (p.parent_path() / p.stem()).generic_string() : relative;
    return Lower(location);
}

// Returns the pointer by reference so that BeingBuilt can set and restore it; null means no check
// is running.
const std::map<std::string, PackageBuilder::SourceAsset>*& Building() {
    static const std::map<std::string, PackageBuilder::SourceAsset>* building = nullptr;
    return building;
}

/// Makes a package's assets findable while its checks run; a check may build another package.
class BeingBuilt {
public:
    explicit BeingBuilt(const std::map<std::string, PackageBuilder::SourceAsset>& source)
        : previous_(Building()) {
        Building() = &source;
    }
    // Runs also when a check throws, so an outer build gets its own map back after a nested one
    // fails.
    ~BeingBuilt() { Building() = previous_; }
    BeingBuilt(const BeingBuilt&) = delete;
    BeingBuilt& operator=(const BeingBuilt&) = delete;

private:
    const std::map<std::string, PackageBuilder::SourceAsset>* previous_;
};

}  // namespace

// The result points into a map local to the running Build, so it must not be kept beyond the check
// that asked for it. The location has to be in the form LocationOf gives.
const PackageBuilder::SourceAsset* PackageBuilder::FindBeingBuilt(const std::string& location) {
    const auto* source = Building();
    if (source == nullptr) return nullptr;
    auto it = source->find(location);
    return it == source->end() ? nullptr : &it->second;
}

BuiltPackage PackageBuilder::Build(const fs::path& sourceFolder, const std::string& version,
                                   const AssetCheck& check) {
    json desc;
    try {
        const auto bytes = ReadFile(sourceFolder / kDescriptionFile);
        desc = stalwyn::json::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "");
    } catch (const stalwyn::json::JsonError& e) {
        Bad(std::string(kDescriptionFile) + ": invalid JSON: " + e.what());
    }
    std::string package;
    std::vector<BundleRule> rules;
    std::map<std::string, std::vector<std::string>> dependencies;
    try {
        // Unknown keys are refused, so a misspelt "dependencies" stops the pack instead of being
        // silently ignored.
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (it.key() != "package" && it.key() != "bundles" && it.key() != "dependencies")
                Bad(std::string(kDescriptionFile) + ": unknown key '" + it.key() + "'");
        package = desc.at("package").get<std::string>();
        for (const auto& b : desc.at("bundles")) {
            BundleRule r;
            for (auto it = b.begin(); it != b.end(); ++it)
                if (it.key() != "name" && it.key() != "tags" && it.key() != "include" &&
                    it.key() != "kind")
                    Bad("bundle: unknown key '" + it.key() + "'");
            r.name = b.at("name").get<std::string>();
            if (b.contains("tags")) r.tags = b.at("tags").get<std::vector<std::string>>();
            r.include = b.at("include").get<std::vector<std::string>>();
            if (b.contains("kind")) {
                r.hasKind = true;
                r.kind = ParseKind(b.at("kind").get<std::string>());
            }
            // The name becomes part of the bundle's file name, so it has to pass as a path
            // segment.
            if (auto p = PackagePath::SegmentProblem(r.name)) Bad("bundle '" + r.name + "': " + *p);
            rules.push_back(std::move(r));
        }
        if (desc.contains("dependencies"))
            dependencies =
                desc.at("dependencies").get<std::map<std::string, std::vector<std::string>>>();
    } catch (const json::exception& e) {
        // Missing keys and wrong types arrive here, because at() and get() throw nlohmann
        // exceptions. Errors from Bad are runtime_error and pass through with their own message.
        Bad(std::string(kDescriptionFile) + ": " + e.what());
    }
    if (auto p = PackagePath::SegmentProblem(package)) Bad("package name: " + *p);
    if (auto p = PackagePath::SegmentProblem(version)) Bad("version: " + *p);

    // Every file below assets/ belongs to exactly one bundle.
    std::map<std::string, std::map<std::string, std::vector<uint8_t>>>
        contents;  // bundle -> assets
    std::vector<AssetEntry> assets;
    std::vector<std::string> checked;  // the source file of each asset, at the same index
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceFolder)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), sourceFolder).generic_string();
        if (relative == kDescriptionFile) continue;
        files.push_back(relative);
    }
    // Directory iteration has no specified order; sorting gives the same asset order, and the same
    // first error, on each run.
    std::sort(files.begin(), files.end());
    for (const auto& relative : files) {
        if (!relative.starts_with("assets/")) Bad(relative + ": assets live below assets/");
        const BundleRule* owner = nullptr;
        for (const auto& r : rules)
            for (const auto& pattern : r.include)
                if (Matches(pattern, relative)) {
                    // Several patterns of one rule may match the same file; only a match from a
                    // second rule is an error. The loops run to the end to find one, so rule order
                    // never decides who owns a file.
                    if (owner != nullptr && owner != &r)
                        Bad(relative + ": in two bundles, '" + owner->name + "' and '" + r.name +
                            "'");
                    owner = &r;
                }
        if (owner == nullptr) Bad(relative + ": in no bundle");
        AssetEntry a;
        a.location = LocationOf(relative);
        if (auto p = reflect::ContentPath::Problem(a.location)) Bad(relative + ": " + *p);
        a.kind = owner->hasKind ? owner->kind : DefaultKind(relative);
        a.bundle = owner->name;
        a.tags = owner->tags;
        // Keys of the description are compared with locations, so "assets/ui/menu" is found and
        // "assets/UI/Menu.json" is not.
        auto dep = dependencies.find(a.location);
        if (dep != dependencies.end()) a.dependencies = dep->second;
        auto bytes = ReadFile(sourceFolder / relative);
        if (!contents[owner->name].emplace(a.location, std::move(bytes)).second)
            Bad(relative + ": location '" + a.location + "' is already taken by another file");
        assets.push_back(std::move(a));
        checked.push_back(relative);
    }
    if (check) {
        // Checks run once every asset is known: one may name another further on.
        std::map<std::string, SourceAsset> source;
        for (const auto& a : assets)
            source.emplace(a.location, SourceAsset{a, contents.at(a.bundle).at(a.location)});
        BeingBuilt scope(source);
        for (size_t i = 0; i < assets.size(); ++i) {
            try {
                check(assets[i], source.at(assets[i].location).bytes);
            } catch (const std::exception& e) {
                Bad(checked[i] + ": " + e.what());
            }
        }
    }
    // The file loop looks up dependencies only for files it found, so a key that matches no asset
    // would go unnoticed without this pass.
    for (const auto& entry : dependencies) {
        const std::string& location = entry.first;
        if (std::none_of(assets.begin(), assets.end(),
                         [&](const AssetEntry& a) { return a.location == location; }))
            Bad("dependencies: unknown asset '" + location + "'");
    }

    BuiltPackage built;
    std::vector<BundleEntry> bundles;
    for (const auto& r : rules) {
        auto it = contents.find(r.name);
        if (it == contents.end()) continue;  // a rule that matched nothing makes no empty file
        BundleEntry b;
        b.name = r.name;
        b.tags = r.tags;
        auto bytes = BundleArchive::Write(it->second);
        b.size = static_cast<int64_t>(bytes.size());
        b.sha256 = Sha256::Hex(bytes);
        // Part of the content hash goes into the name, so changed contents get a new file: bundle
        // "ui" with a hash starting 0123456789abcdef becomes "ui_0123456789abcdef.bundle".
        b.file = r.name + "_" + b.sha256.substr(0, 16) + ".bundle";
        // Raises asset dependencies to bundle level: if an asset in "ui" lists one held by
        // "fonts", then "ui" depends on "fonts". Targets in the same bundle are left out, and the
        // set drops repeats and sorts the names. Only direct links are gathered; the dependencies
        // of "fonts" are not added to "ui".
        std::set<std::string> deps;
        for (const auto& a : assets)
            if (a.bundle == r.name)
                for (const auto& d : a.dependencies)
                    for (const auto& other : assets)
                        if (other.location == d && other.bundle != r.name)
                            deps.insert(other.bundle);
        b.dependencies.assign(deps.begin(), deps.end());
        // The bytes are given away here, so the size and hash have to be taken before this.
        built.bundleFiles.emplace(b.file, std::move(bytes));
        bundles.push_back(std::move(b));
    }
    built.manifest = PackageManifest::Make(package, version, std::move(bundles), std::move(assets));
    return built;
}

// Writes the bundles before the manifest that names them, and the manifest before its hash file. A
// failed write throws and ends the sequence, so the version file is not reached. Files already in
// the folder from earlier packs are not deleted.
void PackageBuilder::Write(const BuiltPackage& package, const fs::path& outputFolder) {
    fs::create_directories(outputFolder);
    for (const auto& [file, bytes] : package.bundleFiles)
        WriteFile(outputFolder / file, bytes.data(), bytes.size());
    const auto& m = package.manifest;
    const std::string manifest = m.ToJson();
    WriteFile(outputFolder / PackagePath::ManifestFileName(m.packageName(), m.packageVersion()),
              manifest.data(), manifest.size());
    // Holds the manifest's length in bytes, a space and its SHA-256 in hex, so a manifest of 5120
    // bytes gives "5120 " followed by the digest. Both come from the same string that was written.
    const std::string hash =
        std::to_string(manifest.size()) + " " + Sha256::Hex(manifest.data(), manifest.size());
    WriteFile(outputFolder / PackagePath::HashFileName(m.packageName(), m.packageVersion()),
              hash.data(), hash.size());
    // Written last: a host that serves the folder while it is written names the new version only
    // once everything it needs is there.
    WriteFile(outputFolder / PackagePath::VersionFileName(m.packageName()),
              m.packageVersion().data(), m.packageVersion().size());
}

}  // namespace stalwyn::pkg
