// Template instancing and the pre-loaders driven from real script chunks.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/AssetsModule.h"
#include "assets/templates/ResPreLoader.h"
#include "assets/templates/UIResPreLoader.h"
#include "assets/templates/ImageResPreLoader.h"
#include "core/LuaScript.h"

namespace stalwyn::test {
namespace {

class TemplateLoaderLuaTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        lua = std::make_unique<LuaScript>(&RegisterAssetsLua);
    }
    void TearDown() override {
        ResPreLoader::SetLoadAssetCallback(nullptr);
        UIResPreLoader::state().LoadLuaCallBack = nullptr;
        UIResPreLoader::state().LuaTableDic.clear();
        lua.reset();
        TemplateTest::TearDown();
    }
    template <class T>
    void SetGlobal(const char* name, const std::shared_ptr<T>& value) {
        lua::LuaType<std::shared_ptr<T>>::Push(lua->state().L(), value);
        lua_setglobal(lua->state().L(), name);
    }
    /// The TemplateLoader of the node in global `name`.
    std::shared_ptr<TemplateLoader> LoaderOf(const char* name) {
        auto node = lua->Global<std::shared_ptr<engine::Node>>(name);
        return node ? node->GetComponent<TemplateLoader>() : nullptr;
    }
    std::unique_ptr<LuaScript> lua;
};

