// Packages read from the app package and from editor simulation: handles, scenes, unloading.
#include <gtest/gtest.h>

#include "PkgTestSupport.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/pkg/handles/TextAsset.h"

namespace stalwyn::pkg {
namespace {

// Fixture for tests that run a package without a host. Tests that need the built-in package call
// InitOffline first; the simulation and initialisation tests create their package themselves
// because they need that folder unfilled at the start.
class OfflinePackageTest : public test::PackageTest {
protected:
    // Packs version v1 into the built-in folder before initializing, because offline mode fails
    // when no package is there. A failed initialization is recorded with EXPECT, so the package is
    // still returned and the calling test goes on.
    std::shared_ptr<Package> InitOffline() {
        built_ = std::make_unique<BuiltPackage>(Pack(BuiltinFolder(), "v1"));
        auto package = PackageSystem::CreatePackage("Main");
        auto init = package->InitializeAsync(InitializeParameters::Offline());
        EXPECT_FALSE(init->isDone());  // completes through the frame loop
        // One step has to be enough to finish offline initialization, since the status is checked
        // straight after it.
        Step();
        EXPECT_EQ(init->status(), OperationStatus::Succeed) << init->error();
        return package;
    }
    // Null until InitOffline has run. It keeps the manifest so that a test can look up the file
    // name of a bundle it wants to damage.
    std::unique_ptr<BuiltPackage> built_;
};

TEST_F(OfflinePackageTest, AssetHandlesCompleteThroughTheFrameLoopAndShareTheLoad) {
    auto package = InitOffline();
    EXPECT_EQ(package->GetPackageVersion(), "v1");
    EXPECT_TRUE(package->CheckLocationValid("assets/res/ui/main"));
    // Locations are case-sensitive: only the last part's capital M differs from the valid one
    // above.
    EXPECT_FALSE(package->CheckLocationValid("assets/res/ui/Main"));

    auto handle = package->LoadAssetAsync("assets/res/ui/main");
    int calls = 0;
    // Registered while the load is still pending, so the handler has to wait for a later step. The
    // count shows that it then runs exactly once, with the handle already done.
    handle->AddCompleted([&](AssetHandle& h) {
        ++calls;
        EXPECT_TRUE(h.IsDone());
    });
    // Still pending after AddCompleted: registering a handler must not force the load to finish.
    EXPECT_FALSE(handle->IsDone());
    ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handle->Status(), OperationStatus::Succeed) << handle->LastError();
    auto asset = handle->GetAssetObject<TemplateAsset>();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(handle->GetAssetObject<TextAsset>(), nullptr);  // another type counts as missing
    auto root = asset->InstantiateRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "MainPanel");
    EXPECT_NE(root->Find("Button"), nullptr);

    // A load of an asset already loaded is done before the call returns, and so are handlers.
    auto second = package->LoadAssetAsync("assets/res/ui/main");
    EXPECT_TRUE(second->IsDone());
    bool immediate = false;
    second->AddCompleted([&](AssetHandle&) { immediate = true; });
    EXPECT_TRUE(immediate);
    // Both handles give the same object, so a second load adds a holder and not a second copy.
    EXPECT_EQ(second->AssetObject(), handle->AssetObject());
    // Its bundle and the dependency's bundle are loaded, nothing else.
    EXPECT_EQ(package->loadedBundleCount(), 2u);
}

TEST_F(OfflinePackageTest, TextRawAndSyncLoads) {
    auto package = InitOffline();
    // A sync load returns a finished handle, so no Step is needed before reading the text.
    auto lua = package->LoadAssetSync("assets/res/luacode/luamain");
    ASSERT_TRUE(lua->IsDone());
    EXPECT_EQ(lua->GetAssetObject<TextAsset>()->text(), "return { version = 'v1' }\n");

    auto raw = package->LoadRawFileAsync("assets/res/atlas/icons");
    ASSERT_TRUE(StepUntil([&] { return raw->IsDone(); }));
    // The zero in the middle shows that raw data is carried by length and not cut at a terminator.
    EXPECT_EQ(raw->GetRawFileData(), (std::vector<uint8_t>{1, 2, 0, 3}));
    auto rawSync = package->LoadRawFileSync("assets/res/ui/main");  // any asset's bytes
    // The nine characters compared are the opening brace, the quoted word nodes and the colon,
    // which are the start of the template's source text.
    EXPECT_EQ(rawSync->GetRawFileText().substr(0, 9), R"({"nodes":)");
}

