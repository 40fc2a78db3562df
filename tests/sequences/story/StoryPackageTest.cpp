// Stories and their Lua configuration read from an asset package: the story kind's load, the
// importer's package folder under the same sandbox and limits as the working copy, and a
// preview that a refused configuration or a missing story leaves without a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assets/AssetsTestSupport.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/AssetLoad.h"
#include "sequences/skill/units/RoleUnitControl.h"
#include "sequences/story/StoryActorProxies.h"
#include "sequences/story/StoryPreview.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefJson.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"
#include "sequences/story/StoryUIRoot.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Serves both as the path below the source folder when files are written and as the package folder
// when they are read. The closing slash matters, since module names are appended to it: cfg_none
// becomes assets/res/luacode/story/cfg_none.
constexpr const char* kFolder = "assets/res/luacode/story/";

// Builds a small package for each test and reads stories and Lua tables back out of it. A test
// calls Init first with the Lua files it needs; the text table and three stories are written every
// time.
class StoryPackageTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The loader is handed the story decoder from outside. It is a static setting, so it has
        // to be undone in TearDown.
        pkg::AssetLoad::SetStoryDecoder(&StoryRefJson::Decode);
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that no later test inherits the decoder.
        pkg::AssetLoad::SetStoryDecoder(nullptr);
        AssetsTest::TearDown();
    }

    /// The sample package with `files` (path below assets/res/luacode/story/ → text) and the
    /// stories below assets/res/ui/.
    void Init(const std::map<std::string, std::string>& files) {
        InitOffline("v1", [&](const fs::path& source) {
            // Reading a configuration needs this text table as well; a folder without it is
            // refused for cfg_text_zh.lua.
            WriteFile(source / kFolder / "cfg_text_zh.lua", "return { hero = 'Hero' }");
            for (const auto& [name, text] : files) WriteFile(source / kFolder / name, text);
            WriteFile(source / "assets/res/ui/good.story",
                      R"({"format":"stalwyn-story","version":1,"storyId":"good","actors":[{"actorId":"A"}]})");
            // Two roles and a weapon below a root at z = 10, so positions relative to the root
            // differ from those in the scene.
            WriteFile(source / "assets/res/ui/party.story", R"({"format":"stalwyn-story","version":1,
                "storyId":"party","rootPosition":[0,0,10],"actors":[
                  {"actorId":"Lead","scenePosition":[1,0,2]},{"actorId":"Second","scenePosition":[-1,0,2]},
                  {"actorId":"Blade","actorType":"Weapon","scenePosition":[0,1,0]}]})");
            // Valid JSON with the same actor id twice, so the failure comes from the story's own
            // rules and not from the parser.
            WriteFile(source / "assets/res/ui/broken.story",
                      R"({"format":"stalwyn-story","version":1,"storyId":"broken","actors":[{"actorId":"A"},{"actorId":"A"}]})");
        });
    }

    static StoryConfigLimits FromPackage() {
        StoryConfigLimits limits;
        // Naming a folder makes the importer read from the package. The remaining limits keep
        // their defaults, and a test lowers the one it wants to reach.
        limits.packageFolder = kFolder;
        return limits;
    }

    /// The error of reading "cfg_timeLineSubtitle" from the package; "" when it reads.
    static std::string ErrorOf(const StoryConfigLimits& limits) {
        try {
            StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_timeLineSubtitle", limits);
        } catch (const StoryConfigError& e) {
            return e.what();
        }
        return "";
    }

    // Counts the top nodes of the active scene, or zero without one. Comparing the count before
    // and after shows whether a failed preview left a node behind.
    static size_t RootCount() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->rootNodes().size() : 0;
    }
};

TEST_F(StoryPackageTest, AStoryLoadsAsItsOwnKindAndABrokenOneFailsItsLoad) {
    Init({});
    // Locations carry no extension: "good" finds good.story.
    auto handle = ResourceLoader::LoadAssetSync("assets/res/ui/good");
    ASSERT_TRUE(handle && handle->IsValid()) << (handle ? handle->LastError() : "no handle");
    const auto story = handle->GetAssetObject<StoryRef>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->storyId, "good");
    EXPECT_EQ(story->actors.size(), 1u);

    auto broken = ResourceLoader::LoadAssetSync("assets/res/ui/broken");
    // A story that cannot be decoded still gives a handle. The caller has to look at its status,
    // since a handle that is not null does not mean that there is an object.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Status(), pkg::OperationStatus::Failed);
    EXPECT_EQ(broken->GetAssetObject<StoryRef>(), nullptr);
    // The decoder's error starts with the asset's location and then leads to the second actor,
    // index 1, where the repeated id was met.
    EXPECT_NE(broken->LastError().find("assets/res/ui/broken.actors[1].actorId: \"A\" is used twice"), std::string::npos)
        << broken->LastError();
}

