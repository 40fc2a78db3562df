// Content the client's readers refuse, asked for the way the game asks for each kind: a template
// (one of them for its volume's profile), a sequence, a skill sequence, a story, an environment profile and a shader-variant collection.
// The console hears once which asset, where in it and why, and whoever asked answers its failure
// (no template instance, no sequence, no story preview, no blend, no collection to warm). The
// packer refuses the same files (ContentReadersTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "AssetsTestSupport.h"
#include "assets/templates/TemplateLoader.h"
#include "environment/EnvironmentDebug.h"
#include "platform/timeline/PlayableDirector.h"
#include "rendering/warmup/SVCCollectionBehaviour.h"
#include "rendering/warmup/ShaderWarmupService.h"
#include "sequences/story/StoryPreview.h"

namespace stalwyn::test {
namespace {

using Render::ShaderWarmupService;

/// Runs the warm-up's routine, as the start-up state's entry component does.
class RoutineHost final : public engine::Component {
public:
    RoutineHost() : Component("RoutineHost") {}
};

engine::Routine AwaitStage1(std::shared_ptr<bool> done) {
    co_await ShaderWarmupService::RunStage1BlockingAsync();
    *done = true;
}

class ContentLoadFailureTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Render::RegisterWarmupTypes();
        ShaderWarmupService::Reset();
    }
    void TearDown() override {
        ShaderWarmupService::Reset();
        environment::EnvironmentDebug::Reset();
        AssetsTest::TearDown();
    }
    /// The console's "[Package] " errors about `location` (followed by ": " or, where the
    /// reader's key path starts at the location, by "."), naming `place`.
    long Logged(const std::string& location, const std::string& place) const {
        const std::string head = "E [Package] " + location;
        return std::count_if(console.begin(), console.end(), [&](const std::string& line) {
            return line.starts_with(head) && line.size() > head.size() &&
                   (line[head.size()] == ':' || line[head.size()] == '.') && line.find(place) != std::string::npos;
        });
    }
    /// Stage 1 of the warm-up, run to its end; true when it found nothing to warm.
    bool WarmsNothing() {
        auto host = engine::Node::Create("Host")->AddComponent<RoutineHost>();
        auto done = std::make_shared<bool>(false);
        host->StartCoroutine(AwaitStage1(done));
        EXPECT_TRUE(StepUntil([done] { return *done; }));
        engine::Object::DestroyImmediate(host->nodeShared());
        return ShaderWarmupService::stageCache(1).empty();
    }
};

struct Broken {
    const char* kind;
    const char* file;      // below the source folder
    const char* text;
    const char* location;  // the asset's location
    const char* place;     // the place in it and the reason the message names
};

const Broken kBroken[] = {
    {"template", "assets/res/prefab/Broken.json",
     R"({"nodes": [{"name": "Hero", "components": [{"type": "NoSuchAnimation"}]}]})", "assets/res/prefab/broken",
     "nodes[0].components[0].type: unknown type 'NoSuchAnimation'"},
    {"template", "assets/res/prefab/BrokenPost.json",
     R"({"nodes": [{"name": "Post", "components": [{"type": "Volume", "fields": {"profile":
         {"Tonemapping": {"filmGrain": 1}}}}]}]})",
     "assets/res/prefab/brokenpost", "nodes[0].components[0].fields.profile: Volume.profile.Tonemapping: no field"},
    {"sequence", "assets/res/sequence/Broken.playable",
     R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"kind": "NoSuchTrack"}]})",
     "assets/res/sequence/broken", "tracks[0]: unknown key \"kind\""},
    {"skill", "assets/res/sequence/BrokenSkill.playable",
     R"({"format": "stalwyn-timeline", "version": 1,
         "markers": [{"time": 0, "signal": "hit", "kind": "NoSuchMarker", "asset": {}}]})",
     "assets/res/sequence/brokenskill", "markers[0].kind: unknown marker kind \"NoSuchMarker\""},
    {"story", "assets/res/story/Broken.story",
     R"({"format": "stalwyn-story", "version": 1, "storyId": "h", "actors": [{}]})", "assets/res/story/broken",
     "actors[0].actorId: missing"},
    {"environment profile", "assets/res/environment/Broken.envprofile",
     R"({"format": "stalwyn-envprofile", "version": 1, "name": "broken", "fog": {"start": "near"}})",
     "assets/res/environment/broken", "fog.start: expected a number"},
    {"shader variants", "assets/ta/shaders/svc/Broken.shadervariants", R"({"variants": [{"pass": "Default"}]})",
     "assets/ta/shaders/svc/broken", "variants[0].shader: expected the shader's name"},
};

/// Asks for the broken asset of `kind` as the game does; true when the asker answers a failure.
bool AskFails(const std::string& kind, const std::string& location, const std::function<bool()>& warmsNothing) {
    if (kind == "template") return TemplateLoader::LoadAndInstantiateTemplate(location, nullptr, false) == nullptr;
    if (kind == "sequence" || kind == "skill") {
        std::shared_ptr<void> keep;
        return engine::PlayableDirector::ResolveAsset(location, keep) == nullptr;
    }
    if (kind == "story") {
        try {
            StoryPreview::Open(location, "assets/res/story/config/");
        } catch (const StoryPreviewError&) {
            return true;
        }
        return false;
    }
    if (kind == "environment profile") return !environment::EnvironmentDebug::BlendProfiles(location, location, 10);
    if (kind == "shader variants") return warmsNothing();
    ADD_FAILURE() << "no asker for " << kind;
    return false;
}

TEST_F(ContentLoadFailureTest, EachKindSaysOnceWhereAndWhyAndItsAskerAnswersTheFailure) {
    // Packed without reading, as an older packer would have: the client's readers refuse them.
    auto package = InitOffline("v1", [](const std::filesystem::path& source) {
        WriteFile(source / "pack.json", R"({"package": "Main", "bundles": [
            {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/", "assets/res/atlas/", "assets/res/extra/"]},
            {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
            {"name": "scenes", "kind": "scene", "include": ["assets/arts/scenes/"]},
            {"name": "content", "tags": ["BuildIn"], "include": ["assets/res/prefab/", "assets/res/sequence/",
                "assets/res/story/", "assets/res/environment/", "assets/ta/"]}]})");
        for (const auto& c : kBroken) WriteFile(source / c.file, c.text);
        // The story preview reads its subtitle configuration before the story.
        WriteFile(source / "assets/res/story/config/cfg_timeLineSubtitle.lua", "return {}\n");
        WriteFile(source / "assets/res/story/config/cfg_text_zh.lua", "return {}\n");
        // The warm-up's holder names the broken collection for stage 1.
        WriteFile(source / "assets/ta/shaders/svc/SvcCollection.json",
                  R"({"nodes": [{"name": "SvcCollection", "components": [{"type": "SVCCollectionBehaviour",
                      "fields": {"_stage1SvcList": [{"asset": "assets/ta/shaders/svc/broken"}]}}]}]})");
    });
    ASSERT_NE(package, nullptr);
    for (const auto& c : kBroken) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(Logged(c.location, c.place), 0);
        EXPECT_TRUE(AskFails(c.kind, c.location, [this] { return WarmsNothing(); }));
        EXPECT_EQ(Logged(c.location, c.place), 1);
        EXPECT_EQ(Logged(c.location, ""), 1) << "one message for the asset";
    }
}

}  // namespace
}  // namespace stalwyn::test