TEST_F(OfflinePackageTest, FailedLoadsKeepAValidHandleWithAReason) {
    // This package is never initialized. The load neither throws nor returns null; the reason
    // arrives through the handle after one step.
    auto notYet = PackageSystem::CreatePackage("Other")->LoadAssetAsync("assets/res/ui/main");
    Step();
    EXPECT_TRUE(notYet->IsDone());
    // Validity says whether the handle is still held, not whether the load worked: a failed handle
    // stays valid until it is released.
    EXPECT_TRUE(notYet->IsValid());
    EXPECT_EQ(notYet->Status(), OperationStatus::Failed);
    EXPECT_NE(notYet->LastError().find("not initialized"), std::string::npos);

    auto package = InitOffline();
    struct Case {
        const char* location;
        const char* error;
    };
    // The second location exists in the package but is a scene, so the asset call refuses it with
    // a reason of its own instead of reporting it missing.
    const Case cases[] = {
        {"assets/res/ui/none", "has no asset"},
        {"assets/arts/scenes/arena", "is a scene"},
    };
    for (const auto& c : cases) {
        auto handle = package->LoadAssetAsync(c.location);
        ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); })) << c.location;
        EXPECT_TRUE(handle->IsValid());
        EXPECT_EQ(handle->Status(), OperationStatus::Failed);
        EXPECT_EQ(handle->AssetObject(), nullptr);
        EXPECT_NE(handle->LastError().find(c.error), std::string::npos) << handle->LastError();
    }
}

TEST_F(OfflinePackageTest, DamagedBuiltinBundleFailsTheLoad) {
    auto package = InitOffline();
    // Read through built_, which InitOffline has filled, because the bundle's file name is known
    // only from the manifest.
    const auto& bundle = *built_->manifest.FindBundle("ui");
    auto bytes = test::ReadFile(BuiltinFolder() / bundle.file);
    // Flips the lowest bit of the third byte from the end. The length stays the same, so a size
    // check would not notice and only the digest can. The damage is done after initialization
    // succeeded, which shows that the load itself checks the content.
    bytes[bytes.size() - 3] ^= 1;
    test::WriteFile(BuiltinFolder() / bundle.file, bytes);
    auto handle = package->LoadAssetAsync("assets/res/ui/main");
    ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); }));
    EXPECT_EQ(handle->Status(), OperationStatus::Failed);
    EXPECT_NE(handle->LastError().find("SHA-256 mismatch"), std::string::npos)
        << handle->LastError();
}

