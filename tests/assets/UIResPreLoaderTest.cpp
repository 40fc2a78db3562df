// The UI template queue: one entry per frame while the flag allows, each instance under "Panel"
// with its id held by its TemplateLoader, and the script table handed over once.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/templates/UIResPreLoader.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaState.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using NodePtr = std::shared_ptr<Node>;

class UIResPreLoaderTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ui = Node::Create("UI");
        panel = Node::Create("Panel", ui);
        preLoader = ui->AddComponent<UIResPreLoader>();
        Step();
    }
    void TearDown() override {
        // The script values must go before their state does.
        UIResPreLoader::state().LuaTableDic.clear();
        UIResPreLoader::state().LoadLuaCallBack = nullptr;
        lua.reset();
        TemplateTest::TearDown();
    }

    /// A script table with `name` = `name`, and a callback that records (instance, table.name).
    lua::LuaTable Table(const std::string& name) {
        if (!lua) lua = std::make_unique<lua::LuaState>();
        auto table = lua::LuaTable::Create(lua->L());
        table.Set("name", name);
        return table;
    }
    UIResPreLoader::LoadCallBack Recorder() {
        return [this](NodePtr instance, lua::LuaTable table) {
            handed.emplace_back(instance, table.Get<std::string>("name").value_or("?"));
        };
    }

    NodePtr ui, panel;
    std::shared_ptr<UIResPreLoader> preLoader;
    std::unique_ptr<lua::LuaState> lua;
    std::vector<std::pair<NodePtr, std::string>> handed;
};

TEST_F(UIResPreLoaderTest, EntriesLoadOneAfterTheOtherUnderThePanel) {
    UIResPreLoader::SetIsLoadNext(true, kMainName, Recorder(), Table("main table"));
    UIResPreLoader::AddPreLoadRes(kMainBundle, kMainName);
    UIResPreLoader::AddPreLoadRes(kPlacedBundle, "Placed");
    EXPECT_EQ(UIResPreLoader::state().m_PreLoadHandler, 0);

    Step();
    // The first has started; the second waits for it to finish.
    EXPECT_EQ(UIResPreLoader::state().m_AssetsName, kMainName);
    EXPECT_EQ(preLoader->tempbundleInfo.AssetPackPath, kMainBundle);
    const int64_t first = UIResPreLoader::state().m_PreLoadHandler;
    EXPECT_GT(first, 0);
    EXPECT_EQ(UIResPreLoader::state().m_BundleInfoQueue.size(), 1u);

    ASSERT_TRUE(StepUntil([&] { return panel->childCount() == 2; }));
    const NodePtr main = panel->children()[0];
    const NodePtr placed = panel->children()[1];
    EXPECT_EQ(main->name(), "MainPanel");
    EXPECT_EQ(placed->name(), "Placed");
    // Put under the panel keeping the template's local placement.
    EXPECT_EQ(placed->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(main->GetComponent<TemplateLoader>()->loadHandler, first);
    const int64_t second = placed->GetComponent<TemplateLoader>()->loadHandler;
    EXPECT_EQ(UIResPreLoader::state().m_PreLoadHandler, second);
    EXPECT_EQ(UIResPreLoader::state().templateLoader, placed->GetComponent<TemplateLoader>());
    EXPECT_NE(UIResPreLoader::state().m_ResPreLoadObject, nullptr);

    // Only the asset with a table registered is handed over, once.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, main);
    EXPECT_EQ(handed[0].second, "main table");
    EXPECT_TRUE(UIResPreLoader::state().LuaTableDic.empty());
    // The flag is set again, so an entry added now starts on the next frame.
    EXPECT_TRUE(UIResPreLoader::state().m_IsLoadNext);
}

TEST_F(UIResPreLoaderTest, TheLatestIdIsClearedAndEarlierOnesStayWithTheirInstances) {
    UIResPreLoader::SetIsLoadNext(true, kMainName, 0);
    EXPECT_EQ(UIResPreLoader::state().BattleAssetDic.at(kMainName), 0);
    UIResPreLoader::AddPreLoadRes(kMainBundle, kMainName);
    UIResPreLoader::AddPreLoadRes(kPlacedBundle, "Placed");
    ASSERT_TRUE(StepUntil([&] { return panel->childCount() == 2; }));
    const int64_t first = panel->children()[0]->GetComponent<TemplateLoader>()->loadHandler;
    const int64_t second = UIResPreLoader::state().m_PreLoadHandler;

    UIResPreLoader::ClearPreLoadHandler();
    EXPECT_EQ(UIResPreLoader::state().m_PreLoadHandler, 0);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(second));
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
    engine::Object::Destroy(panel->children()[0]);
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(first));
    // The second instance's own release comes after the pre-loader's and is ignored.
    engine::Object::Destroy(panel->children()[0]);
    Step();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(UIResPreLoaderTest, AnEmptyEntryIsSkippedAndAFailedOneLetsTheQueueGoOn) {
    UIResPreLoader::SetIsLoadNext(true, "x", 1);
    UIResPreLoader::AddPreLoadRes("", kMainName);
    UIResPreLoader::AddPreLoadRes(kTextBundle, "luamain");
    UIResPreLoader::AddPreLoadRes(kMainBundle, kMainName);

    Step();
    // Skipped without a load; the flag is set again for the next frame.
    EXPECT_EQ(UIResPreLoader::state().m_PreLoadHandler, 0);
    EXPECT_EQ(UIResPreLoader::state().m_AssetsName, "");
    EXPECT_TRUE(UIResPreLoader::state().m_IsLoadNext);
    Step();
    EXPECT_EQ(UIResPreLoader::state().m_AssetsName, "luamain");

    ASSERT_TRUE(StepUntil([&] { return panel->childCount() == 1; }));
    EXPECT_EQ(
        errors->Count(std::string("Erro ResPreLoader: ResPreLoader加载失败， assetPackName = ") +
                      kTextBundle + ", atlasName = luamain"),
        1u);
    EXPECT_EQ(panel->children()[0]->name(), "MainPanel");
}

TEST_F(UIResPreLoaderTest, DestroyingTheComponentClearsTheLoadButKeepsTheScriptValues) {
    UIResPreLoader::SetIsLoadNext(true, "Later", Recorder(), Table("later"));
    UIResPreLoader::SetIsLoadNext(true, kMainName, 3);
    // No package tick runs between the start of the load and the destruction, so the load is in
    // flight whatever the speed of the worker that reads the bundle.
    UIResPreLoader::PreLoadOne(kMainBundle, kMainName);
    UIResPreLoader::AddPreLoadRes(kPlacedBundle, "Placed");
    const int64_t loading = UIResPreLoader::state().m_PreLoadHandler;
    ASSERT_GT(loading, 0);

    engine::Object::DestroyImmediate(preLoader);
    EXPECT_FALSE(UIResPreLoader::state().m_IsLoadNext);
    EXPECT_EQ(UIResPreLoader::state().m_PreLoadHandler, 0);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(loading));
    EXPECT_TRUE(UIResPreLoader::state().m_BundleInfoQueue.empty());
    EXPECT_EQ(UIResPreLoader::state().m_AssetsName, "");
    EXPECT_EQ(UIResPreLoader::state().LuaTableDic.count("Later"), 1u);
    EXPECT_EQ(UIResPreLoader::state().BattleAssetDic.at(kMainName), 3);
    // The load released in flight never completes.
    Step(20);
    EXPECT_EQ(panel->childCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