TEST_F(StoryPackageTest, TheConfigurationReadsFromAPackageFolderAndLetsItsAssetsGo) {
    // The table requires 'Cfg_Parts' while the file is cfg_parts.lua, so this reads only if module
    // names are lower-cased on the way to a location.
    Init({{"cfg_timeLineSubtitle.lua", R"(
              local parts = require'Cfg_Parts'
              return { [12] = { id = 12, speaker = __('hero'), content = parts.line } })"},
          {"cfg_parts.lua", "return { line = 'from the package' }"}});
    const auto table = StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_timeLineSubtitle",
                                                                                     FromPackage());
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(12).speaker, "Hero") << "the prelude's text table comes from the package too";
    EXPECT_EQ(table.at(12).content, "from the package") << "a module name finds its lower-cased location";
    // Returns the module's source text exactly as it was written, without running it.
    EXPECT_EQ(StoryRefLuaConfigImporter::LoadPackageLua("cfg_parts", kFolder), "return { line = 'from the package' }");
    // The texts have been copied out by now, so each handle opened for a module must have been
    // given back.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(StoryPackageTest, HostileConfigsFromThePackageAreRefusedWithAClearError) {
    // Each file breaks one rule. The binary one is given its length of 6 because it ends in a zero
    // byte, which a plain C string would drop. The long one is a valid table followed by a comment
    // of over 4096 bytes, so its size alone is at fault.
    Init({{"loop.lua", "while true do end"},
          {"hugetable.lua", "local t = {} for i = 1, 1e9 do t[i] = { i } end return t"},
          {"process.lua", "os.execute('touch pwned') return {}"},
          {"binary.lua", std::string("\x1bLua\x54\x00", 6)},
          {"long.lua", "return {} --" + std::string(4096, 'x')},
          {"climb.lua", "return require'../../ui/main'"},
          {"absolute.lua", "return require'/etc/hostname'"},
          {"missing.lua", "return require'cfg_none'"}});
    StoryConfigLimits shortRun = FromPackage();
    // Low enough for the endless loop to stop quickly; the same number appears in the expected
    // error.
    shortRun.instructions = 2'000'000;
    StoryConfigLimits small = FromPackage();
    // 4 shifted left by 20 bits is 4194304 bytes, the figure that the error must name.
    small.memoryBytes = size_t(4) << 20;
    StoryConfigLimits shortModules = FromPackage();
    shortModules.moduleBytes = 1024;
    struct Case {
        const char* module;
        StoryConfigLimits limits;
        const char* error;
    };
    // The two path cases are refused for leaving the content folder, before it matters whether
    // such a file exists. The missing module's error gives both the file name and the package
    // location that was tried.
    const Case cases[] = {
        {"loop", shortRun, "ran past its limit of 2000000 instructions"},
        {"hugetable", small, "needs more than 4194304 bytes of memory"},
        {"process", FromPackage(), "global 'os'"},
        {"binary", FromPackage(), "binary chunk"},
        {"long", shortModules, "long.lua: larger than 1024 bytes"},
        {"climb", FromPackage(), "../../ui/main.lua: outside the content folder"},
        {"absolute", FromPackage(), "/etc/hostname.lua: outside the content folder"},
        {"missing", FromPackage(), "cfg_none.lua: not found in the package (assets/res/luacode/story/cfg_none)"},
    };
    for (const auto& c : cases) {
        // Stays empty when nothing is thrown, and then the search below fails and names the
        // module.
        std::string error;
        try {
            StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>(c.module, c.limits);
        } catch (const StoryConfigError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << c.module << ": " << error;
    }
    // The command in process.lua would have created this file in the working directory, so its
    // absence shows that the script's call never ran.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

// Covers failures in the configuration. Node and asset counts are checked after each case, so a
// leak is reported next to the case that caused it.
TEST_F(StoryPackageTest, APreviewThatIsRefusedLeavesNothingBehind) {
    Init({{"cfg_timeLineSubtitle.lua", "while true do end"}});
    const size_t roots = RootCount();
    struct Case {
        const char* story;
        const char* folder;
        const char* error;
    };
    // The second case names a story that does not exist, yet the error is about the text table:
    // the configuration is read before the story is loaded.
    const Case cases[] = {
        {"assets/res/ui/good", kFolder, "ran past its limit"},
        {"assets/res/ui/none", "assets/res/luacode/elsewhere/", "cfg_text_zh.lua: not found in the package"},
        {"assets/res/ui/good", "", "the configuration folder is not set"},
        {"assets/res/ui/good", "../", "outside the content folder"},
    };
    for (const auto& c : cases) {
        try {
            StoryPreview::Open(c.story, c.folder);
            ADD_FAILURE() << c.story << " opened";
        } catch (const StoryConfigError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(RootCount(), roots);
        EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    }
}

// Follows a preview that opens, from the scene nodes through the squad to the subtitle table.
TEST_F(StoryPackageTest, APreviewPlacesTheActorsAsUnitsAndReadsItsSubtitlesFromThePackage) {
    Init({{"cfg_timeLineSubtitle.lua", "return { [12] = { id = 12, speaker = __('hero'), content = 'a line' } }"}});
    const auto root = StoryPreview::Open("assets/res/ui/party", kFolder);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Story_party");
    EXPECT_EQ(root->position(), Vector3(0, 0, 10));
    const auto units = root->GetComponent<RoleUnitControl>();
    ASSERT_NE(units, nullptr);
    // Fatal, since GetUnit(0) and GetUnit(1) below need both units to be there.
    ASSERT_EQ(units->Count(), 2) << "the roles are the squad's units; the weapon is not";
    struct Expect {
        const char* actor;
        Vector3 at;
    };
    // Scene positions are root plus actor: Lead at (1, 0, 2) below (0, 0, 10) stands at (1, 0,
    // 12).
    for (const Expect& e : {Expect{"Lead", {1, 0, 12}}, Expect{"Second", {-1, 0, 12}}, Expect{"Blade", {0, 1, 10}}}) {
        const auto actor = root->Find(e.actor);
        ASSERT_NE(actor, nullptr) << e.actor;
        EXPECT_EQ(actor->position(), e.at) << e.actor << " stands at its scene position below the root";
        EXPECT_TRUE(actor->activeSelf()) << e.actor;
    }
    // The unit's start position is the one from the story, relative to the root, and not the (1,
    // 0, 12) it has in the scene.
    EXPECT_EQ(units->GetUnit(0)->InitPos, Vector3(1, 0, 2));
    EXPECT_TRUE(units->GetUnit(1)->UpBattle());
    // The weapon is kept out of the squad and gets a proxy component of its own instead.
    EXPECT_NE(root->Find("Blade")->GetComponent<WeaponActorProxy>(), nullptr);

    const auto preview = root->GetComponent<StoryPreview>();
    ASSERT_NE(preview, nullptr);
    const auto& ui = preview->uiRoot();
    ASSERT_NE(ui, nullptr);
    // Opening a preview switches the subtitles on, whereas a StoryUIRoot that is created by itself
    // starts with them off.
    EXPECT_TRUE(ui->isDialoguePreviewEnabled());
    ASSERT_TRUE(ui->_subtitleDic.has_value());
    EXPECT_EQ(ui->_subtitleDic->at(12).speaker, "Hero");
    std::optional<TimeLineSubtitleInfo> subtitle;
    EXPECT_TRUE(ui->TryGetSubtitleInfo(12, subtitle));
    // Removes the preview at once, without waiting for a frame to end, so its nodes are gone
    // before the fixture tears down.
    engine::Object::DestroyImmediate(root);
}

// The configuration is good here, so the story load is what fails, and it does so with
// StoryPreviewError and not with the configuration's error type.
TEST_F(StoryPackageTest, AStoryThatDoesNotLoadIsRefusedAfterItsConfigurationReads) {
    Init({{"cfg_timeLineSubtitle.lua", "return { [1] = { id = 1, content = 'a line' } }"}});
    const size_t roots = RootCount();
    // One story is absent, one is refused by the decoder, and Init writes no story under the third
    // name.
    for (const char* story : {"assets/res/ui/none", "assets/res/ui/broken", "assets/res/ui/main"}) {
        try {
            StoryPreview::Open(story, kFolder);
            ADD_FAILURE() << story << " opened";
        } catch (const StoryPreviewError& e) {
            // rfind with position 0 matches at the start and nowhere else, so the message has to
            // begin with this text and may go on with a reason.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("story '") + story + "' does not load", 0), 0u)
                << e.what();
            if (std::string(story) == "assets/res/ui/broken") {
                EXPECT_NE(std::string(e.what()).find("is used twice"), std::string::npos) << "the load's own reason";
            }
        }
        // The root count is the same after each refusal, so no half-built preview stays in the
        // scene.
        EXPECT_EQ(RootCount(), roots);
    }
}

}  // namespace
}  // namespace stalwyn::test
