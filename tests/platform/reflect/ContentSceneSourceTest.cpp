// Scenes from the content folder: loading by name, names that would leave the folder, failed
// loads that leave the loaded scenes alone, the manifest and the content shipped with the app.
#include <gtest/gtest.h>

#include <fstream>

#include "TestTypes.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentManifest.h"
#include "platform/reflect/ContentSceneSource.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;
using engine::SceneManager;

namespace {

// Writes small scene and manifest files into a temporary content folder and reads them back
// through SceneManager, ContentSceneSource and ContentManifest. SetUp creates the folders and
// installs the source on root_, after which LoadScene turns a name into a file below root_/scenes.
// A failed load shows up as nullptr from LoadScene, while ScenePath and ContentManifest::Read
// throw ContentError. Tests must write a file before they load it by name.
class ContentSceneSourceTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::RegisterTestTypes();
        test::LifecycleLog().clear();
        root_ = dataRoot_ / "content";
        // The folders have to exist before Write is called, because an ofstream creates a file but
        // not its directory.
        std::filesystem::create_directories(root_ / "scenes" / "sub");
        ContentSceneSource::Install(root_);
    }
    // The path is relative to the content root, not to the scenes folder. An existing file is
    // replaced, and the temporary stream closes it before the call returns.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative) << text;
    }
    std::filesystem::path root_;
};

TEST_F(ContentSceneSourceTest, LoadsScenesFromTheScenesFolder) {
    Write("scenes/Menu.json",
          R"({"nodes": [{"name": "A", "components": [{"type": "Spinner"}]}, {"name": "B"}]})");
    Write("scenes/sub/Deep.json", R"({"nodes": [{"name": "D"}]})");
    engine::Scene* menu = SceneManager::LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    ASSERT_EQ(menu->rootCount(), 2);
    EXPECT_EQ(menu->rootNodes()[0]->name(), "A");
    EXPECT_EQ(test::LifecycleLog().front(), "Awake Spinner@A");
    // Additive keeps Menu loaded, which is why two scenes are counted below. The name may contain
    // a subfolder.
    engine::Scene* deep = SceneManager::LoadScene("sub/Deep", engine::LoadSceneMode::Additive);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->rootNodes()[0]->name(), "D");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(ContentSceneSourceTest, RefusesNamesOutsideTheScenesFolderAndKeepsLoadedScenes) {
    Write("scenes/Menu.json", R"({"nodes": [{"name": "A"}]})");
    // A real, loadable file just outside the scenes folder. Without it, "../Secret" would fail
    // simply because nothing is there.
    Write("Secret.json", R"({"nodes": [{"name": "S"}]})");
    // The first node is good and has a component, the second has a number for a name. A load that
    // created nodes as it read would wake the Spinner and show in the log.
    Write("scenes/Broken.json",
          R"({"nodes": [{"name": "A", "components": [{"type": "Spinner"}]}, {"name": 3}]})");
    engine::Scene* menu = SceneManager::LoadScene("Menu");
    ASSERT_NE(menu, nullptr);
    test::LifecycleLog().clear();
    // Mixes three causes: names that are refused as names, a scene with no file, and a file with
    // bad content. "sub/../../Secret" passes through a folder that exists and would lead to
    // root_/Secret.json.
    for (const char* name : {"../Secret", "sub/../../Secret", "/etc/passwd", "", "a//b", "sub/",
                             ".", "a\\b", "C:x", "Missing", "Broken"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SceneManager::LoadScene(name), nullptr);
        EXPECT_EQ(SceneManager::sceneCount(), 1);
        // A failed load must not unload or replace the current scene first, though the default
        // mode would do so on success.
        EXPECT_EQ(SceneManager::GetActiveScene(), menu);
        EXPECT_EQ(menu->rootCount(), 1);
        EXPECT_TRUE(test::LifecycleLog().empty());
    }
    // Called directly, the path check throws; through LoadScene the same name gave nullptr.
    EXPECT_THROW(ContentSceneSource::ScenePath(root_, "../Secret"), ContentError);
    EXPECT_EQ(ContentSceneSource::ScenePath(root_, "sub/Deep"),
              root_ / "scenes" / "sub" / "Deep.json");
}

TEST_F(ContentSceneSourceTest, ReadsTheManifest) {
    Write("manifest.json", R"({"firstScene": "Menu"})");
    EXPECT_EQ(ContentManifest::Read(root_).firstScene, "Menu");

    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text overwrites the same manifest.json. The problem strings start with the key where
    // one is at fault, as in "first: unknown key".
    for (const Case& c : std::vector<Case>{
             {R"({"firstScene": "../x"})", "firstScene: bad scene name"},
             {R"({"firstScene": 3})", "firstScene: expected a string"},
             {R"({})", "has no \"firstScene\""},
             {R"({"firstScene": "Menu", "first": 1})", "first: unknown key"},
             {R"({"firstScene": )", "invalid JSON"},
         }) {
        Write("manifest.json", c.text);
        try {
            ContentManifest::Read(root_);
            ADD_FAILURE() << c.text;
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("manifest.json: "), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
    std::filesystem::remove(root_ / "manifest.json");
    // A manifest that doesn't exist is reported with the same exception type as a malformed one.
    EXPECT_THROW(ContentManifest::Read(root_), ContentError);
}

// The shipped content uses classes of the subsystems above this layer (the audio component on
// its sound node): tests/lua/libs/ShippedContentTest.cpp loads it with the whole surface.

}  // namespace
