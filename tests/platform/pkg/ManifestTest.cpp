/*
 * Checks that manifest text, bundle archives and built packages are accepted when well formed and
 * refused with a defined exception type when not. Small string helpers paste bundle and asset
 * fragments into one manifest skeleton, so a refusal case can change one field of a manifest that
 * would otherwise parse. Archive tests damage copies of bytes that BundleArchive::Write produced.
 * Builder tests go through real temporary folders: Build reads a source tree, Write puts the
 * result on disk, and the written files are compared with the manifest.
 */
#include "platform/pkg/manifest/PackageManifest.h"

#include <gtest/gtest.h>

#include <string>

#include "PkgTestSupport.h"
#include "platform/pkg/bundles/BundleArchive.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/manifest/Sha256.h"

namespace stalwyn::pkg {
namespace {

// Has the shape of a SHA-256 in hex, 32 bytes as 64 digits, so it passes the digest check. Parse
// sees only text here, so no bundle has to match it.
const std::string kDigest(64, 'a');

// Both arguments are pasted between the array brackets unescaped, so each must be a complete JSON
// object.
std::string Manifest(const std::string& bundle, const std::string& asset) {
    return R"({"format": 1, "package": "Main", "version": "v1", "bundles": [)" + bundle +
           R"(], "assets": [)" + asset + "]}";
}
// The name is fixed to "ui" because Asset() refers to that bundle; changing one without the other
// turns valid manifests into unknown-bundle cases.
std::string Bundle(const std::string& file, const std::string& digest = kDigest) {
    return R"({"name": "ui", "file": ")" + file + R"(", "size": 3, "sha256": ")" + digest +
           R"(", "tags": ["BuildIn"]})";
}
// The extra text lands right after the bundle's closing quote, so it has to start with a comma, as
// in , "size": 3.
std::string Asset(const std::string& location, const std::string& extra = "") {
    return R"({"location": ")" + location + R"(", "kind": "template", "bundle": "ui")" + extra +
           "}";
}

TEST(ManifestTest, ReadsWhatItWrites) {
    // Parsing the output of ToJson, rather than comparing text, leaves key order and spacing free
    // to change.
    auto m =
        PackageManifest::Parse(Manifest(Bundle("ui_1.bundle"), Asset("assets/res/ui/main")), "m");
    auto again = PackageManifest::Parse(m.ToJson(), "again");
    ASSERT_NE(again.FindAsset("assets/res/ui/main"), nullptr);
    EXPECT_EQ(again.BundleOf(*again.FindAsset("assets/res/ui/main")).file, "ui_1.bundle");
    // One shared tag is enough: the bundle carries only BuildIn, yet it is found when Remote and
    // BuildIn are asked for.
    EXPECT_EQ(again.BundlesWithTags({"Remote", "BuildIn"}).size(), 1u);
    EXPECT_TRUE(again.BundlesWithTags({"Remote"}).empty());
    // An unknown location is the caller's mistake, so it throws std::invalid_argument, which is
    // not a std::runtime_error like the parse failures below.
    EXPECT_THROW(again.BundlesFor({"assets/res/ui/none"}, false), std::invalid_argument);
}

