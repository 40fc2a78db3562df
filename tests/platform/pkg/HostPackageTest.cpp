// Packages fed by a content host on 127.0.0.1: versions, manifests, downloaders, on-demand loads
// and the cache.
#include <gtest/gtest.h>

#include <random>

#include "PkgTestSupport.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/manifest/Sha256.h"
#include "platform/pkg/handles/TextAsset.h"
#include "support/SaveUntilKilled.h"

namespace stalwyn::pkg {
namespace {

namespace fs = std::filesystem;

// Packs a site and serves it from a local host. A test can spoil or hold files on the host before
// Init starts it.
class HostPackageTest : public test::PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        built_ = std::make_unique<BuiltPackage>(Pack(site_.path(), "v1"));
        host_ = std::make_unique<test::ContentHost>(site_.path());
    }
    // Stops the host before the base class takes the package system down.
    void TearDown() override {
        host_.reset();
        PackageTest::TearDown();
    }

    // Starts the host and returns an initialized package. An empty main address means the same
    // host acts as both main and fallback, so a request that fails over arrives at it again.
    std::shared_ptr<Package> Init(PlayMode mode = PlayMode::Host, std::string main = {}) {
        // Must come before Url is asked for, here and for the fallback below.
        host_->Start();
        if (main.empty()) main = host_->Url();
        auto remote = std::make_shared<RemoteServices>(main, host_->Url());
        auto package = PackageSystem::CreatePackage("Main");
        auto init =
            package->InitializeAsync(mode == PlayMode::Web ? InitializeParameters::Web(remote)
                                                           : InitializeParameters::Host(remote));
        EXPECT_TRUE(StepUntil([&] { return init->isDone(); }));
        EXPECT_EQ(init->status(), OperationStatus::Succeed) << init->error();
        return package;
    }
    // The assertions return from this helper alone, so after a failure the calling test still
    // carries on.
    void Update(Package& package, const std::string& version) {
        auto op = package.UpdatePackageManifestAsync(version);
        ASSERT_TRUE(StepUntil([&] { return op->isDone(); }));
        ASSERT_EQ(op->status(), OperationStatus::Succeed) << op->error();
    }
    // Looks in the latest packed manifest, so the answer changes when a test packs again. The name
    // must exist, as the result is dereferenced unchecked.
    const BundleEntry& BundleNamed(const std::string& name) {
        return *built_->manifest.FindBundle(name);
    }
    // The path follows built_: after a new pack it names the new version's file, so a test that
    // needs an old path must take it beforehand.
    fs::path Cached(const std::string& name) {
        return PackagePath::BundleCacheFolder("Main") / BundleNamed(name).file;
    }

    // Declared before the host that serves from it, so the folder is removed after the host is
    // gone.
    test::TempDir site_;
    std::unique_ptr<BuiltPackage> built_;
    std::unique_ptr<test::ContentHost> host_;
};

TEST_F(HostPackageTest, VersionManifestAndCheckedDownloadByTags) {
    auto package = Init();
    EXPECT_EQ(package->GetPackageVersion(), "");  // nothing built in
    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(StepUntil([&] { return version->isDone(); }));
    ASSERT_EQ(version->status(), OperationStatus::Succeed) << version->error();
    EXPECT_EQ(version->packageVersion(), "v1");
    Update(*package, version->packageVersion());
    EXPECT_EQ(package->GetPackageVersion(), "v1");
    EXPECT_TRUE(fs::exists(PackagePath::ManifestCacheFolder("Main") / "Main_v1.manifest.json"));

    auto downloader = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
    EXPECT_EQ(downloader->TotalDownloadCount(), 4);  // not the untagged bundle
    // The expected total comes from the packer's manifest and not from the downloader, which makes
    // the comparison below independent.
    int64_t bytes = 0;
    for (const char* name : {"ui", "atlas", "lua", "scenes"}) bytes += BundleNamed(name).size;
    EXPECT_EQ(downloader->TotalDownloadBytes(), bytes);
    std::vector<DownloadProgress> progress;
    std::vector<bool> over;
    downloader->OnDownloadProgressCallback = [&](const DownloadProgress& p) {
        progress.push_back(p);
    };
    downloader->OnDownloadOverCallback = [&](bool ok) { over.push_back(ok); };
    downloader->BeginDownload();
    ASSERT_TRUE(StepUntil([&] { return downloader->isDone(); }));
    EXPECT_EQ(downloader->status(), OperationStatus::Succeed) << downloader->error();
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(over, std::vector<bool>{true});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().currentDownloadCount, 4);
    EXPECT_EQ(progress.back().currentDownloadBytes, bytes);
    // Hashes the files on disk, so a download that reports success but stores wrong bytes is
    // caught.
    for (const char* name : {"ui", "atlas", "lua", "scenes"})
        EXPECT_EQ(Sha256::HexOfFile(Cached(name)), BundleNamed(name).sha256) << name;
    EXPECT_FALSE(fs::exists(Cached("extra")));

    // Loads now come from the cache, and nothing is left to download.
    const int before = host_->Requests(BundleNamed("lua").file);
    auto lua = package->LoadAssetSync("assets/res/luacode/luamain");
    EXPECT_EQ(lua->GetAssetObject<TextAsset>()->text(), "return { version = 'v1' }\n");
    EXPECT_EQ(host_->Requests(BundleNamed("lua").file), before);
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3)->TotalDownloadCount(),
              0);
}

