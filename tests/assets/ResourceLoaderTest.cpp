// The resource facade over package "Main": name mapping, both handle styles with their ownership
// and failure rules, raw files and both forms of scene loads.
#include <gtest/gtest.h>

#include "AssetsTestSupport.h"
#include "platform/engine/Scene.h"

namespace stalwyn::test {
namespace {

using pkg::AssetHandle;
using pkg::TemplateAsset;
using pkg::TextAsset;

struct PathCase {
    const char* bundle;
    const char* name;
    const char* location;
};

TEST(ResourceLoaderPath, MapsLegacyNamesToLocations) {
    const PathCase cases[] = {
        {"environment/scenes.s001.assetpack", "S001_Main",
         "assets/arts/environment/scenes/s001/s001_main"},
        {"character/hero.h001.assetpack", "H001", "assets/arts/character/hero/h001"},
        {"effect/common.assetpack", "Hit_01", "assets/arts/effect/common/hit_01"},
        {"character/ui.p_tanchuang_02.assetpack", "P_TanChuang_02",
         "assets/arts/character/ui/p_tanchuang_02/p_tanchuang_02"},
        {"assets/res/ui/icons.assetpack", "Icon1", "assets/res/ui/icons"},
        {"widget_login", "LoginView", "assets/res/ui/package/loginview"},
        // From the table: the path has dots the general rule would have turned into folders.
        {"soundassets/bytes.master.strings.assetpack", "Master",
         "assets/arts/soundassets/bytes/master.strings"},
        {"soundassets/banks.desktop.master.assetpack", "x",
         "assets/arts/soundassets/banks/desktop/master/x"},
        {"character/monster.transparent_test.assetpack", "Transparent_Test",
         "assets/arts/character/monster/transparent_test/transparent_test"},
        // The bundle-name tests look at the name as given: "Assets/Res/" is not "assets/res/".
        {"Assets/Res/UI/x.assetpack", "Y", "assets/arts/assets/res/ui/x/y"},
        // A bundle name holding the asset name only once lower-cased does not count as holding it.
        {"effect/Hit.assetpack", "Hit", "assets/arts/effect/hit/hit"},
        {"effect/hit.assetpack", "HIT", "assets/arts/effect/hit"},
        {"effect\\win.assetpack", "Z", "assets/arts/effect/win/z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceLoader::GetPath(c.bundle, c.name), c.location)
            << c.bundle << " " << c.name;
}

TEST(ResourceLoaderPath, ShortBundleNamesAreRefusedWhereTheSuffixIsCut) {
    for (const char* bundle : {"a.b", "x.assetp", "123456789"})
        EXPECT_THROW(ResourceLoader::GetPath(bundle, "n"), std::invalid_argument) << bundle;
    // Exactly the suffix's length leaves an empty path, which the join skips.
    EXPECT_EQ(ResourceLoader::GetPath("x.assetpac", "n"), "assets/arts/n");
}

TEST(ResourceLoaderPath, NormalisesSlashesAndCaseInOnePass) {
    const std::pair<const char*, const char*> cases[] = {
        {"Assets\\Arts\\A.B", "assets/arts/a.b"},
        {"a//b", "a/b"},
        {"a///b", "a//b"},
        {"a////b", "a//b"},
        {"\\\\x", "/x"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ResourceLoader::PathNormalizeToLower(in), out) << in;
    EXPECT_FALSE(ResourceLoader::IsEditorMode());
}

class ResourceLoaderTest : public AssetsTest {};

TEST_F(ResourceLoaderTest, LegacyIdsCountFromOneAndEachHoldsItsOwnHandle) {
    InitOffline();
    std::shared_ptr<TemplateAsset> first, second;
    const int64_t a = ResourceLoader::LoadAssetSync("assets/res/ui/main.assetpack", "Main", first);
    const int64_t b = ResourceLoader::LoadAssetSync("assets/res/ui/main.assetpack", "Main", second);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 2u);

    ResourceLoader::ReleaseAsset(a);
    // The other id still holds the asset: an unload pass keeps it.
    auto unload = manager->UnloadUnusedAssetsAsync();
    ASSERT_NE(unload, nullptr);
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_TRUE(first->IsAlive());

    for (int64_t stale : {a, int64_t{0}, int64_t{-1}, int64_t{99}})
        ResourceLoader::ReleaseAsset(stale);
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 1u);
    ResourceLoader::ReleaseAsset(b);
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    unload = manager->UnloadUnusedAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(manager->defaultPackage->loadedAssetCount(), 0u);

    // Released ids are not handed out again.
    std::shared_ptr<TextAsset> text;
    EXPECT_EQ(
        ResourceLoader::LoadAssetSync("assets/res/luacode/luamain.assetpack", "luamain", text), 3);
    ASSERT_NE(text, nullptr);
    ResourceLoader::ReleaseAsset(3);
}

TEST_F(ResourceLoaderTest, LegacySyncLoadsThatFindNothingStillIssueAnIdToRelease) {
    InitOffline();
    struct Case {
        const char* bundle;
        const char* name;
    };
    // A missing location, and an asset of another type than asked for.
    for (const Case& c : {Case{"assets/res/ui/nothing.assetpack", "x"},
                          Case{"assets/res/luacode/luamain.assetpack", "m"}}) {
        std::shared_ptr<TemplateAsset> asset;
        const int64_t id = ResourceLoader::LoadAssetSync(c.bundle, c.name, asset);
        EXPECT_GT(id, 0);
        EXPECT_EQ(asset, nullptr);
        EXPECT_TRUE(ResourceLoader::HoldsAsset(id));
        ResourceLoader::ReleaseAsset(id);
        EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    }
}

TEST_F(ResourceLoaderTest, LegacyAsyncCallsBackOnlyForASuccessfulLoadStillHeld) {
    InitOffline();
    std::vector<std::string> calls;
    auto record = [&](std::shared_ptr<TemplateAsset> asset, int64_t id, const std::string& bundle,
                      const std::string& name) {
        calls.push_back(std::to_string(id) + " " + bundle + " " + name +
                        (asset ? " asset" : " null"));
    };
    const int64_t ok = ResourceLoader::LoadAssetAsync<TemplateAsset>("assets/res/ui/main.assetpack",
                                                                     "Main", record);
    const int64_t missing = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/none.assetpack", "None", record);
    const int64_t dropped = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/atlas/icons.assetpack", "Icons", record);
    // A load whose bundle read finished before its handler was added calls back inside the call,
    // while its id is held (on a busy machine that can happen to any of the three); what counts is
    // that nothing calls back for the dropped load once it is released.
    const std::string droppedPrefix = std::to_string(dropped) + " ";
    std::erase_if(calls, [&](const std::string& c) { return c.starts_with(droppedPrefix); });
    ResourceLoader::ReleaseAsset(dropped);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    Step(5);
    EXPECT_EQ(calls, std::vector<std::string>{"1 assets/res/ui/main.assetpack Main asset"});
    // The failed load's id is still the caller's to release.
    EXPECT_TRUE(ResourceLoader::HoldsAsset(missing));
    EXPECT_FALSE(ResourceLoader::HoldsAsset(dropped));

    // A handle already done calls back inside the call, and its id is known by then.
    calls.clear();
    const int64_t again = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/main.assetpack", "Main", record);
    EXPECT_EQ(calls, std::vector<std::string>{std::to_string(again) +
                                              " assets/res/ui/main.assetpack Main asset"});
    Step(2);
    EXPECT_EQ(calls.size(), 1u);
    for (int64_t id : {ok, missing, again}) ResourceLoader::ReleaseAsset(id);
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(ResourceLoaderTest, LocationLoadsCallBackOnTheFrameLoopOrAtOnceWhenDone) {
    InitOffline();
    std::vector<AssetHandle*> calls;
    std::shared_ptr<TemplateAsset> got;
    auto first = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/main",
        [&](std::shared_ptr<TemplateAsset> asset, std::shared_ptr<AssetHandle> h) {
            got = asset;
            calls.push_back(h.get());
        });
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<AssetHandle*>{first.get()});
    ASSERT_NE(got, nullptr);

    calls.clear();
    auto second = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/main", [&](std::shared_ptr<TemplateAsset>, std::shared_ptr<AssetHandle> h) {
            calls.push_back(h.get());
        });
    EXPECT_EQ(calls, std::vector<AssetHandle*>{second.get()});
    Step(2);
    EXPECT_EQ(calls.size(), 1u);
    // The receivers own their handles.
    first->Release();
    second->Release();
    EXPECT_EQ(FrameTask::pendingCount(), 0u);
}

