// The asset-package manager component: the one instance, the default package, the content host
// URL with its milestone, version texts, unloading, cache clearing and the hooks it installs.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "assets/AssetsModule.h"
#include "core/LuaScript.h"
#include "core/ids/Common.h"
#include "core/runtime/MemoryManager.h"
#include "TrackingSink.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "startup/CheckInConfig.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn::test {
namespace {

using engine::RuntimePlatform;

// Adds a recording analytics SDK to the assets fixture, so tests can read back what the manager
// reports. The SDK and the CDN base URL are both set through static state, which ties SetUp and
// TearDown together.
class AssetPackageManagerTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        SolarEngineSdk::SetPlatformSdk(analytics);
    }
    // Both settings would outlive the test and reach the next one, so they are reset before the
    // base fixture goes down.
    void TearDown() override {
        SolarEngineSdk::SetPlatformSdk(nullptr);
        CheckInConfig::values().CdnURL.reset();
        AssetsTest::TearDown();
    }
    std::shared_ptr<sdk::RecordingAnalyticsSdk> analytics =
        std::make_shared<sdk::RecordingAnalyticsSdk>();
};

TEST_F(AssetPackageManagerTest, OnlyTheFirstComponentBecomesTheInstance) {
    EXPECT_EQ(AssetPackageManager::Instance(), manager.get());
    EXPECT_NE(manager->downloadService(), nullptr);
    // The second component is still created and usable as an object, but it stays inert: it
    // neither takes over the instance nor gets a download service.
    auto other = engine::Node::Create("Other")->AddComponent<AssetPackageManager>();
    EXPECT_EQ(AssetPackageManager::Instance(), manager.get());
    EXPECT_EQ(other->downloadService(), nullptr);
    EXPECT_EQ(log->Count(
                  "Erro AssetPackageManager: There is already an instance of AssetPackageManager!"),
              1u);

    // The inert one going changes nothing; the instance going clears it.
    engine::Object::DestroyImmediate(other->nodeShared());
    EXPECT_EQ(AssetPackageManager::Instance(), manager.get());
    engine::Object::DestroyImmediate(node);
    EXPECT_EQ(AssetPackageManager::Instance(), nullptr);
}