TEST_F(HostPackageTest, FallbackHostServesWhenTheMainHostIsDown) {
    // The main address refuses connections, while the fallback stays the real host. Version,
    // manifest and bundles must all get through by way of the fallback.
    auto package = Init(PlayMode::Host, test::LocalHttpServer::RefusedUrl(""));
    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(StepUntil([&] { return version->isDone(); }));
    ASSERT_EQ(version->status(), OperationStatus::Succeed) << version->error();
    Update(*package, "v1");
    auto downloader = package->CreateResourceDownloader({"BuildIn"}, 10, 3);
    downloader->BeginDownload();
    ASSERT_TRUE(StepUntil([&] { return downloader->isDone(); }));
    EXPECT_EQ(downloader->status(), OperationStatus::Succeed) << downloader->error();
    EXPECT_TRUE(fs::exists(Cached("ui")));
}

TEST_F(HostPackageTest, MissingOrDamagedFilesFailTheDownloadAndAreNeverCached) {
    struct Case {
        const char* what;
        void (test::ContentHost::*spoil)(const std::string&);
        const char* error;
    };
    const Case cases[] = {
        {"missing", &test::ContentHost::Missing, "404"},
        {"damaged", &test::ContentHost::Damaged, "SHA-256 mismatch"},
    };
    // Each case starts from a new package system, an empty bundle cache and a new host. Otherwise
    // a file cached in the first case could satisfy the second, and the request count would carry
    // over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackageSystem::Destroy();
        PackageSystem::Initialize();
        fs::remove_all(PackagePath::BundleCacheFolder("Main"));
        host_ = std::make_unique<test::ContentHost>(site_.path());
        // The bundle is spoiled before Init starts the host, so no good copy of it can be served
        // first.
        const std::string spoiled = BundleNamed("lua").file;
        ((*host_).*c.spoil)(spoiled);
        auto package = Init();
        Update(*package, "v1");
        auto downloader = package->CreateResourceDownloader({"BuildIn"}, 10, 3);
        std::vector<DownloadError> errors;
        std::vector<bool> over;
        downloader->OnDownloadErrorCallback = [&](const DownloadError& e) { errors.push_back(e); };
        downloader->OnDownloadOverCallback = [&](bool ok) {
            over.push_back(ok);
            EXPECT_EQ(downloader->status(), OperationStatus::Failed);  // set before the callback
        };
        downloader->BeginDownload();
        ASSERT_TRUE(StepUntil([&] { return downloader->isDone(); }));
        EXPECT_EQ(downloader->status(), OperationStatus::Failed);
        // Repeated attempts at one file are reported as a single error, after the last of them has
        // failed.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].fileName, spoiled);
        EXPECT_NE(errors[0].errorInfo.find(c.error), std::string::npos) << errors[0].errorInfo;
        EXPECT_EQ(over, std::vector<bool>{false});
        EXPECT_EQ(host_->Requests(spoiled), 3);  // every attempt
        EXPECT_FALSE(fs::exists(Cached("lua")));
        // A failed transfer must not leave its partial file behind either.
        for (const auto& entry : fs::directory_iterator(PackagePath::BundleCacheFolder("Main")))
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos);

        // An on-demand load of the spoiled bundle fails the same way.
        auto handle = package->LoadAssetAsync("assets/res/luacode/luamain");
        ASSERT_TRUE(StepUntil([&] { return handle->IsDone(); }));
        EXPECT_EQ(handle->Status(), OperationStatus::Failed);
        EXPECT_NE(handle->LastError().find(c.error), std::string::npos) << handle->LastError();
    }
}

