/*
 * Prepares small JSON templates, a skeleton and two images as package content, and a graph to show
 * them in. SetUp registers the asset types and resets static UI state first, then makes the
 * camera, sizes the stage, builds the package and creates the graph last. Tests may call StartOn
 * again to change the resolution halfway. RootsNamed lets them check that replaced or superseded
 * content left nothing behind in a scene. TearDown lets go of the graph before it shuts down the
 * stage it was shown on.
 */
#pragma once
// Scene content in UI the real way: templates, skeleton data and textures packed into the asset
// package "Main" and loaded through the package manager, a stage of 1920 x 1080 with its UI
// root, and a 200 x 100 graph on the root.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetsTestSupport.h"
#include "assets/templates/TemplateTypes.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/device/Screen.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/RenderTypes.h"
#include "platform/skeletal/SkeletonDataAsset.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/elements/GGraph.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBlurManager.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn::test {

// The two animations last 1 and 0.5, so a lookup by name that returned the wrong one would show in
// the duration.
inline constexpr const char* kSkeleton = R"({
  "scale": 1,
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 5, "y": 0}],
  "animations": {"idle": {"duration": 1}, "attack": {"duration": 0.5}}
})";

class SceneContentTest : public AssetsTest {
protected:
    // The blur manager and the content scaler keep static state that outlives a test, so they are
    // reset here as well as in TearDown. The types are registered before the package is built, so
    // they are known when a test loads its first template.
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterTemplateTypes();
        render::RegisterRenderTypes();
        skeletal::SkeletonDataAsset::Register();
        UIBlurManager::Reset();
        ui::UIContentScaler::ResetStatics();
        auto cameraNode = engine::Node::Create("Main Camera");
        cameraNode->setTag("MainCamera");
        mainCamera_ = cameraNode->AddComponent<engine::Camera>();
        ui::Stage::inst().readEngineInput = false;
        StartOn(1920, 1080);
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            // The sample's bundles, and one for this content.
            WriteFile(source / "pack.json", R"({
  "package": "Main",
  "bundles": [
    {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/"]},
    {"name": "atlas", "tags": ["BuildIn"], "include": ["assets/res/atlas/"]},
    {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
    {"name": "scenes", "tags": ["Remote"], "kind": "scene", "include": ["assets/arts/scenes/"]},
    {"name": "extra", "include": ["assets/res/extra/"]},
    {"name": "content", "tags": ["BuildIn"], "include": ["assets/res/fx/", "assets/res/models/", "assets/res/spine/",
                                                        "assets/res/bg/", "assets/arts/ui/"]}
  ],
  "dependencies": {"assets/res/ui/main": ["assets/res/atlas/icons"]}
})");
            // The only template here with a position of its own, so tests can tell a kept template
            // position from a zeroed one.
            WriteFile(source / "assets/res/fx/Spark.json", R"({"nodes": [{"name": "Spark", "position": [1, 2, 3]}]})");
            WriteFile(source / "assets/res/fx/Glow.json", R"({"nodes": [{"name": "Glow"}]})");
            // The child b is inactive and has sorting order 5 against 0 on a. Code that skipped
            // inactive nodes would see only the 0.
            WriteFile(source / "assets/res/fx/Sparkle.json", R"({"nodes": [{"name": "Sparkle", "children": [
                {"name": "a", "components": [{"type": "MeshRenderer", "fields": {"sortingOrder": 0}}]},
                {"name": "b", "active": false, "components": [{"type": "MeshRenderer", "fields": {"sortingOrder": 5}}]}]}]})");
            WriteFile(source / "assets/res/models/Hero.json", R"({"nodes": [{"name": "Hero", "children": [{"name": "Body"}]}]})");
            WriteFile(source / "assets/res/models/Lit.json", R"({"nodes": [{"name": "Lit", "children": [
                {"name": "Lamp", "components": [{"type": "Light"}]}]}]})");
            WriteFile(source / "assets/arts/ui/RenderImageCamera.json", R"({"nodes": [{"name": "RenderImageCamera",
                "components": [{"type": "Camera", "fields": {"renderPostProcessing": true}}],
                "children": [{"name": "DialogLight"}]}]})");
            WriteFile(source / "assets/res/spine/Hero.skel", kSkeleton);
            // Encoding a blank 4 x 4 texture yields a real PNG without a binary file in the
            // sources. A and B hold the same bytes and differ only by path.
            auto png = engine::Texture2D(4, 4).EncodeToPNG();
            WriteFile(source / "assets/res/bg/A.png", std::string(png.begin(), png.end()));
            WriteFile(source / "assets/res/bg/B.png", std::string(png.begin(), png.end()));
        });
        graph_ = std::dynamic_pointer_cast<ui::GGraph>(ui::UIObjectFactory::NewObject(ui::ObjectType::Graph));
        graph_->SetSize(200, 100);
        ui::GRoot::inst()->AddChild(graph_);
    }
    // The fixture's own reference to the graph goes first, then the stage, the packages and the
    // static managers. The base class is torn down last, in reverse of SetUp.
    void TearDown() override {
        graph_.reset();
        ui::Stage::Shutdown();
        ui::UIPackage::RemoveAllPackages();
        ui::UIContentScaler::ResetStatics();
        UIBlurManager::Reset();
        UiRoutines::Shutdown();
        engine::Screen::RestoreDefaults();
        AssetsTest::TearDown();
    }
    // Screen and stage must have the same size before SetupStage runs, since the layout of the UI
    // root follows from them. Safe to repeat within a test.
    void StartOn(int w, int h) {
        engine::Screen::SetResolution(w, h, true);
        ui::Stage::inst().SetStageSize(w, h);
        UIManager::SetupStage();
    }
    /// Live roots of the active and kept scenes called `name`.
    static int RootsNamed(const std::string& name) {
        // Only roots are counted, so a node with this name deeper in a tree is missed on purpose
        // by the loop. Nodes waiting for destruction are left out too, as they can still be alive
        // until the frame ends. Either scene may be null.
        int n = 0;
        for (engine::Scene* scene : {engine::SceneManager::GetActiveScene(), engine::SceneManager::KeptScene()})
            if (scene)
                for (const auto& root : scene->rootNodes())
                    if (engine::IsAlive(root) && !root->IsDestroyPending() && root->name() == name) ++n;
        return n;
    }

    std::shared_ptr<pkg::Package> package;
    std::shared_ptr<engine::Camera> mainCamera_;
    std::shared_ptr<ui::GGraph> graph_;
};

}  // namespace stalwyn::test