// Calls the methods from Lua on a second, inert component. Queries answer 0 and starts return
// false, and a start still runs its error and finish callbacks, so a script gets an answer in
// either case.
TEST_F(AssetPackageManagerTest, TheDownloadMethodsOfAnInertComponentFailWithTheirText) {
    auto other = engine::Node::Create("Other")->AddComponent<AssetPackageManager>();
    auto lua = std::make_unique<LuaScript>(&RegisterAssetsLua);
    lua::LuaType<std::shared_ptr<AssetPackageManager>>::Push(lua->state().L(), other);
    lua_setglobal(lua->state().L(), "inert");
    // The file name passed to the error callback is empty, hence the two spaces after 'error'.
    // Exactly two entries in got means the ready callback did not run. The last call passes nil
    // for its callbacks, which must be accepted.
    lua->Run(R"(
        local text = 'AssetPackageManager has no download service'
        assert(inert:GetTagDownloadStatus('Main', {'Remote'}) == 0)
        assert(inert:GetBundleDownloadSize('Main', {'a'}, false) == 0)
        assert(inert:GetTagDownloadProgress('Main', {'Remote'}) == 0)
        got = {}
        local ok = inert:EnsureBundlesDownloaded('Main', {'a'}, true, function() got[#got + 1] = 'ready' end,
            nil, function(done, err) got[#got + 1] = tostring(done) .. ' ' .. err end,
            function(file, err) got[#got + 1] = 'error ' .. file .. ' ' .. err end)
        assert(ok == false)
        assert(#got == 2 and got[1] == 'error  ' .. text and got[2] == 'false ' .. text)
        assert(inert:DownloadTags('Main', {'Remote'}, nil, nil, nil) == false)
    )");
    // One line for each call in the script: three queries, EnsureBundlesDownloaded and
    // DownloadTags make 5.
    EXPECT_EQ(log->Count("Erro AssetPackageManager: AssetPackageManager has no download service"),
              5u);
    // The script's global still holds the component, so the Lua state is closed before the node is
    // destroyed.
    lua.reset();
    engine::Object::DestroyImmediate(other->nodeShared());
}

TEST_F(AssetPackageManagerTest, TheDefaultPackageIsCreatedOnceWithItsPlayMode) {
    auto package = manager->InitSetDefaultPackage("Main", 2);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(manager->defaultPackage, package);
    EXPECT_EQ(manager->PlayMode, 2);
    EXPECT_EQ(pkg::PackageSystem::GetDefaultPackage(), package);
    // A retry gets nothing and changes nothing.
    EXPECT_EQ(manager->InitSetDefaultPackage("Main", 1), nullptr);
    // A different name is refused just like the same one. The modes 1 and 3 passed with the
    // refused calls must not overwrite the 2 from the first call, and no package "Other" may
    // appear.
    EXPECT_EQ(manager->InitSetDefaultPackage("Other", 3), nullptr);
    EXPECT_EQ(manager->PlayMode, 2);
    EXPECT_EQ(manager->defaultPackage, package);
    EXPECT_FALSE(pkg::PackageSystem::ContainsPackage("Other"));
    manager->FinishSetDefaultPackage();
}

// The parts are joined by single slashes: base, platform folder, package, version. On IPhonePlayer
// the folder is iOS, so "Main" and "v7" give a URL that ends in iOS/Main/v7, and the content on
// the host has to be laid out under these folder names.
TEST_F(AssetPackageManagerTest, HostUrlJoinsBasePlatformFolderPackageAndVersion) {
    struct Case {
        RuntimePlatform platform;
        const char* base;
        const char* url;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, "https://cdn.example", "https://cdn.example/Android/Main/v7"},
        {RuntimePlatform::IPhonePlayer, "https://cdn.example", "https://cdn.example/iOS/Main/v7"},
        {RuntimePlatform::WindowsPlayer, "https://cdn.example",
         "https://cdn.example/Windows/Main/v7"},
        {RuntimePlatform::OSXPlayer, "https://cdn.example", "https://cdn.example/OSX/Main/v7"},
        // Nothing is added or removed at the join.
        {RuntimePlatform::Android, "https://cdn.example/", "https://cdn.example//Android/Main/v7"},
        // No content folder for other platforms.
        {RuntimePlatform::LinuxPlayer, "https://cdn.example", ""},
        {RuntimePlatform::WindowsEditor, "https://cdn.example", ""},
    };
    for (const auto& c : cases) {
        // Platform and base are global settings that are read at the time of the call, so each
        // case sets both anew.
        engine::Application::SetPlatform(c.platform);
        CheckInConfig::values().CdnURL = c.base;
        EXPECT_EQ(manager->GetHostServerURL("Main", "v7"), c.url)
            << c.base << " " << static_cast<int>(c.platform);
    }
    // A platform without a content folder gives an empty URL too, but unlike an empty base it is
    // not reported to analytics.
    EXPECT_TRUE(analytics->calls().empty());
}

TEST_F(AssetPackageManagerTest, AnEmptyBaseIsReportedOncePerCall) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    TrackingSink sink;
    NetManager::LoadTrackConfig();
    // The tracking URL and switch are set by hand only after the config load has ended, so the
    // load cannot replace them.
    ASSERT_TRUE(StepUntil([] { return NetManager::state().trackConfigLoaded; }));
    NetManager::state().trackUrl = sink.Url();
    NetManager::state().isEnableTrack = true;
    // An unset base and an empty one are treated alike, so both go through the same checks.
    for (const std::optional<std::string>& base :
         {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // The analytics calls and log lines are cleared for each round, which makes the expected
        // counts of 1 hold per call. The sink is not cleared and adds up over both rounds to 2.
        analytics->clear();
        log->lines.clear();
        CheckInConfig::values().CdnURL = base;
        EXPECT_EQ(manager->GetHostServerURL("Main", "v1"), "");
        const auto calls = analytics->calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].operation, "Track");
        EXPECT_EQ(calls[0].text, "cdn_url_empty");
        EXPECT_EQ(calls[0].properties, sdk::AnalyticsProperties{});
        EXPECT_EQ(log->Count("Erro AssetPackageManager: Host server IP is not set!"), 1u);
    }
    // One tracking step 13001 per call.
    ASSERT_TRUE(StepUntil([&] { return sink.counts()[13001] >= 2; }));
    StepUntil([] { return false; }, 20);  // time for a post too many to arrive
    // Comparing the whole map also rules out posts for other steps.
    EXPECT_EQ(sink.counts(), (std::map<int, int>{{13001, 2}}));
    // Tracking is switched off and the URL dropped while the sink still exists. This state is
    // static, so later tests would otherwise post to a sink that is gone.
    NetManager::state().isEnableTrack = false;
    NetManager::state().trackUrl.clear();
}

TEST_F(AssetPackageManagerTest, VersionTextsWithAndWithoutThePackage) {
    engine::Application::SetVersion("1.2.3");
    EXPECT_EQ(manager->GetResVersion(), "");
    EXPECT_EQ(manager->GetShowVersion(), "版本号：1.2.3-");
    // GetResVersion and GetShowVersion each log one line, which makes 2. Without a package the
    // shown text keeps its dash with nothing behind it, and the version given to InitOffline fills
    // that place later.
    EXPECT_EQ(log->Count("Erro AssetPackageManager: Default package is not initialized!"), 2u);
    InitOffline("v9");
    EXPECT_EQ(manager->GetShowVersion(), "版本号：1.2.3-v9");
    EXPECT_TRUE(manager->CheckLocationValid("assets/res/ui/main"));
    EXPECT_FALSE(manager->CheckLocationValid("assets/res/ui/none"));
}

// The result is null at each stage short of success: no package, a package that is only created,
// and one whose initialisation has failed. Callers have to check for null before they wait on the
// operation.
TEST_F(AssetPackageManagerTest, UnloadingWaitsForASuccessfulInitialisation) {
    EXPECT_EQ(manager->UnloadUnusedAssetsAsync(), nullptr);
    auto package = manager->InitSetDefaultPackage("Main", 1);
    EXPECT_EQ(manager->UnloadUnusedAssetsAsync(), nullptr);  // created, not initialised
    // The package is the app package's; without one the initialisation fails.
    auto init = package->InitializeAsync(pkg::InitializeParameters::Offline());
    // isDone only says that the operation has ended, not that it succeeded, so the check after it
    // covers the failed state.
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    EXPECT_EQ(manager->UnloadUnusedAssetsAsync(), nullptr);
}

TEST_F(AssetPackageManagerTest, TheLowerLayersReachThePackageThroughTheInstalledHooks) {
    InitOffline();
    auto handle = ResourceLoader::LoadAssetSync("assets/res/ui/main");
    // Releasing the handle leaves the asset loaded. The count stays at 1 until an unload runs,
    // which is what the clean-up below has to bring down to 0.
    handle->Release();
    EXPECT_EQ(manager->defaultPackage->loadedAssetCount(), 1u);
    // MemoryManager's clean-up runs the package's unload.
    bool done = false;
    // The clean-up runs on a component supplied by this function. It is set back to null
    // afterwards, since the lambda captures the test and the manager is destroyed further down.
    MemoryManager::SetRoutineHost([this]() -> engine::Component* { return manager.get(); });
    MemoryManager::RequestUnloadUnusedAssets([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(manager->defaultPackage->loadedAssetCount(), 0u);
    MemoryManager::SetRoutineHost(nullptr);

    // Common reads the Lua file list as a text asset.
    const auto files = Common::GetFileDirs();
    // The file list is itself an asset of the package, so reading it brings the loaded count from
    // 0 back to 1.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.at("luamain.lua"), "luamain.lua");
    EXPECT_EQ(manager->defaultPackage->loadedAssetCount(), 1u);  // released, not yet unloaded

    // Once the instance is gone the hooks are too.
    engine::Object::DestroyImmediate(node);
    EXPECT_TRUE(Common::GetFileDirs().empty());
}

TEST_F(AssetPackageManagerTest, ClearingTheCacheReportsToTheEngineLog) {
    InitOffline();
    const auto cached = manager->defaultPackage->cacheFolder() / "stale.bundle";
    // The file is put into the cache folder by hand and belongs to no bundle the package has
    // stored, so clearing must not be limited to known files.
    WriteFile(cached, "old");
    manager->ClearAllCacheBundleFiles();
    // ClearAllCacheBundleFiles gives nothing to wait on here, so the success line in the console
    // marks the end. It is compared as a whole; a change to the text makes this wait fail.
    ASSERT_TRUE(StepUntil([&] {
        return std::find(console.begin(), console.end(), "L 清理所有缓存资源文件成功！") !=
               console.end();
    }));
    EXPECT_FALSE(std::filesystem::exists(cached));
}

// The package set up by InitOffline does not serve raw files. The asynchronous load throws at the
// call as well, instead of returning an operation that fails later.
TEST_F(AssetPackageManagerTest, RawFileLoadsNeedTheRawFilePackage) {
    InitOffline();
    EXPECT_THROW(manager->LoadRawFileSync("assets/res/atlas/icons"), std::logic_error);
    EXPECT_THROW(manager->LoadRawFileAsync("assets/res/atlas/icons"), std::logic_error);
}

}  // namespace
}  // namespace stalwyn::test