// What comes from the host must not steer a path or break a later lookup.
TEST(ManifestTest, RefusesManifestsThatWouldMisleadTheCache) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Refusal is strict as well as protective: "size" is a valid key of a bundle but is refused on
    // an asset, and 1e309 is valid JSON syntax yet larger than a double can hold (about 1.8e308).
    // The 100000 open brackets would cost a parser that recurses without limit its stack instead
    // of giving an exception.
    const Case cases[] = {
        {"file climbing out", Manifest(Bundle("../../evil.bundle"), Asset("assets/res/ui/main"))},
        {"file with a folder", Manifest(Bundle("sub/ui.bundle"), Asset("assets/res/ui/main"))},
        {"absolute file", Manifest(Bundle("/etc/passwd"), Asset("assets/res/ui/main"))},
        {"bad digest", Manifest(Bundle("ui.bundle", "XYZ"), Asset("assets/res/ui/main"))},
        {"location climbing out", Manifest(Bundle("ui.bundle"), Asset("assets/../../x"))},
        {"upper-case location", Manifest(Bundle("ui.bundle"), Asset("assets/res/UI/main"))},
        {"unknown bundle", Manifest(Bundle("ui.bundle"),
                                    R"({"location": "assets/a", "kind": "raw", "bundle": "x"})")},
        {"unknown dependency",
         Manifest(Bundle("ui.bundle"), Asset("assets/a", R"(, "dependencies": ["assets/b"])"))},
        {"unknown kind", Manifest(Bundle("ui.bundle"),
                                  R"({"location": "assets/a", "kind": "movie", "bundle": "ui"})")},
        {"unknown key", Manifest(Bundle("ui.bundle"), Asset("assets/a", R"(, "size": 3)"))},
        {"bad version",
         R"({"format": 1, "package": "Main", "version": "../v1", "bundles": [], "assets": []})"},
        {"other format",
         R"({"format": 2, "package": "Main", "version": "v1", "bundles": [], "assets": []})"},
        {"not JSON", "{"},
        // The content host controls these bytes: every failure is the promised error type.
        {"number out of range",
         R"({"format": 1, "package": "Main", "version": "v1", "bundles": [], "assets": [1e309]})"},
        {"nested too deep", std::string(100000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            PackageManifest::Parse(c.text, "m");
            ADD_FAILURE() << "parsed";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can only match at the start, so it yields 0 for a message
            // beginning with "m: " and npos otherwise. The prefix is the name given to Parse,
            // which tells the reader which manifest was refused.
            EXPECT_EQ(std::string(e.what()).rfind("m: ", 0), 0u) << e.what();
        } catch (const std::exception& e) {
            // Must stay after the std::runtime_error handler, which is the more derived type. It
            // turns a leaked library exception into a recorded failure, and the remaining cases
            // still run.
            ADD_FAILURE() << "not a std::runtime_error: " << e.what();
        }
    }
}

TEST(ManifestTest, DependenciesAreFollowedOnlyWhenRecursive) {
    // The dependencies run a to b, b to c and back to a, with each asset in its own bundle, so the
    // bundle count shows how far the walk went.
    const std::string text = R"({"format": 1, "package": "Main", "version": "v1", "bundles": [
        {"name": "a", "file": "a.bundle", "size": 1, "sha256": ")" +
                             kDigest + R"("},
        {"name": "b", "file": "b.bundle", "size": 1, "sha256": ")" +
                             kDigest + R"("},
        {"name": "c", "file": "c.bundle", "size": 1, "sha256": ")" +
                             kDigest + R"("}],
      "assets": [
        {"location": "assets/a", "kind": "raw", "bundle": "a", "dependencies": ["assets/b"]},
        {"location": "assets/b", "kind": "raw", "bundle": "b", "dependencies": ["assets/c", "assets/a"]},
        {"location": "assets/c", "kind": "raw", "bundle": "c"}]})";
    auto m = PackageManifest::Parse(text, "m");
    // Without recursion even the direct dependency assets/b is left out; only the bundle holding
    // assets/a is returned.
    EXPECT_EQ(m.BundlesFor({"assets/a"}, false).size(), 1u);
    EXPECT_EQ(m.BundlesFor({"assets/a"}, true).size(), 3u);  // the cycle ends
}

TEST(BundleArchiveTest, RoundTripAndDamagedIndexes) {
    const std::map<std::string, std::vector<uint8_t>> assets = {{"assets/a", {1, 2, 3}},
                                                                {"assets/b", {}}};
    auto bytes = BundleArchive::Write(assets);
    auto archive = BundleArchive::Read(bytes, "x");
    // begin() and end() come from two separate calls, so Bytes has to return a view of the
    // archive's own storage; returning a vector by value would pair iterators of different
    // objects.
    EXPECT_EQ(
        std::vector<uint8_t>(archive->Bytes("assets/a").begin(), archive->Bytes("assets/a").end()),
        (std::vector<uint8_t>{1, 2, 3}));
    // Bytes is empty both for a stored asset of no length and for a missing one, so only Contains
    // tells them apart.
    EXPECT_TRUE(archive->Contains("assets/b"));
    EXPECT_TRUE(archive->Bytes("assets/none").empty());

    auto truncated = bytes;
    truncated.resize(truncated.size() - 2);  // the last entry now runs past the end
    EXPECT_THROW(BundleArchive::Read(truncated, "x"), std::runtime_error);
    EXPECT_THROW(BundleArchive::Read({'S', 'T', 'W'}, "x"), std::runtime_error);
    // Starts again from the intact bytes, not the truncated copy, so this one changed byte is the
    // sole reason for the refusal.
    auto hugeIndex = bytes;
    hugeIndex[11] = 0x7f;
    EXPECT_THROW(BundleArchive::Read(hugeIndex, "x"), std::runtime_error);
}

