// The packer reads every asset with the client's own readers: a node tree, sequence, profile,
// story, preset list or data asset the client would refuse stops the build, and the message names
// the source file, the place in it and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "client/ContentReaders.h"
#include "platform/pkg/manifest/PackageBuilder.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Creates the folders first, as an ofstream does not. The stream is a temporary, so it is flushed
// and closed at the end of the statement and the packer finds the whole file. Binary mode keeps
// line ends as given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// One source file the readers must refuse. The members point to string literals, which live as
// long as the program, so nothing is copied or freed.
struct Broken {
    // Has to lie under one of the include folders of the test's pack.json, otherwise the file
    // would not be part of any bundle.
    const char* file;  // below the source folder
    const char* text;
    // Searched for as a substring of the message, so a case may give the full path and reason or
    // just the place, as "nodes[0].layer" does.
    const char* place;  // the place and reason the refusal names
};

// Each entry has one fault in otherwise plausible content, so that the refusal can be tied to its
// place. To cover another reader, add an entry with a file of its kind; the test loop needs no
// change.
const Broken kBroken[] = {
    {"assets/res/prefab/Hero.json",
     R"({"nodes": [{"name": "Hero", "components": [{"type": "NoSuchAnimation"}]}]})",
     "nodes[0].components[0].type: unknown type 'NoSuchAnimation'"},
    {"assets/res/prefab/Effect.json",
     R"({"nodes": [{"name": "Fx", "components": [{"type": "CharacterEffect", "fields": {"m_Glow": 1}}]}]})",
     "nodes[0].components[0].fields.m_Glow: CharacterEffect has no field 'm_Glow'"},
    {"assets/arts/scenes/Arena.json", R"({"nodes": [{"name": "Arena", "layer": "Ground"}]})",
     "nodes[0].layer"},
    {"assets/res/prefab/Post.json",
     R"({"nodes": [{"name": "Post", "components": [{"type": "Volume", "fields": {"profile": {"NoSuchVolume": {}}}}]}]})",
     "nodes[0].components[0].fields.profile: Volume.profile: no volume component \"NoSuchVolume\""},
    {"assets/res/prefab/Scan.json",
     R"({"nodes": [{"name": "Scan", "components": [{"type": "Volume", "fields": {"profile":
         {"SphereScanVolume": {"EdgeColor": "white"}}}}]}]})",
     "nodes[0].components[0].fields.profile: Volume.profile.SphereScanVolume.EdgeColor: the value does not fit"},
    {"assets/res/sequence/Intro.playable", R"({"format": "stalwyn-timeline", "version": 1, "tracks": [)",
     "not valid JSON"},
    {"assets/res/sequence/Skill.playable",
     R"({"format": "stalwyn-timeline", "version": 1,
         "markers": [{"time": 0, "signal": "hit", "kind": "NoSuchMarker", "asset": {}}]})",
     "markers[0]"},
    {"assets/res/environment/Storm.envprofile",
     R"({"format": "stalwyn-envprofile", "version": 1, "name": "storm", "fog": {"start": "near"}})",
     "fog.start"},
    {"assets/res/environment/Lights.envlight",
     R"({"format": "stalwyn-envlight", "version": 1, "settings": [{"id": "day",
         "mainLightTemplate": {"nodes": [{"name": "Rig", "components": [{"type": "NoSuchLight"}]}]}}]})",
     "unknown type 'NoSuchLight'"},
    {"assets/res/story/Harbor.story", R"({"format": "stalwyn-story", "version": 1, "storyId": "h", "actors": [{}]})",
     "actors[0]"},
    {"assets/ta/shaders/svc/Startup.shadervariants", R"({"variants": [{"pass": "Default"}]})",
     "variants[0].shader"},
    {"assets/res/fx/Pulse.asset",
     R"({"type": "MaterialAnimationData", "fields": {"Groups": [
         {"TargetRendererName": "Body", "Properties": [{"Asset": {"ValueType": "Colour"}}]}]}})",
     "fields.Groups[0].Properties[0].Asset.ValueType: 'Colour' is no value of MaterialPropertyValueType"},
};

// Builds every case twice from the same folder, first without and then with CheckContent, so a
// refusal can be laid to the content check and not to the pack description.
TEST(ContentReaders, ThePackerRefusesWhatTheClientWouldRefuseNamingTheFileAndThePlace) {
    InstallContentReaders();
    for (const auto& c : kBroken) {
        // Adds the file name to every failure in this pass, which the checks alone would not show.
        SCOPED_TRACE(c.file);
        // A new folder for each case, removed with the pass; in a shared one the broken file of an
        // earlier case would make the later builds fail too.
        TempDir source;
        // The scene folder has its own bundle of kind "scene"; the other cases fall into "rest".
        Write(source.path() / "pack.json", R"({"package": "Main", "bundles": [
            {"name": "scenes", "kind": "scene", "include": ["assets/arts/scenes/"]},
            {"name": "rest", "include": ["assets/res/", "assets/ta/"]}]})");
        Write(source.path() / c.file, c.text);
        // Without reading, the same source packs: only the readers refuse it.
        EXPECT_NO_THROW(pkg::PackageBuilder::Build(source.path(), "v1"));
        try {
            // A return from Build means the content was accepted, so the next line records a
            // failure. Only runtime_error is caught: an exception of another type leaves the test
            // and is reported by the test framework.
            pkg::PackageBuilder::Build(source.path(), "v1", &CheckContent);
            ADD_FAILURE() << "packed";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // The message has to carry both parts, the path as written in the case and the place
            // inside the file.
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            EXPECT_NE(what.find(c.place), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