TEST_F(OfflinePackageTest, ReleaseAndUnloading) {
    auto package = InitOffline();
    auto kept = package->LoadAssetSync("assets/res/luacode/luamain");
    auto dropped = package->LoadAssetSync("assets/res/ui/main");
    // Taken before Release, because a released handle returns null from AssetObject.
    auto droppedAsset = dropped->AssetObject();
    dropped->Release();
    // A second Release must not give back a share that belongs to another holder.
    dropped->Release();  // harmless
    EXPECT_FALSE(dropped->IsValid());
    // A released handle still counts as done, so code waiting on IsDone does not wait forever.
    EXPECT_TRUE(dropped->IsDone());
    EXPECT_EQ(dropped->AssetObject(), nullptr);
    EXPECT_NE(dropped->LastError().find("released"), std::string::npos);

    auto unload = package->UnloadUnusedAssetsAsync(10);
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    // The pointer kept by the test does not keep the asset loaded; only handles do. Holders of the
    // bare object have to ask IsAlive.
    EXPECT_FALSE(engine::IsAlive(droppedAsset));  // unloaded, seen as destroyed by its holders
    EXPECT_TRUE(kept->IsValid());
    EXPECT_EQ(package->loadedAssetCount(), 1u);
    EXPECT_EQ(package->loadedBundleCount(), 1u);  // ui and atlas went with the template

    // Asked for again, an unloaded asset loads afresh; a loaded one is shared.
    auto again = package->LoadAssetSync("assets/res/ui/main");
    EXPECT_TRUE(again->IsValid());
    EXPECT_EQ(again->Status(), OperationStatus::Succeed);
    EXPECT_TRUE(engine::IsAlive(again->AssetObject()));
    // The new load makes a new object and does not bring the destroyed one back to life.
    EXPECT_NE(again->AssetObject(), droppedAsset);
    again->Release();
    auto second = package->LoadAssetSync("assets/res/luacode/luamain");
    EXPECT_EQ(second->AssetObject(), kept->AssetObject());
    // Gives back only the share of this handle; kept has its own share in the same asset and
    // remains valid.
    second->Release();
    EXPECT_TRUE(kept->IsValid());
    auto unloadAgain = package->UnloadUnusedAssetsAsync(10);
    ASSERT_TRUE(StepUntil([&] { return unloadAgain->isDone(); }));
    // Only luamain remains: the template lost its last handle when again was released, while kept
    // still holds the text.
    EXPECT_EQ(package->loadedAssetCount(), 1u);

    auto keptAsset = kept->AssetObject();
    // Unlike UnloadUnusedAssetsAsync, this also takes assets whose handles were never released and
    // makes those handles invalid.
    auto all = package->UnloadAllAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return all->isDone(); }));
    EXPECT_FALSE(kept->IsValid());
    EXPECT_FALSE(engine::IsAlive(keptAsset));
    EXPECT_EQ(package->loadedAssetCount(), 0u);
    EXPECT_EQ(package->loadedBundleCount(), 0u);
    // Unloading everything does not end the package's life: it can load again without another
    // initialization.
    auto reloaded = package->LoadAssetSync("assets/res/luacode/luamain");
    EXPECT_TRUE(reloaded->IsValid());
    EXPECT_TRUE(engine::IsAlive(reloaded->AssetObject()));
    EXPECT_NE(reloaded->AssetObject(), keptAsset);
}

TEST_F(OfflinePackageTest, DroppingAHandleReleasesIt) {
    auto package = InitOffline();
    package->LoadAssetSync("assets/res/luacode/luamain");  // dropped at once
    // Letting the last pointer to a handle go counts as releasing it, but the asset leaves memory
    // only when an unload is asked for.
    auto unload = package->UnloadUnusedAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(package->loadedAssetCount(), 0u);
}

