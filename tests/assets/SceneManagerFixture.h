#pragma once
// The package fixture for the scene managers: the sample package plus a template scene
// ("assets/res/extra/forest", a scene root with a virtual camera), a Lua environment so that the
// collection after single loads has something to collect, and helpers to make real scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssetsTestSupport.h"
#include "assets/scenes/GameSceneManager.h"
#include "assets/AssetsModule.h"
#include "assets/package/ResourceLoader.h"
#include "assets/scenes/SceneTypes.h"
#include "assets/scenes/TemplateSceneManager.h"
#include "assets/templates/TemplateTypes.h"
#include "lua/LuaManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn::test {

inline constexpr const char* kForestLocation = "assets/res/extra/forest";

inline std::vector<uint8_t> ReadSceneTestLua(const std::string& key) {
    if (key != "assets/res/luacode/luamain") throw std::runtime_error("no text asset at " + key);
    const std::string text = "calls = {}\n";
    return {text.begin(), text.end()};
}

class SceneManagerTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterTemplateTypes();
        RegisterAssetsLua();
        package = InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/extra/Forest.json", R"({"nodes": [{
                "name": "Forest_P", "position": [5, 0, 0],
                "components": [{"type": "SceneBase"}],
                "children": [{"name": "Cameras", "children": [{"name": "VirtualCamera"}]}]}]})");
        });
        ASSERT_NE(package, nullptr);
        if (HasFailure()) return;
        LuaManager::SetAssetReader(&ReadSceneTestLua);
        LuaManager::Init();
    }
    void TearDown() override {
        GameSceneManager::SetLuaLoadSingleSceneCallBack(nullptr);
        GameSceneManager::SetLuaLoadAdditiveSceneCallBack(nullptr);
        GameSceneManager::SetLuaUnLoadAdditiveSceneCallBack(nullptr);
        GameSceneManager::loadAdditiveSceneDone = nullptr;
        LuaManager::OnDestroy();
        AssetsTest::TearDown();
    }

    /// A loaded scene made here, with roots of the given names (made in it, then moved back).
    static engine::Scene* MakeScene(const std::string& name,
                                    const std::vector<std::string>& roots = {}) {
        engine::Scene* scene = engine::SceneManager::CreateScene(name);
        for (const auto& root : roots)
            engine::SceneManager::MoveNodeToScene(engine::Node::Create(root), scene);
        return scene;
    }

    /// The template-scene root on a kept node, handed to the manager.
    std::shared_ptr<TemplateSceneRoot> InitTemplateRoot() {
        auto rootNode = engine::Node::Create("TemplateRoot");
        engine::SceneManager::DontDestroyOnLoad(rootNode);
        auto root = rootNode->AddComponent<TemplateSceneRoot>();
        TemplateSceneManager::Instance().Init(rootNode);
        return root;
    }

    size_t Errors(const std::string& message) const {
        return log->Count("Erro GameSceneManager: " + message);
    }

    std::shared_ptr<pkg::Package> package;
};

}  // namespace stalwyn::test