TEST_F(ResourceLoaderTest, LocationLoadFailuresFollowTheHandlesValidity) {
    InitOffline();
    struct Outcome {
        int calls = 0;
        bool nullAsset = false;
    };
    // Finished with a failure on a valid handle: one callback without an asset.
    Outcome failed;
    auto missing = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/none", [&](std::shared_ptr<TemplateAsset> a, std::shared_ptr<AssetHandle>) {
            failed.calls++;
            failed.nullAsset = a == nullptr;
        });
    // Of another type: counts as missing.
    Outcome wrongType;
    auto text = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/luacode/luamain",
        [&](std::shared_ptr<TemplateAsset> a, std::shared_ptr<AssetHandle>) {
            wrongType.calls++;
            wrongType.nullAsset = a == nullptr;
        });
    // No longer valid when done: one warning, a release, no callback.
    Outcome released;
    auto dropped = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/atlas/icons",
        [&](std::shared_ptr<TemplateAsset>, std::shared_ptr<AssetHandle>) { released.calls++; });
    dropped->Release();
    ASSERT_TRUE(StepUntil([&] { return failed.calls > 0 && wrongType.calls > 0; }));
    Step(3);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_TRUE(failed.nullAsset);
    EXPECT_TRUE(missing->IsValid());
    EXPECT_EQ(wrongType.calls, 1);
    EXPECT_TRUE(wrongType.nullAsset);
    EXPECT_EQ(released.calls, 0);
    size_t warnings = 0;
    for (const auto& line : log->lines)
        if (line.starts_with("Warn ResourceLoader: LoadAssetAsync failed: ")) ++warnings;
    EXPECT_EQ(warnings, 1u);
    missing->Release();
    text->Release();
}