TEST_F(HostPackageTest, ASlowReplyHoldsOnlyItsOwnFile) {
    const std::string slow = BundleNamed("ui").file;
    // Held back before anything is requested; the reply waits until Release.
    host_->Held(slow);
    auto package = Init();
    Update(*package, "v1");
    auto downloader = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
    downloader->BeginDownload();
    // Three of the four bundles must finish while the fourth is still waiting at the host, which
    // shows that one stalled transfer does not block the others.
    ASSERT_TRUE(StepUntil(
        [&] { return downloader->CurrentDownloadCount() == 3 && host_->Waiting() == 1; }));
    EXPECT_FALSE(downloader->isDone());
    host_->Release();
    ASSERT_TRUE(StepUntil([&] { return downloader->isDone(); }));
    EXPECT_EQ(downloader->status(), OperationStatus::Succeed) << downloader->error();
    // Waiting is not failing: the slow file was asked for once and not retried.
    EXPECT_EQ(host_->Requests(slow), 1);
}

TEST_F(HostPackageTest, VersionRequestTimesOutOnEngineTimeThenTriesTheFallback) {
    host_->Held("Main.version");
    auto package = Init();
    // The limit is 60 seconds, and the test passes it by stepping engine time, without really
    // waiting.
    auto version = package->RequestPackageVersionAsync(true, 60);
    ASSERT_TRUE(StepUntil([&] { return host_->Waiting() == 1; }));
    // A single frame of 61 seconds exceeds the limit. It is stepped only once the request is
    // waiting at the host, so that the time counts against that request.
    Step(1, 61.0f);
    // The held first request still counts as waiting, so 2 means that the fallback has now been
    // asked. The operation must stay open until that one times out too.
    ASSERT_TRUE(StepUntil([&] { return host_->Waiting() == 2; }));
    EXPECT_FALSE(version->isDone());
    Step(1, 61.0f);
    ASSERT_TRUE(StepUntil([&] { return version->isDone(); }));
    EXPECT_EQ(version->status(), OperationStatus::Failed);
    EXPECT_NE(version->error().find("timed out"), std::string::npos) << version->error();
}

TEST_F(HostPackageTest, ManifestUpdateChecksWhatTheHostSends) {
    // A manifest whose hash file matches, but that names a file outside the cache.
    const std::string evil = R"({"format": 1, "package": "Main", "version": "v9", "bundles": [
        {"name": "x", "file": "../../../escape.bundle", "size": 1, "sha256": ")" +
                             std::string(64, 'a') + R"("}],
        "assets": []})";
    // The hash file holds the size in bytes, a space and the hex SHA-256. Both are computed from
    // this very text, so the refusal has to come from reading the manifest's contents.
    test::WriteFile(site_.path() / "Main_v9.manifest.json", evil);
    test::WriteFile(site_.path() / "Main_v9.hash",
                    std::to_string(evil.size()) + " " + Sha256::Hex(evil.data(), evil.size()));
    // A manifest that does not match its hash file.
    test::WriteFile(site_.path() / "Main_v8.manifest.json",
                    test::ReadFile(site_.path() / "Main_v1.manifest.json"));
    // Manifest and hash are both taken from v1 and so agree with each other. What gives the file
    // away is the version inside it, hence the expected words "holds Main v1".
    test::WriteFile(site_.path() / "Main_v8.hash", test::ReadFile(site_.path() / "Main_v1.hash"));
    auto package = Init();
    struct Case {
        const char* version;
        const char* error;
    };
    // No v7 file exists on the site, so the host answers 404. The last version contains a path and
    // is refused as a version name.
    const Case cases[] = {
        {"v9", "file"},
        {"v8", "holds Main v1"},
        {"v7", "404"},
        {"../v1", "bad version"},
    };
    for (const auto& c : cases) {
        auto op = package->UpdatePackageManifestAsync(c.version);
        ASSERT_TRUE(StepUntil([&] { return op->isDone(); })) << c.version;
        EXPECT_EQ(op->status(), OperationStatus::Failed) << c.version;
        EXPECT_NE(op->error().find(c.error), std::string::npos) << c.version << ": " << op->error();
    }
    // Four refused updates leave the package with no active version, just as it was after Init.
    EXPECT_EQ(package->GetPackageVersion(), "");
    EXPECT_FALSE(fs::exists(PackagePath::ManifestCacheFolder("Main") / "Main_v9.manifest.json"));
}

