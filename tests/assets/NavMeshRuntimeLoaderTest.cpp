// The list loader: every location loaded from the default package in order, missing and wrong
// assets reported and skipped, the summary line, and the release of everything at disable.
#include <gtest/gtest.h>

#include "SceneManagerFixture.h"
#include "assets/scenes/NavMeshRuntimeLoader.h"
#include "platform/nav/NavMesh.h"

namespace stalwyn::test {
namespace {

constexpr const char* kPrefix = "[NavMeshRuntimeLoader] ";

class NavMeshRuntimeLoaderTest : public SceneManagerTest {
protected:
    std::shared_ptr<NavMeshRuntimeLoader> MakeLoader(std::vector<std::string> locations) {
        loaderNode = engine::Node::Create("NavLoader");
        loaderNode->SetActive(false);
        auto loader = loaderNode->AddComponent<NavMeshRuntimeLoader>();
        loader->navMeshDataLocations = std::move(locations);
        return loader;
    }
    bool Logged(const std::string& line) const {
        return std::find(console.begin(), console.end(), line) != console.end();
    }
    std::shared_ptr<engine::Node> loaderNode;
};

TEST_F(NavMeshRuntimeLoaderTest, AssetsThatAreMissingOrNotNavMeshesAreReportedAndSkipped) {
    // The packages carry no navigation-mesh assets, so each entry is one of the failure cases.
    auto loader = MakeLoader({"assets/res/extra/nothing", "", "assets/res/ui/main"});
    loaderNode->SetActive(true);
    ASSERT_TRUE(StepUntil([&] {
        return Logged(std::string("L ") + kPrefix +
                      "NavMesh 初始化完成，当前可用 NavMesh：0 verts");
    }));
    const std::vector<std::string> expected = {
        std::string("L ") + kPrefix + "开始从 AssetPackage 加载 NavMeshData ...",
        std::string("E ") + kPrefix + "NavMeshData 加载失败: assets/res/extra/nothing",
        std::string("E ") + kPrefix + "NavMeshData 加载失败: assets/res/ui/main",
        std::string("L ") + kPrefix + "NavMesh 初始化完成，当前可用 NavMesh：0 verts",
    };
    std::vector<std::string> mine;
    for (const auto& line : console)
        if (line.find(kPrefix) != std::string::npos) mine.push_back(line);
    EXPECT_EQ(mine, expected);
    EXPECT_TRUE(loader->handles().empty());
    EXPECT_TRUE(loader->instances().empty());
}

TEST_F(NavMeshRuntimeLoaderTest, DisablingWhileALoadWaitsReleasesItAndStopsTheList) {
    auto loader = MakeLoader({"assets/res/ui/main"});
    loaderNode->SetActive(true);
    // The load is under way: held from its start.
    ASSERT_EQ(loader->handles().size(), 1u);
    auto pending = loader->handles().front();
    loader->setEnabled(false);
    EXPECT_FALSE(pending->IsValid());
    EXPECT_TRUE(loader->handles().empty());
    Step(10);
    for (const auto& line : console) EXPECT_EQ(line.find("初始化完成"), std::string::npos) << line;

    // Enabling again loads the list again.
    console.clear();
    loader->setEnabled(true);
    ASSERT_TRUE(StepUntil([&] {
        return Logged(std::string("L ") + kPrefix +
                      "NavMesh 初始化完成，当前可用 NavMesh：0 verts");
    }));
}

TEST_F(NavMeshRuntimeLoaderTest, WithoutADefaultPackageEveryEntryFails) {
    pkg::PackageSystem::SetDefaultPackage(nullptr);
    auto loader = MakeLoader({"assets/res/extra/a"});
    loaderNode->SetActive(true);
    ASSERT_TRUE(StepUntil([&] {
        return Logged(std::string("E ") + kPrefix + "NavMeshData 加载失败: assets/res/extra/a");
    }));
    EXPECT_TRUE(loader->handles().empty());
}

}  // namespace
}  // namespace stalwyn::test