TEST_F(TemplateLoaderLuaTest, TheFormsAreChosenByTheirArguments) {
    lua->Run(R"(
        byNames = TemplateLoader.LoadAndInstantiateTemplate(
            'assets/res/ui/main.assetpack', 'Main', nil, false)
        byLocation = TemplateLoader.LoadAndInstantiateTemplate('assets/res/ui/main', nil, false)
        missing = TemplateLoader.LoadAndInstantiateTemplate('assets/res/ui/nothing', nil, false) == nil

        arrived = 0
        handler = TemplateLoader.LoadAndInstantiateTemplateAsync('assets/res/ui/main',
            function(copy) arrived = arrived + 1; one = copy end)
        copies = 0
        many = TemplateLoader.LoadAndInstantiateTemplateAsync('assets/res/ui/main', 3,
            function(list) copies = #list end)
        legacyCopies = 0
        legacyId = TemplateLoader.LoadAndInstantiateTemplateAsync(
            'assets/res/ui/main.assetpack', 'Main', 2, function(list) legacyCopies = #list end)
        canceled = TemplateLoader.LoadAndInstantiateTemplateAsync('assets/res/ui/main',
            function() arrived = arrived + 100 end)
        canceled:Release()
    )");
    SetGlobal("namesLoader", LoaderOf("byNames"));
    SetGlobal("locationLoader", LoaderOf("byLocation"));
    lua->Run(R"(
        namesId = namesLoader.loadHandler
        namesBundle = namesLoader.assetPackName
        locationPath = locationLoader.assetPath
    )");
    EXPECT_GT(lua->Global<int64_t>("namesId"), 0);
    EXPECT_EQ(lua->Global<std::string>("namesBundle"), kMainBundle);
    EXPECT_EQ(lua->Global<std::string>("locationPath"), kMainLocation);
    EXPECT_TRUE(lua->Global<bool>("missing"));
    EXPECT_GT(lua->Global<int64_t>("legacyId"), lua->Global<int64_t>("namesId"));
    ASSERT_TRUE(StepUntil([&] {
        return lua->Global<int>("copies") == 3 && lua->Global<int>("legacyCopies") == 2 &&
               lua->Global<int>("arrived") >= 1;
    }));
    Step(5);
    EXPECT_EQ(lua->Global<int>("arrived"), 1);
    SetGlobal("oneLoader", LoaderOf("one"));
    lua->Run(R"(
        sameHandler = oneLoader.assetHandle == handler
        wasCanceled = canceled.canceled
        valid = handler.assetHandle:IsValid()
    )");
    EXPECT_TRUE(lua->Global<bool>("sameHandler"));
    EXPECT_TRUE(lua->Global<bool>("wasCanceled"));
    EXPECT_TRUE(lua->Global<bool>("valid"));
}

TEST_F(TemplateLoaderLuaTest, PreLoadersReportToScriptCallbacks) {
    auto ui = engine::Node::Create("UI");
    engine::Node::Create("Panel", ui);
    ui->AddComponent<UIResPreLoader>();
    Step();
    lua->Run(R"(
        reported = ''
        ResPreLoader.SetLoadAssetCallback(function(id, bundle, name) reported = bundle .. name end)
        refused = ResPreLoader.PreLoadAsset(nil, 'Main')
        preloaded = ResPreLoader.PreLoadAsset('assets/res/ui/main.assetpack', 'Main')

        handedName = ''
        UIResPreLoader.SetIsLoadNext(true, 'Placed',
            function(instance, t) handedName = instance.name .. ':' .. t.tag end, {tag = 'mine'})
        UIResPreLoader.AddPreLoadRes('assets/res/ui/placed.assetpack', 'Placed')
    )");
    EXPECT_EQ(lua->Global<int64_t>("refused"), -1);
    EXPECT_GT(lua->Global<int64_t>("preloaded"), 0);
    ASSERT_TRUE(StepUntil([&] {
        return !lua->Global<std::string>("reported").empty() &&
               !lua->Global<std::string>("handedName").empty();
    }));
    EXPECT_EQ(lua->Global<std::string>("reported"), std::string(kMainBundle) + kMainName);
    EXPECT_EQ(lua->Global<std::string>("handedName"), "Placed:mine");
    lua->Run(R"(
        latest = UIResPreLoader.m_PreLoadHandler
        UIResPreLoader.ClearPreLoadHandler()
        cleared = UIResPreLoader.m_PreLoadHandler
    )");
    EXPECT_GT(lua->Global<int64_t>("latest"), 0);
    EXPECT_EQ(lua->Global<int64_t>("cleared"), 0);

    // The rest of the static state: the template just loaded, the tables and values kept for
    // the scripts, the callback and both queues.
    UIResPreLoader::SetIsLoadNext(false, "Boss", 7);
    lua->Run(R"(
        loadedName = UIResPreLoader.m_ResPreLoadObject.name
        handedOver = UIResPreLoader.LuaTableDic.Placed == nil
        UIResPreLoader.SetIsLoadNext(false, 'Later', function() end, {tag = 'later'})
        tag = UIResPreLoader.LuaTableDic.Later.tag
        boss = UIResPreLoader.BattleAssetDic.Boss
        hasCallback = UIResPreLoader.LoadLuaCallBack ~= nil
        UIResPreLoader.BattleAssetDic = {Boss = 8, Imp = 1}
        UIResPreLoader.m_BundleInfoQueue = {{AssetsName = 'A', AssetPackPath = 'a.assetpack'}, {AssetsName = 'B'}}
        queued = #UIResPreLoader.m_BundleInfoQueue .. UIResPreLoader.m_BundleInfoQueue[1].AssetPackPath
        ImageResPreLoader.m_BundleInfoQueue = {{AssetsName = 'Icon', AssetPackPath = 'i.assetpack'}}
        imageQueued = ImageResPreLoader.m_BundleInfoQueue[1].AssetsName
    )");
    EXPECT_EQ(lua->Global<std::string>("loadedName"), UIResPreLoader::state().m_ResPreLoadObject->name());
    EXPECT_TRUE(lua->Global<bool>("handedOver"));
    EXPECT_EQ(lua->Global<std::string>("tag"), "later");
    EXPECT_EQ(lua->Global<int64_t>("boss"), 7);
    EXPECT_TRUE(lua->Global<bool>("hasCallback"));
    EXPECT_EQ(UIResPreLoader::state().BattleAssetDic, (std::map<std::string, int>{{"Boss", 8}, {"Imp", 1}}));
    EXPECT_EQ(lua->Global<std::string>("queued"), "2a.assetpack");
    ASSERT_EQ(UIResPreLoader::state().m_BundleInfoQueue.size(), 2u);
    EXPECT_EQ(UIResPreLoader::state().m_BundleInfoQueue[1].AssetPackPath, "");
    EXPECT_EQ(lua->Global<std::string>("imageQueued"), "Icon");
    UIResPreLoader::ClearAll();
    ImageResPreLoader::ClearAll();
    UIResPreLoader::state().BattleAssetDic.clear();
    UIResPreLoader::state().LuaTableDic.clear();
}

}  // namespace
}  // namespace stalwyn::test