TEST_F(HostPackageTest, OnDemandLoadsFetchAndADamagedCacheCopyIsFetchedAgain) {
    auto package = Init();
    Update(*package, "v1");
    auto lua = package->LoadAssetAsync("assets/res/luacode/luamain");
    ASSERT_TRUE(StepUntil([&] { return lua->IsDone(); }));
    ASSERT_EQ(lua->Status(), OperationStatus::Succeed) << lua->LastError();
    ASSERT_TRUE(fs::exists(Cached("lua")));
    // The handle is released and everything unloaded, so the next load has to open the bundle file
    // again instead of using what is in memory.
    lua.reset();
    auto all = package->UnloadAllAssetsAsync();
    ASSERT_TRUE(StepUntil([&] { return all->isDone(); }));

    auto bytes = test::ReadFile(Cached("lua"));
    // Flips one bit in the middle. The file keeps its size, so a check of the length alone would
    // accept it.
    bytes[bytes.size() / 2] ^= 1;
    test::WriteFile(Cached("lua"), bytes);
    auto again = package->LoadAssetAsync("assets/res/luacode/luamain");
    ASSERT_TRUE(StepUntil([&] { return again->IsDone(); }));
    ASSERT_EQ(again->Status(), OperationStatus::Succeed) << again->LastError();
    // One request for the first load and one to replace the damaged copy.
    EXPECT_EQ(host_->Requests(BundleNamed("lua").file), 2);
    EXPECT_EQ(Sha256::HexOfFile(Cached("lua")), BundleNamed("lua").sha256);
}

TEST_F(HostPackageTest, DownloadByLocationsFollowsDependenciesWhenRecursive) {
    auto package = Init();
    Update(*package, "v1");
    // Without recursion only the bundle holding the asset counts; with it, the bundle it depends
    // on is added, which makes 2.
    EXPECT_EQ(
        package->CreateBundleDownloader({"assets/res/ui/main"}, false, 10, 3)->TotalDownloadCount(),
        1);
    EXPECT_EQ(
        package->CreateBundleDownloader({"assets/res/ui/main"}, true, 10, 3)->TotalDownloadCount(),
        2);
    // An unknown location throws at once, when the downloader is created, rather than failing
    // later during the download.
    EXPECT_THROW(package->CreateBundleDownloader({"assets/res/ui/none"}, true, 10, 3),
                 std::invalid_argument);
}