// A load of an asset already loaded may hand out a handle object its previous caller let go of;
// that must never revive a handle someone still holds, nor keep an asset nobody holds loaded.
TEST_F(OfflinePackageTest, HandlesOfLoadedAssetsAreSharedOutOnlyOnceTheirCallerLetGo) {
    auto package = InitOffline();
    struct Case {
        const char* what;
        bool raw;
        bool release;  // the caller releases before dropping, or only drops
    };
    // Asset and raw file handles are separate types, and a share can be given back by Release or
    // by dropping the pointer. The four cases cover each pairing, since a fault in one path need
    // not show in another.
    const Case cases[] = {
        {"asset, released then dropped", false, true},
        {"asset, dropped", false, false},
        {"raw file, released then dropped", true, true},
        {"raw file, dropped", true, false},
    };
    const std::string location = "assets/res/luacode/luamain";
    // The return type is spelled out because the two branches return pointers to different handle
    // types, which lambda return deduction would reject.
    const auto load = [&](bool raw) -> std::shared_ptr<HandleBase> {
        if (raw) return package->LoadRawFileSync(location);
        return package->LoadAssetSync(location);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A released handle its caller still holds stays released when the location loads again.
        load(c.raw);  // loaded, and the handle dropped
        // May be the very handle object dropped just before. From here the test holds it, so it
        // must not be handed to anyone else.
        auto held = load(c.raw);
        held->Release();
        auto next = load(c.raw);
        // Were the object reused while held still points to it, the released handle would become
        // valid again under its old holder.
        EXPECT_NE(next, held);
        EXPECT_FALSE(held->IsValid());
        EXPECT_TRUE(next->IsValid());
        EXPECT_NE(held->LastError().find("released"), std::string::npos);
        // Both pointers are let go so that the loop below starts with nobody holding the asset.
        held.reset();
        next.reset();

        // Let go of over and over, then held once more: that one share keeps the asset loaded.
        for (int i = 0; i < 3; ++i) {
            auto handle = load(c.raw);
            ASSERT_TRUE(handle->IsValid());
            ASSERT_EQ(handle->Status(), OperationStatus::Succeed);
            bool ran = false;
            if (c.raw) {
                // The cast is unchecked and right only because c.raw also chose which kind of
                // handle load returned.
                EXPECT_EQ(std::static_pointer_cast<RawFileHandle>(handle)->GetRawFileText(),
                          "return { version = 'v1' }\n");
                std::static_pointer_cast<RawFileHandle>(handle)->AddCompleted(
                    [&](RawFileHandle&) { ran = true; });
            } else {
                EXPECT_EQ(std::static_pointer_cast<AssetHandle>(handle)
                              ->GetAssetObject<TextAsset>()
                              ->text(),
                          "return { version = 'v1' }\n");
                std::static_pointer_cast<AssetHandle>(handle)->AddCompleted(
                    [&](AssetHandle&) { ran = true; });
            }
            EXPECT_TRUE(ran);  // done: its handlers run at once
            // When the case only drops, the share is given back as handle goes out of scope at the
            // end of the pass.
            if (c.release) handle->Release();
        }
        // The counts after the two unloads catch errors in both directions. If a pass gave back
        // one share too many, the asset would vanish here despite kept; if one too few, it would
        // still be loaded after kept is gone.
        auto kept = load(c.raw);
        auto unload = package->UnloadUnusedAssetsAsync();
        ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
        EXPECT_EQ(package->loadedAssetCount(), 1u);
        EXPECT_TRUE(kept->IsValid());

        // Once that caller lets go as well, nothing holds the asset.
        if (c.release) kept->Release();
        // Needed in both cases: without Release, this reset is what gives the share back.
        kept.reset();
        auto again = package->UnloadUnusedAssetsAsync();
        ASSERT_TRUE(StepUntil([&] { return again->isDone(); }));
        // Raw files are counted here too, and ending at zero means the next case starts with
        // nothing loaded.
        EXPECT_EQ(package->loadedAssetCount(), 0u);
    }
}

