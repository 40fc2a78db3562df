/*
 * Brings the game's own package to the point where Lua can load modules from it, so that derived
 * tests have only the Lua host left to start. The order matters: paths and package system come
 * first, then the package, whose initialisation needs frames to finish, and then the loader and
 * the Lua registrations. Teardown starts with Lua and ends with the engine.
 */
#pragma once
// The app package's own package "Main" (content/StreamingAssets/packages/Main), read offline by
// an AssetPackageManager on a kept node, with the Lua surface registered.
#include <gtest/gtest.h>

#include "assets/package/AssetPackageManager.h"
#include "assets/package/ResourceLoader.h"
#include "lua/LuaManager.h"
#include "lua/RegisterLuaLua.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/PackageSystem.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class MainPackageTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        engine::Application::SetStreamingAssetsPath(std::string(STALWYN_SOURCE_DIR) +
                                                    "/content/StreamingAssets");
        pkg::PackageSystem::Initialize();
        node = engine::Node::Create("Launch");
        engine::SceneManager::DontDestroyOnLoad(node);
        manager = node->AddComponent<AssetPackageManager>();
        auto package = manager->InitSetDefaultPackage(AssetPackageManager::DefaultPackageName, 1);
        ASSERT_NE(package, nullptr);
        auto init = package->InitializeAsync(pkg::InitializeParameters::Offline());
        // The operation advances as frames are stepped, so its status is read after it is done.
        StepUntil([&] { return init->isDone(); });
        ASSERT_EQ(init->status(), pkg::OperationStatus::Succeed) << init->error();
        ResourceLoader::Start();
        RegisterLuaLua();
    }
    void TearDown() override {
        // Lua goes first, while the package system its modules were read through still exists.
        LuaManager::Shutdown();
        pkg::PackageSystem::Destroy();
        EngineTest::TearDown();
    }

    std::shared_ptr<engine::Node> node;
    std::shared_ptr<AssetPackageManager> manager;
};

}  // namespace stalwyn::test