TEST_F(HostPackageTest, CacheClearingKeepsWhatTheActiveManifestUses) {
    auto package = Init();
    Update(*package, "v1");
    auto first = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
    first->BeginDownload();
    ASSERT_TRUE(StepUntil([&] { return first->isDone(); }));
    // Taken before the next pack, after which Cached("ui") would name the v2 file.
    const fs::path oldUi = Cached("ui");

    built_ = std::make_unique<BuiltPackage>(Pack(site_.path(), "v2", "v2"));  // ui and lua change
    auto version = package->RequestPackageVersionAsync();
    ASSERT_TRUE(StepUntil([&] { return version->isDone(); }));
    ASSERT_EQ(version->packageVersion(), "v2");
    Update(*package, "v2");
    auto second = package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3);
    // The two unchanged bundles are already cached from v1 and are not fetched again.
    EXPECT_EQ(second->TotalDownloadCount(), 2);
    second->BeginDownload();
    ASSERT_TRUE(StepUntil([&] { return second->isDone(); }));

    auto unused = package->ClearUnusedCacheFilesAsync();
    ASSERT_TRUE(StepUntil([&] { return unused->isDone(); }));
    EXPECT_EQ(unused->status(), OperationStatus::Succeed) << unused->error();
    EXPECT_FALSE(fs::exists(oldUi));
    // Includes the bundles downloaded under v1 that v2 still uses; clearing goes by what the
    // active manifest names and not by when a file arrived.
    for (const char* name : {"ui", "atlas", "lua", "scenes"})
        EXPECT_TRUE(fs::exists(Cached(name))) << name;
    EXPECT_FALSE(fs::exists(PackagePath::ManifestCacheFolder("Main") / "Main_v1.manifest.json"));
    EXPECT_TRUE(fs::exists(PackagePath::ManifestCacheFolder("Main") / "Main_v2.manifest.json"));

    auto all = package->ClearAllCacheFilesAsync();
    ASSERT_TRUE(StepUntil([&] { return all->isDone(); }));
    EXPECT_EQ(all->status(), OperationStatus::Succeed);
    EXPECT_TRUE(fs::is_empty(PackagePath::BundleCacheFolder("Main")));
    // With the files gone, the same request counts all four bundles again, so the downloader looks
    // at the cache and not at what it fetched before.
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3)->TotalDownloadCount(),
              4);
}

TEST_F(HostPackageTest, WebModeLoadsFromTheHostWithoutACache) {
    auto package = Init(PlayMode::Web);
    Update(*package, "v1");
    // There is no cache to fill in this mode, so a downloader has nothing to do even though no
    // bundle was loaded yet.
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn"}, 10, 3)->TotalDownloadCount(), 0);
    auto lua = package->LoadAssetAsync("assets/res/luacode/luamain");
    ASSERT_TRUE(StepUntil([&] { return lua->IsDone(); }));
    ASSERT_EQ(lua->Status(), OperationStatus::Succeed) << lua->LastError();
    EXPECT_EQ(lua->GetAssetObject<TextAsset>()->text(), "return { version = 'v1' }\n");
    // The folder itself must not appear, not merely be empty.
    EXPECT_FALSE(fs::exists(PackagePath::BundleCacheFolder("Main")));
}

TEST_F(HostPackageTest, BuiltinFilesNeedNoDownload) {
    // Packed into the built-in folder before Init, which is when the package picks up the built-in
    // version and manifest.
    Pack(BuiltinFolder(), "v1");
    auto package = Init();
    EXPECT_EQ(package->GetPackageVersion(), "v1");
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3)->TotalDownloadCount(),
              0);
    built_ = std::make_unique<BuiltPackage>(Pack(site_.path(), "v2", "v2"));
    // After the update only the two bundles that differ from the built-in ones need the host; the
    // other two are still served from the built-in folder.
    Update(*package, "v2");
    EXPECT_EQ(package->CreateResourceDownloader({"BuildIn", "Remote"}, 10, 3)->TotalDownloadCount(),
              2);
}