TEST_F(OfflinePackageTest, ScenesLoadSingleOrAdditiveAndUnload) {
    auto package = InitOffline();
    auto arena = package->LoadSceneAsync("assets/arts/scenes/arena", engine::LoadSceneMode::Single);
    ASSERT_TRUE(StepUntil([&] { return arena->IsDone(); }));
    ASSERT_EQ(arena->Status(), OperationStatus::Succeed) << arena->LastError();
    ASSERT_NE(arena->SceneObject(), nullptr);
    // Single mode leaves the new scene as the only one loaded and makes it active.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), arena->SceneObject());
    EXPECT_EQ(arena->SceneObject()->rootNodes().front()->name(), "ArenaRoot");

    auto lobby =
        package->LoadSceneAsync("assets/arts/scenes/lobby", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil([&] { return lobby->IsDone(); }));
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    // Additive loading raises the count to two but does not move the active scene to the new one.
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), arena->SceneObject());

    auto unload = lobby->UnloadAsync();
    EXPECT_FALSE(unload->isDone());
    ASSERT_TRUE(StepUntil([&] { return unload->isDone(); }));
    EXPECT_EQ(unload->status(), OperationStatus::Succeed) << unload->error();
    // After a successful unload the handle gives no scene and is invalid, without a separate
    // Release.
    EXPECT_EQ(lobby->SceneObject(), nullptr);
    EXPECT_FALSE(lobby->IsValid());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);

    // The engine keeps one scene loaded: unloading the last one fails and leaves it.
    auto last = arena->UnloadAsync();
    ASSERT_TRUE(StepUntil([&] { return last->isDone(); }));
    EXPECT_EQ(last->status(), OperationStatus::Failed);
    // A refused unload must leave the handle usable, because its scene is still loaded.
    EXPECT_NE(arena->SceneObject(), nullptr);

    // A template is not a scene; the loaded scenes stay as they were.
    auto wrong = package->LoadSceneAsync("assets/res/ui/main");
    ASSERT_TRUE(StepUntil([&] { return wrong->IsDone(); }));
    EXPECT_EQ(wrong->Status(), OperationStatus::Failed);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(OfflinePackageTest, EditorSimulationBuildsFromTheSources) {
    test::TempDir source;
    test::WriteSampleSource(source.path(), "edited");
    auto package = PackageSystem::CreatePackage("Main");
    // Nothing has been packed into the built-in folder, so success here means that the package
    // came from the source folder.
    auto init = package->InitializeAsync(InitializeParameters::EditorSimulate(source.path()));
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    ASSERT_EQ(init->status(), OperationStatus::Succeed) << init->error();
    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(StepUntil([&] { return version->isDone(); }));
    // A fixed version name stands in for a release version such as v1, because simulation has no
    // published version to report.
    EXPECT_EQ(version->packageVersion(), "Simulate");
    auto lua = package->LoadAssetSync("assets/res/luacode/luamain");
    // The word "edited" was passed to WriteSampleSource, so finding it proves the text comes from
    // this source folder.
    EXPECT_EQ(lua->GetAssetObject<TextAsset>()->text(), "return { version = 'edited' }\n");
    // Nothing to fetch without a host.
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3)->TotalDownloadCount(),
              0);
}

TEST_F(OfflinePackageTest, InitialisationFailuresAndRetry) {
    // The same package goes through all the failures and then the success, so a failed attempt
    // must leave it ready to be initialized again.
    auto package = PackageSystem::CreatePackage("Main");
    struct Case {
        const char* what;
        InitializeParameters parameters;
        const char* error;
    };
    // The first case depends on order: offline mode fails only because Pack has not run yet. Both
    // host cases expect "http(s)" in the reason, so an empty base and a file address are refused
    // for their scheme.
    const Case cases[] = {
        {"offline without files", InitializeParameters::Offline(), "no built-in package"},
        {"custom mode",
         [] {
             // Custom mode is set by hand on default parameters, and initialization answers with
             // an error instead of throwing.
             InitializeParameters p;
             p.mode = PlayMode::Custom;
             return p;
         }(),
         "Custom"},
        {"host with an empty base",
         InitializeParameters::Host(std::make_shared<RemoteServices>("", "")), "http(s)"},
        {"host on local files",
         InitializeParameters::Host(std::make_shared<RemoteServices>("file:///etc", "file:///etc")),
         "http(s)"},
    };
    for (const auto& c : cases) {
        auto init = package->InitializeAsync(c.parameters);
        ASSERT_TRUE(StepUntil([&] { return init->isDone(); })) << c.what;
        EXPECT_EQ(init->status(), OperationStatus::Failed) << c.what;
        EXPECT_NE(init->error().find(c.error), std::string::npos)
            << c.what << ": " << init->error();
    }
    // Packing now removes the cause of the first failure, so the same offline call succeeds.
    Pack(BuiltinFolder(), "v1");
    auto init = package->InitializeAsync(InitializeParameters::Offline());
    ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
    EXPECT_EQ(init->status(), OperationStatus::Succeed);
    // After a success, another call returns the same finished operation. After a failure a new
    // attempt starts, as the differing errors in the loop show.
    EXPECT_EQ(package->InitializeAsync(InitializeParameters::Offline()), init);  // once
    // A name can be created once: a duplicate throws instead of returning the existing package. A
    // name that is not a plain one, such as "../Main", is refused with std::invalid_argument.
    EXPECT_THROW(PackageSystem::CreatePackage("Main"), std::logic_error);
    EXPECT_THROW(PackageSystem::CreatePackage("../Main"), std::invalid_argument);
}

}  // namespace
}  // namespace stalwyn::pkg