TEST(PackageBuilderTest, BuildsManifestHashAndVersionFiles) {
    test::TempDir source, out;
    test::WriteSampleSource(source.path());
    auto built = PackageBuilder::Build(source.path(), "v1");
    PackageBuilder::Write(built, out.path());
    const auto& m = built.manifest;
    const auto* main = m.FindAsset("assets/res/ui/main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->kind, AssetKind::Template);
    EXPECT_EQ(main->tags, (std::vector<std::string>{"BuildIn"}));
    EXPECT_EQ(m.FindAsset("assets/res/luacode/luamain")->kind, AssetKind::Text);
    EXPECT_EQ(m.FindAsset("assets/arts/scenes/arena")->kind, AssetKind::Scene);
    EXPECT_EQ(m.FindAsset("assets/res/atlas/icons")->kind, AssetKind::Raw);
    // Dependencies between bundles are recorded by bundle name, not by file name or asset
    // location.
    EXPECT_EQ(m.FindBundle("ui")->dependencies, (std::vector<std::string>{"atlas"}));
    // Size and digest are recomputed from the files on disk, so a difference between what Build
    // recorded and what Write stored shows up here.
    for (const auto& b : m.bundles()) {
        const auto file = out.path() / b.file;
        EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(file)), b.size);
        EXPECT_EQ(Sha256::HexOfFile(file), b.sha256);
    }
    const std::string manifest =
        test::ReadFile(out.path() / PackagePath::ManifestFileName("Main", "v1"));
    // The hash file is the manifest's byte count, one space and its hex digest with no line end: a
    // manifest of 1200 bytes gives "1200 " and then 64 digits.
    EXPECT_EQ(
        test::ReadFile(out.path() / PackagePath::HashFileName("Main", "v1")),
        std::to_string(manifest.size()) + " " + Sha256::Hex(manifest.data(), manifest.size()));
    EXPECT_EQ(test::ReadFile(out.path() / "Main.version"), "v1");
    EXPECT_NO_THROW(PackageManifest::Parse(manifest, "written"));
}

TEST(PackageBuilderTest, RefusesAmbiguousSources) {
    struct Case {
        const char* what;
        std::string pack;
        std::string file;
    };
    // Includes can overlap: "assets/" and "assets/a.txt" both match assets/a.txt, and the builder
    // refuses instead of letting the first bundle win. A file under x/ is refused although a
    // bundle includes it. Dependencies name locations without the extension, so assets/a stands
    // for assets/a.txt.
    const Case cases[] = {
        {"file in no bundle", R"({"package": "Main", "bundles": []})", "assets/a.txt"},
        {"file in two bundles",
         R"({"package": "Main", "bundles": [{"name": "a", "include": ["assets/"]}, {"name": "b", "include": ["assets/a.txt"]}]})",
         "assets/a.txt"},
        {"file outside assets",
         R"({"package": "Main", "bundles": [{"name": "a", "include": ["x/"]}]})", "x/a.txt"},
        {"unknown dependency",
         R"({"package": "Main", "bundles": [{"name": "a", "include": ["assets/"]}], "dependencies": {"assets/a": ["assets/zz"]}})",
         "assets/a.txt"},
        {"bad bundle name",
         R"({"package": "Main", "bundles": [{"name": "../a", "include": ["assets/"]}]})",
         "assets/a.txt"},
        {"bad package name",
         R"({"package": "a/b", "bundles": [{"name": "a", "include": ["assets/"]}]})",
         "assets/a.txt"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps an earlier case's files from causing the refusal.
        test::TempDir source;
        test::WriteFile(source.path() / "pack.json", c.pack);
        test::WriteFile(source.path() / c.file, "x");
        EXPECT_THROW(PackageBuilder::Build(source.path(), "v1"), std::runtime_error) << c.what;
    }
}

}  // namespace
}  // namespace stalwyn::pkg