TEST_F(HostPackageTest, OpeningTheCacheRemovesWhatInterruptedWritesLeft) {
    const fs::path bundles = PackagePath::BundleCacheFolder("Main");
    const fs::path manifests = PackagePath::ManifestCacheFolder("Main");
    const std::vector<fs::path> leftovers = {
        bundles / "ui_0123.bundle.part-77-1-2",       // a download killed mid-transfer
        bundles / "ui_0123.bundle.tmp-77-3-4",        // a store killed before its rename
        manifests / "Main_v1.manifest.json.tmp-9-0-1"  // a manifest save killed likewise
    };
    // Files with finished names must survive, and so must one that merely starts with the
    // temporary marker, with no file name in front of it.
    const std::vector<fs::path> kept = {bundles / "ui_0123.bundle", manifests / "Main_v1.hash",
                                        bundles / ".part-lookalike"};
    for (const auto& file : leftovers) test::WriteFile(file, "partial");
    for (const auto& file : kept) test::WriteFile(file, "whole");
    // Opening the package is the only step between writing the files and checking them, so the
    // clean-up must happen during initialization.
    auto package = Init();
    for (const auto& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_EQ(test::ReadFile(file), "whole") << file;
}

TEST_F(HostPackageTest, ALinkPlantedAtATemporaryNameIsNotWrittenThrough) {
    test::TempDir outside;
    const fs::path victim = outside.path() / "victim.txt";
    test::WriteFile(victim, "untouched");
    const fs::path manifests = PackagePath::ManifestCacheFolder("Main");
    fs::create_directories(manifests);
    // Links placed at plain temporary names for the two files an update saves. A save that opened
    // one of them for writing would follow the link and overwrite victim.txt.
    for (const char* name : {"Main_v1.manifest.json.tmp", "Main_v1.hash.tmp"})
        fs::create_symlink(victim, manifests / name);
    auto package = Init();
    Update(*package, "v1");
    EXPECT_EQ(test::ReadFile(victim), "untouched");
    EXPECT_TRUE(fs::is_regular_file(manifests / "Main_v1.manifest.json"));
}

// A text whose length and letters both depend on n, so a file mixing two saves or cut short is
// never taken for a whole one.
std::string CacheText(int n) {
    // Text 27, for example, is 4027 letters b. Consecutive numbers always differ in both letter
    // and length, so the old and the new text of a save cannot be confused.
    return std::string(4000 + static_cast<size_t>(n % 991), static_cast<char>('a' + n % 26));
}

// Repeatedly kills a series of saves at a random moment, reopens the cache as the next start
// would, and checks which text survived.
TEST_F(HostPackageTest, AKillAtAnyMomentOfACacheSaveLeavesTheOldOrTheNewFileAndNoTemporary) {
    // The same seed repeats the same draws, though where a kill lands also depends on how the
    // system schedules the work.
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    const fs::path manifests = PackagePath::ManifestCacheFolder("Main");
    const fs::path file = manifests / "Main_v1.manifest.json";
    // Gives the first round an old file to fall back on, in case the kill comes before any save is
    // complete.
    PackagePath::StoreCacheFile(file, CacheText(0));
    // This test does not go through Init, so it starts the host itself before asking for its
    // address.
    host_->Start();
    auto remote = std::make_shared<RemoteServices>(host_->Url(), host_->Url());
    const auto temporaries = [&] {
        size_t n = 0;
        // Counts every entry except the manifest itself, so a leftover under any name is noticed.
        for (const auto& entry : fs::directory_iterator(manifests))
            n += entry.path().filename().string() != file.filename().string();
        return n;
    };
    // The number of the text known to be on disk when a round begins.
    int start = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Save i of the round writes text start + i. The kill is varied by a count of 0 to 2 and a
        // delay of up to 2999 microseconds, so that over many rounds it falls at different points
        // of a save.
        const auto saves = test::SaveUntilKilled(
            [&](int i) { PackagePath::StoreCacheFile(file, CacheText(start + i)); },
            static_cast<int>(random() % 3), std::chrono::microseconds(random() % 3000));
        // A round in which nothing was killed would prove nothing, so it fails the test.
        ASSERT_TRUE(saves.killed);
        // The next start opens the cache.
        PackageSystem::Destroy();
        PackageSystem::Initialize();
        auto init = PackageSystem::CreatePackage("Main")->InitializeAsync(
            InitializeParameters::Host(remote));
        ASSERT_TRUE(StepUntil([&] { return init->isDone(); }));
        ASSERT_EQ(init->status(), OperationStatus::Succeed) << init->error();
        const std::string text = test::ReadFile(file);
        // The last save known to have completed. One more may have replaced the file before the
        // kill without being reported: with start 5 and 3 reported, text 8 or text 9 is accepted.
        // Anything older is a lost save, and anything else is a torn file.
        const int before = start + saves.reported;
        ASSERT_TRUE(text == CacheText(before) || text == CacheText(before + 1))
            << "start " << start << ", reported " << saves.reported << ", found "
            << text.size() << " bytes";
        ASSERT_EQ(temporaries(), 0u);
        // Carries on from the text actually found, because the unreported save may or may not have
        // taken effect.
        start = text == CacheText(before) ? before : before + 1;
    }
}

}  // namespace
}  // namespace stalwyn::pkg