TEST_F(ResourceLoaderTest, LocationLoadsNeedStartAndADefaultPackage) {
    // Start without a package: the manager exists but has no default package yet.
    ResourceLoader::Start();
    int calls = 0;
    auto handle = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/main",
        [&](std::shared_ptr<TemplateAsset>, std::shared_ptr<AssetHandle>) { ++calls; });
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(ResourceLoader::LoadAssetSync("assets/res/ui/main"), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log->Count("Erro AssetPackageManager: Default package is not initialized! "
                         "location:assets/res/ui/main"),
              2u);
    // The legacy form still issues an id, holding nothing.
    std::shared_ptr<TemplateAsset> asset;
    const int64_t id = ResourceLoader::LoadAssetSync("assets/res/ui/main.assetpack", "Main", asset);
    EXPECT_EQ(id, 1);
    ResourceLoader::ReleaseAsset(id);
}

TEST_F(ResourceLoaderTest, RawFilesComeFromTheRawFilePackageOnly) {
    InitOffline();
    EXPECT_THROW(ResourceLoader::LoadRawFileSync("assets/res/atlas/icons"), std::logic_error);
    EXPECT_THROW(ResourceLoader::LoadRawFileAsync("assets/res/atlas/icons", nullptr),
                 std::logic_error);

    manager->rawFilesPackage = manager->defaultPackage;
    auto sync = ResourceLoader::LoadRawFileSync("assets/res/atlas/icons");
    ASSERT_TRUE(sync->IsDone());
    EXPECT_EQ(sync->GetRawFileData(), (std::vector<uint8_t>{1, 2, 0, 3}));
    sync->Release();

    std::map<std::string, std::pair<std::vector<uint8_t>, bool>> calls;
    auto record = [&](const std::vector<uint8_t>& bytes, std::shared_ptr<pkg::RawFileHandle> h) {
        calls[h->location()] = {bytes, h->Status() == pkg::OperationStatus::Succeed};
    };
    auto ok = ResourceLoader::LoadRawFileAsync("assets/res/extra/readme", record);
    auto missing = ResourceLoader::LoadRawFileAsync("assets/res/extra/none", record);
    ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls["assets/res/extra/readme"],
              std::make_pair(std::vector<uint8_t>{'e', 'x', 't', 'r', 'a'}, true));
    // A failed load still reaches its callback, with no data.
    EXPECT_EQ(calls["assets/res/extra/none"], std::make_pair(std::vector<uint8_t>{}, false));
    ok->Release();
    missing->Release();
}

TEST_F(ResourceLoaderTest, LocationFormScenesHandTheHandleToTheCaller) {
    InitOffline();
    std::vector<std::string> calls;
    auto handle = ResourceLoader::LoadSceneAsync(
        "assets/arts/scenes/arena",
        [&](std::shared_ptr<pkg::SceneHandle> h) {
            calls.push_back(h->SceneObject() ? h->SceneObject()->rootNodes().front()->name()
                                             : "none");
        },
        engine::LoadSceneMode::Single);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"ArenaRoot"});
    // The kept node survived the single load.
    EXPECT_EQ(AssetPackageManager::Instance(), manager.get());
    handle->Release();
}

TEST_F(ResourceLoaderTest, IdFormScenesKeepTheirOwnIdsAndReportTheUnloadOnce) {
    InitOffline();
    std::vector<std::string> loaded, unloaded;
    auto onLoaded = [&](std::shared_ptr<pkg::SceneHandle> h, int64_t id,
                        const std::string& location, const std::string& name,
                        engine::LoadSceneMode mode) {
        loaded.push_back(std::to_string(id) + " " + location + " " + name + " " +
                         std::to_string(static_cast<int>(mode)) +
                         (h->Status() == pkg::OperationStatus::Succeed ? " ok" : " failed"));
    };
    auto onUnloaded = [&](std::shared_ptr<pkg::PackageOperation> op, int64_t id,
                          const std::string& location, const std::string& name) {
        unloaded.push_back(std::to_string(id) + " " + location + " " + name +
                           (op->isDone() ? " done" : " running"));
    };
    // The single load completes before the additive one starts: were both in flight, whichever
    // finished last would decide which scenes stay loaded.
    const int64_t arena = ResourceLoader::LoadSceneAsync(
        "assets/arts/scenes/arena", "Arena", onLoaded, onUnloaded, engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 1; }));
    // A template-scene load advances the shared counter in between.
    ResourceLoader::UpdateSceneAssetHandlerCnt();
    const int64_t lobby = ResourceLoader::LoadSceneAsync(
        "assets/arts/scenes/lobby", "Lobby", onLoaded, onUnloaded, engine::LoadSceneMode::Additive);
    EXPECT_EQ(arena, 1);
    EXPECT_EQ(lobby, 3);
    EXPECT_EQ(ResourceLoader::GetSceneAssetHandlerCnt(), 3);
    ASSERT_TRUE(StepUntil([&] { return loaded.size() == 2; }));
    EXPECT_EQ(loaded, (std::vector<std::string>{"1 assets/arts/scenes/arena Arena 0 ok",
                                                "3 assets/arts/scenes/lobby Lobby 1 ok"}));
    EXPECT_EQ(ResourceLoader::heldSceneCount(), 2u);

    ResourceLoader::UnLoadSceneAsync(lobby);
    EXPECT_EQ(ResourceLoader::heldSceneCount(), 1u);
    EXPECT_TRUE(unloaded.empty());
    ASSERT_TRUE(StepUntil([&] { return !unloaded.empty(); }));
    Step(3);
    EXPECT_EQ(unloaded, std::vector<std::string>{"3 assets/arts/scenes/lobby Lobby done"});
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    // An id that is not held is the caller's error.
    EXPECT_THROW(ResourceLoader::UnLoadSceneAsync(lobby), std::out_of_range);
    EXPECT_THROW(ResourceLoader::UnLoadSceneAsync(2), std::out_of_range);
}

TEST_F(ResourceLoaderTest, ACallbackThatThrowsEndsOnlyItsOwnTask) {
    InitOffline();
    int later = 0;
    auto a = ResourceLoader::LoadAssetAsync<TemplateAsset>(
        "assets/res/ui/main", [](std::shared_ptr<TemplateAsset>, std::shared_ptr<AssetHandle> h) {
            h->Release();
            throw std::runtime_error("listener broke");
        });
    auto b = ResourceLoader::LoadAssetAsync<TextAsset>(
        "assets/res/luacode/luamain",
        [&](std::shared_ptr<TextAsset>, std::shared_ptr<AssetHandle>) { ++later; });
    ASSERT_TRUE(StepUntil([&] { return later == 1 && a->IsDone(); }));
    Step(2);
    EXPECT_NE(std::find_if(console.begin(), console.end(),
                           [](const std::string& l) {
                               return l.find("listener broke") != std::string::npos;
                           }),
              console.end());
    b->Release();
}

}  // namespace
}  // namespace stalwyn::test
