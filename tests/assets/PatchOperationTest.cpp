// The start-up patch end to end against a content host on 127.0.0.1: the engine is stepped frame
// by frame, and the test plays the resource-handling start-up state, the patch's only listener,
// answering its messages the way that state does. Every message and every milestone (as the
// analytics SDK receives it) goes into one trace, in order.
//
// While the host works, frames are stepped with no time passing, so what the milestone limit
// lets through does not hang on how fast the host answers; the test moves time itself where
// time matters (the 3-second version retry, the retry storm).
#include <gtest/gtest.h>

#include "platform/engine/BackgroundWork.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <limits>
#include <thread>

#include "TrackingSink.h"
#include "assets/package/AssetPackageManager.h"
#include "assets/patch/PatchEventDefine.h"
#include "assets/patch/PatchOperation.h"
#include "assets/patch/UserEventDefine.h"
#include "client/ClientContext.h"
#include "core/log/FormattingLogger.h"
#include "core/log/Log.h"
#include "net/NetManager.h"
#include "platform/device/Application.h"
#include "platform/engine/Component.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/pkg/events/EventGroup.h"
#include "platform/pkg/operations/OperationSystem.h"
#include "platform/pkg/manifest/PackagePath.h"
#include "platform/pkg/PkgTestSupport.h"
#include "platform/pkg/manifest/Sha256.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "startup/CheckInConfig.h"
#include "startup/SolarEngineSdk.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;
using PE = PatchEventDefine;
using UE = UserEventDefine;
using Trace = std::vector<std::string>;

/// Stands in for the entry component: the patch's routines run on it.
class EntryHost : public engine::Component {};

/// The resource-handling state's side of the conversation.
class ResourceStateStandIn {
public:
    ResourceStateStandIn(engine::Component& host, sdk::RecordingAnalyticsSdk& sdk)
        : host_(host), sdk_(sdk) {
        group_.AddListener<PE::UpdatePackageManifestSuccess>([this](const auto& m) {
            const auto& msg = static_cast<const PE::UpdatePackageManifestSuccess&>(m);
            Add("ManifestSuccess:" + msg.PackageName());
            if (msg.PackageName() != "Main") return;
            AssetPackageManager::Instance()->FinishSetDefaultPackage();
            // The update dialog lets the download begin once its videos are over: later.
            if (autoStart) host_.StartCoroutine(StartDownloadLater());
        });
        group_.AddListener<PE::InitializeFailed>([this](const auto&) {
            Add("InitializeFailed");
            UE::UserTryInitialize::SendEventMessage();
        });
        group_.AddListener<PE::PatchStepsChange>([this](const auto& m) {
            Add("step:" + static_cast<const PE::PatchStepsChange&>(m).Tips);
            stepTimes.push_back(engine::Time::unscaledTime());
        });
        group_.AddListener<PE::FoundUpdateFiles>([this](const auto& m) {
            const auto& msg = static_cast<const PE::FoundUpdateFiles&>(m);
            Add("Found");
            found.push_back({msg.TotalCount, msg.TotalSizeBytes});
            UE::UserBeginDownloadWebFiles::SendEventMessage();
        });
        group_.AddListener<PE::DownloadUpdate>([this](const auto& m) {
            Drain();
            lastProgress = static_cast<const PE::DownloadUpdate&>(m);
            ++progressCount;
        });
        group_.AddListener<PE::PackageVersionRequestFailed>([this](const auto&) {
            Add("VersionFailed");
            versionFailedAt = engine::Time::unscaledTime();
            if (versionFailedAt - lastVersionFailLogTime_ < 3.0) return;
            lastVersionFailLogTime_ = versionFailedAt;
            host_.StartCoroutine(RetryVersionLater());
        });
        group_.AddListener<PE::PackageManifestUpdateFailed>([this](const auto&) {
            Add("ManifestFailed");
            UE::UserTryUpdatePackageManifest::SendEventMessage();
        });
        group_.AddListener<PE::WebFileDownloadFailed>([this](const auto& m) {
            const auto& msg = static_cast<const PE::WebFileDownloadFailed&>(m);
            Add("DownloadFailed:" + msg.FileName);
            if (onDownloadFailed) onDownloadFailed();
            UE::UserTryDownloadWebFiles::SendEventMessage();
        });
    }

    /// The trace so far, milestones included.
    const Trace& trace() {
        Drain();
        return trace_;
    }
    size_t Count(const std::string& entry) {
        const auto& t = trace();
        return static_cast<size_t>(std::count(t.begin(), t.end(), entry));
    }

    bool autoStart = true;
    std::function<void()> onDownloadFailed;
    std::vector<std::pair<int32_t, int64_t>> found;
    PE::DownloadUpdate lastProgress;
    int progressCount = 0;
    std::vector<double> stepTimes;
    double versionFailedAt = 0;

private:
    engine::Routine StartDownloadLater() {
        co_await engine::NextFrame{};
        UE::UserReadyToDownload::SendEventMessage();
    }
    engine::Routine RetryVersionLater() {
        co_await engine::WaitForSecondsRealtime{3.0f};
        UE::UserTryRequestPackageVersion::SendEventMessage();
    }
    void Add(std::string entry) {
        Drain();
        trace_.push_back(std::move(entry));
    }
    /// Milestones reach the analytics SDK synchronously, so taking them in before each message
    /// keeps the trace in the order things happened.
    void Drain() {
        const auto calls = sdk_.calls();
        for (; seen_ < calls.size(); ++seen_)
            if (calls[seen_].operation == "Track")
                trace_.push_back("milestone:" + calls[seen_].text);
    }

    engine::Component& host_;
    sdk::RecordingAnalyticsSdk& sdk_;
    pkg::EventGroup group_;
    Trace trace_;
    size_t seen_ = 0;
    double lastVersionFailLogTime_ = std::numeric_limits<float>::lowest();
};

/// The trace of a patch that finds `found` (non-empty) or nothing to download, from the manifest
/// on.
Trace TailFrom(bool download) {
    Trace t = {"step:更新资源清单！", "ManifestSuccess:Main", "step:创建资源下载器！"};
    if (download) {
        for (const char* e :
             {"milestone:start_update", "Found", "step:开始下载资源文件！",
              "step:资源文件下载完毕！", "milestone:finish_update", "step:清理未使用的缓存文件！"})
            t.push_back(e);
    }
    t.push_back("step:开始游戏！");
    return t;
}

Trace Concat(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Error lines of the Log facade, as "Erro tag: message".
class ErrorLines : public FormattingLogger {
public:
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("Erro " + std::string(tag) + ": " + std::string(message));
    }
    size_t Count(const std::string& line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

const Trace kHead = {"step:初始化资源包！", "milestone:cdn_init_package", "step:请求资源版本 !",
                     "milestone:version_check"};

class PatchOperationTest : public test::PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        client_ = std::make_unique<ClientContext>();
        engine::Console::SetEchoToStderr(false);
        consoleId_ = engine::Console::Subscribe([this](const std::string& c, const std::string&,
                                                       engine::LogType) { console_.push_back(c); });
        SolarEngineSdk::SetPlatformSdk(sdk_);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // On Android the tracking settings load in a routine of their own; have it over with, so
        // the routines counted below are the patch's.
        NetManager::LoadTrackConfig();
        Step(5, 0.0f);
        ASSERT_FALSE(NetManager::state().trackConfigLoading);
        CheckInConfig::values().ResVersion = "1.0";
        site_ = siteRoot_.path() / "Android" / "Main" / "1.0";
        host_ = std::make_unique<test::ContentHost>(siteRoot_.path());
    }
    void TearDown() override {
        EndRun();
        Log::CloseAll();
        NetManager::state().isEnableTrack = false;
        NetManager::state().trackUrl.clear();
        sink_.reset();
        host_.reset();
        SolarEngineSdk::SetPlatformSdk(nullptr);
        CheckInConfig::values().CdnURL.reset();
        CheckInConfig::values().ResVersion.reset();
        engine::Console::Unsubscribe(consoleId_);
        client_.reset();
        PackageTest::TearDown();
    }

    /// One start of the client: the kept start-up node with the asset-package manager and the
    /// entry component, the listener, and the patch of "Main" in host mode.
    void StartRun(int32_t playMode = 2) {
        node_ = engine::Node::Create("Launch");
        manager_ = node_->AddComponent<AssetPackageManager>();
        entry_ = node_->AddComponent<EntryHost>();
        PatchOperation::SetRoutineHost([e = std::weak_ptr<EntryHost>(entry_)] {
            auto host = e.lock();
            return host ? static_cast<engine::Component*>(host.get()) : nullptr;
        });
        state_ = std::make_unique<ResourceStateStandIn>(*entry_, *sdk_);
        patch_ = std::make_shared<PatchOperation>("Main", playMode);
        pkg::OperationSystem::StartOperation(patch_);
    }
    /// The client quits (whatever the patch is doing) and its process state goes.
    void EndRun() {
        if (!node_) return;
        pkg::PackageSystem::Destroy();
        state_.reset();
        patch_.reset();
        engine::Object::DestroyImmediate(node_);
        node_.reset();
        manager_.reset();
        entry_.reset();
        PatchOperation::SetRoutineHost(nullptr);
        sdk_->clear();
        pkg::PackageSystem::Initialize();
    }

    /// Steps frames with no time passing until `done` holds; without a frame count, until a
    /// real-time deadline far beyond any answer of the local host.
    template <class Pred>
    bool Pump(Pred done, int maxFrames = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; !done(); ++i) {
            if (maxFrames > 0 ? i >= maxFrames : std::chrono::steady_clock::now() > deadline) break;
            Step(1, 0.0f);
            maxRoutines_ = std::max(maxRoutines_, engine::Engine::Get().routineCount());
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool Finished() { return patch_->isDone(); }
    bool Logged(const std::string& line) const {
        return std::find(console_.begin(), console_.end(), line) != console_.end();
    }

    pkg::BuiltPackage Publish(const std::string& version, const std::string& flavour = "v1") {
        return Pack(site_, version, flavour);
    }
    fs::path SiteFile(const pkg::BuiltPackage& built, const std::string& bundle) const {
        return site_ / built.manifest.FindBundle(bundle)->file;
    }
    std::string HostPath(const pkg::BuiltPackage& built, const std::string& bundle) const {
        return "Android/Main/1.0/" + built.manifest.FindBundle(bundle)->file;
    }
    static fs::path Cached(const pkg::BuiltPackage& built, const std::string& bundle) {
        return pkg::PackagePath::BundleCacheFolder("Main") /
               built.manifest.FindBundle(bundle)->file;
    }
    static bool CachedIntact(const pkg::BuiltPackage& built, const std::string& bundle) {
        const auto* entry = built.manifest.FindBundle(bundle);
        const auto path = Cached(built, bundle);
        if (!fs::exists(path)) return false;
        return pkg::Sha256::HexOfFile(path) == entry->sha256;
    }
    void StartHost() {
        host_->Start();
        CheckInConfig::values().CdnURL = host_->Url();
    }
    /// Tracking posts go to a sink from now on.
    void TrackPosts() {
        sink_ = std::make_unique<test::TrackingSink>();
        NetManager::state().trackUrl = sink_->Url();
        NetManager::state().isEnableTrack = true;
    }
    /// The posts the sink has received, by step id, once it has at least `expected`; a little
    /// more time lets any post too many arrive as well.
    std::map<int, int> PostsAtLeast(const std::map<int, int>& expected) {
        auto reached = [&] {
            const auto counts = sink_->counts();
            for (const auto& [step, n] : expected) {
                auto it = counts.find(step);
                if (it == counts.end() || it->second < n) return false;
            }
            return true;
        };
        Pump(reached);
        Pump([] { return false; }, 20);
        return sink_->counts();
    }
    void ExpectFinished() {
        EXPECT_EQ(patch_->status(), pkg::OperationStatus::Succeed) << patch_->error();
        EXPECT_EQ(patch_->steps(), PatchOperation::ESteps::Done);
        EXPECT_TRUE(Logged("Package Main patch done !"));
    }

    std::shared_ptr<sdk::RecordingAnalyticsSdk> sdk_ =
        std::make_shared<sdk::RecordingAnalyticsSdk>();
    test::TempDir siteRoot_;
    fs::path site_;
    std::unique_ptr<ClientContext> client_;
    std::unique_ptr<test::ContentHost> host_;
    std::unique_ptr<test::TrackingSink> sink_;
    std::shared_ptr<ErrorLines> log_;
    engine::Node::Ptr node_;
    std::shared_ptr<AssetPackageManager> manager_;
    std::shared_ptr<EntryHost> entry_;
    std::unique_ptr<ResourceStateStandIn> state_;
    std::shared_ptr<PatchOperation> patch_;
    std::vector<std::string> console_;
    engine::Console::SubscriptionId consoleId_ = 0;
    size_t maxRoutines_ = 0;
};

TEST_F(PatchOperationTest, FirstInstallThenAnUpdateThenNothingNew) {
    const auto v1 = Publish("v1");
    StartHost();
    TrackPosts();

    // First install: everything tagged is fetched.
    StartRun();
    state_->autoStart = false;
    ASSERT_TRUE(Pump([&] { return state_->Count("ManifestSuccess:Main") == 1; }));
    // Up to date, the patch waits for the dialog, however long that takes.
    Step(120, 0.5f);
    EXPECT_EQ(state_->trace().back(), "ManifestSuccess:Main");
    UE::UserReadyToDownload::SendEventMessage();
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    EXPECT_EQ(state_->trace(), Concat(kHead, TailFrom(true)));
    ExpectFinished();
    ASSERT_EQ(state_->found.size(), 1u);
    int64_t bytes = 0;
    for (const char* b : {"ui", "atlas", "lua", "scenes"}) {
        bytes += v1.manifest.FindBundle(b)->size;
        EXPECT_TRUE(CachedIntact(v1, b)) << b;
    }
    EXPECT_EQ(state_->found[0], std::make_pair(4, bytes));
    EXPECT_EQ(state_->lastProgress.CurrentDownloadCount, 4);
    EXPECT_EQ(state_->lastProgress.CurrentDownloadSizeBytes, bytes);
    EXPECT_EQ(state_->lastProgress.TotalDownloadSizeBytes, bytes);
    EXPECT_TRUE(Logged("初始化资源包成功"));
    EXPECT_TRUE(Logged("Request package version : v1"));
    // Each milestone posts its tracking step once.
    const std::map<int, int> firstPosts = {{13002, 1}, {3001, 1}, {4001, 1}, {4002, 1}};
    EXPECT_EQ(PostsAtLeast(firstPosts), firstPosts);

    // Once finished, user events no longer reach the patch.
    EXPECT_EQ(pkg::EventBus::ListenerCount<UE::UserTryInitialize>(), 0u);
    EXPECT_EQ(pkg::EventBus::ListenerCount<UE::UserTryDownloadWebFiles>(), 0u);
    const size_t traced = state_->trace().size();
    UE::UserTryInitialize::SendEventMessage();
    Pump([] { return false; }, 5);
    EXPECT_EQ(state_->trace().size(), traced);
    EndRun();

    // An update that changes two bundles: only those are fetched, and the cache drops the old
    // copies once the new version is complete.
    const auto v2 = Publish("v2", "v2");
    StartRun();
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    EXPECT_EQ(state_->trace(), Concat(kHead, TailFrom(true)));
    ExpectFinished();
    ASSERT_EQ(state_->found.size(), 1u);
    EXPECT_EQ(state_->found[0].first, 2);
    for (const char* b : {"ui", "atlas", "lua", "scenes"}) EXPECT_TRUE(CachedIntact(v2, b)) << b;
    EXPECT_FALSE(fs::exists(Cached(v1, "ui")));
    EXPECT_FALSE(fs::exists(Cached(v1, "lua")));
    EndRun();

    // Nothing new: from the downloader straight to the end, no download milestones, no clearing.
    StartRun();
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    EXPECT_EQ(state_->trace(), Concat(kHead, TailFrom(false)));
    ExpectFinished();
    EXPECT_TRUE(state_->found.empty());
    const std::map<int, int> allPosts = {{13002, 3}, {3001, 3}, {4001, 2}, {4002, 2}};
    EXPECT_EQ(PostsAtLeast(allPosts), allPosts);
}

TEST_F(PatchOperationTest, FailedVersionRequestIsRetriedThreeSecondsLater) {
    // Frames are counted here, so each one waits for the background work due by then, as the
    // host's fixed steps do: on a busy machine the frames must not run ahead of the requests.
    engine::BackgroundWork::Enable(true);
    struct Untrack {
        ~Untrack() { engine::BackgroundWork::Enable(false); }
    } untrack;
    const auto stepAwaiting = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::BackgroundWork::AwaitDue(engine::Time::frameCount() + 1);
            Step(1, 1.0f / 60.0f);
        }
    };
    Publish("v1");
    const fs::path versionFile = site_ / "Main.version";
    const std::string version = test::ReadFile(versionFile);
    fs::remove(versionFile);
    StartHost();
    TrackPosts();
    StartRun();
    ASSERT_TRUE(Pump([&] { return state_->Count("VersionFailed") == 1; }));
    test::WriteFile(versionFile, version);
    const double failedAt = state_->versionFailedAt;

    stepAwaiting(174);  // 2.9 s
    EXPECT_EQ(state_->Count("step:请求资源版本 !"), 1u);
    for (int i = 0; i < 30 && state_->Count("step:请求资源版本 !") < 2; ++i) stepAwaiting(1);
    ASSERT_EQ(state_->Count("step:请求资源版本 !"), 2u);
    // Not before the three seconds, and within the few frames the failed request's own steps take
    // to land (the same on any machine, since each frame waits for them).
    EXPECT_GE(state_->stepTimes.back() - failedAt, 3.0);
    EXPECT_LT(state_->stepTimes.back() - failedAt, 3.0 + 0.25);

    ASSERT_TRUE(Pump([&] { return Finished(); }));
    // The retry reports the version check again: it comes 3 seconds after the first one.
    const Trace retried = Concat(kHead, Concat({"milestone:update_failed", "VersionFailed",
                                                "step:请求资源版本 !", "milestone:version_check"},
                                               TailFrom(true)));
    EXPECT_EQ(state_->trace(), retried);
    ExpectFinished();
    // A retry that comes later posts its steps again.
    const std::map<int, int> posts = {{13002, 1}, {3001, 2}, {4003, 1}, {4001, 1}, {4002, 1}};
    EXPECT_EQ(PostsAtLeast(posts), posts);
}

TEST_F(PatchOperationTest, CorruptedFileFailsTheDownloadAndTheRetryFetchesItAgain) {
    const auto v1 = Publish("v1");
    const fs::path lua = SiteFile(v1, "lua");
    const std::string good = test::ReadFile(lua);
    std::string bad = good;
    bad[bad.size() / 2] ^= 0x5a;
    test::WriteFile(lua, bad);
    StartHost();
    TrackPosts();
    StartRun();
    // The host is mended before the listener's at-once retry asks again.
    state_->onDownloadFailed = [&] { test::WriteFile(lua, good); };
    ASSERT_TRUE(Pump([&] { return Finished(); }));

    const std::string failed = "DownloadFailed:" + v1.manifest.FindBundle("lua")->file;
    // The at-once retry reports the second downloader's start to the SDK wrappers as well...
    const Trace expected = Concat(
        kHead, {"step:更新资源清单！", "ManifestSuccess:Main", "step:创建资源下载器！",
                "milestone:start_update", "Found", "step:开始下载资源文件！",
                "milestone:update_failed", failed, "step:创建资源下载器！", "milestone:start_update", "Found",
                "step:开始下载资源文件！", "step:资源文件下载完毕！", "milestone:finish_update",
                "step:清理未使用的缓存文件！", "step:开始游戏！"});
    EXPECT_EQ(state_->trace(), expected);
    ExpectFinished();
    // ... but does not post it again: it comes within 3 seconds of the first.
    const std::map<int, int> posts = {{13002, 1}, {3001, 1}, {4001, 1}, {4003, 1}, {4002, 1}};
    EXPECT_EQ(PostsAtLeast(posts), posts);
    EXPECT_EQ(host_->Requests(HostPath(v1, "lua")), 4);  // 3 attempts, then the retry's one
    ASSERT_EQ(state_->found.size(), 2u);
    EXPECT_GE(state_->found[1].first, 1);  // at least the damaged file is fetched again
    for (const char* b : {"ui", "atlas", "lua", "scenes"}) EXPECT_TRUE(CachedIntact(v1, b)) << b;
}

TEST_F(PatchOperationTest, InterruptedDownloadResumesOnTheNextRun) {
    const auto v1 = Publish("v1");
    host_->Held(HostPath(v1, "scenes"));
    StartHost();
    StartRun();
    ASSERT_TRUE(Pump([&] {
        return host_->Waiting() == 1 && CachedIntact(v1, "ui") && CachedIntact(v1, "atlas") &&
               CachedIntact(v1, "lua");
    }));
    EXPECT_EQ(state_->trace().back(), "step:开始下载资源文件！");
    std::weak_ptr<PatchOperation> firstRun = patch_;
    EndRun();  // the player quits in the middle of the download
    EXPECT_TRUE(firstRun.expired());
    host_->Release();

    StartRun();
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    EXPECT_EQ(state_->trace(), Concat(kHead, TailFrom(true)));
    ExpectFinished();
    ASSERT_EQ(state_->found.size(), 1u);
    EXPECT_EQ(state_->found[0], std::make_pair(1, v1.manifest.FindBundle("scenes")->size));
    EXPECT_TRUE(CachedIntact(v1, "scenes"));
}

TEST_F(PatchOperationTest, RetryDuringADownloadCancelsTheDownloadItReplaces) {
    const auto v1 = Publish("v1");
    host_->Held(HostPath(v1, "scenes"));
    StartHost();
    StartRun();
    ASSERT_TRUE(Pump([&] { return host_->Waiting() == 1 && CachedIntact(v1, "lua"); }));
    maxRoutines_ = 0;
    // A late answer while the first download still runs: a new downloader replaces it.
    UE::UserTryDownloadWebFiles::SendEventMessage();
    host_->Release();
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    Pump([] { return false; }, 30);  // the first download would have ended by now

    EXPECT_EQ(state_->found.size(), 2u);
    EXPECT_EQ(state_->Count("step:资源文件下载完毕！"), 1u);
    EXPECT_EQ(state_->Count("milestone:finish_update"), 1u);
    EXPECT_EQ(state_->Count("step:清理未使用的缓存文件！"), 1u);
    EXPECT_EQ(state_->Count("step:开始游戏！"), 1u);
    EXPECT_EQ(state_->trace().back(), "step:开始游戏！");
    EXPECT_LE(maxRoutines_, 1u);
    ExpectFinished();
    EXPECT_TRUE(CachedIntact(v1, "scenes"));
}

TEST_F(PatchOperationTest, RetryStormKeepsOneLiveAttemptAndReportsARepeatedFailureOnce) {
    // No content base URL: every initialisation fails at its first tick and is retried at once.
    CheckInConfig::values().CdnURL = "";
    log_ = Log::OpenLogger<ErrorLines>();
    StartRun();
    size_t maxRoutines = 0;
    for (int i = 0; i < 600; ++i) {  // 10 seconds
        Step(1, 1.0f / 60.0f);
        maxRoutines = std::max(maxRoutines, engine::Engine::Get().routineCount());
    }
    const size_t attempts = state_->Count("InitializeFailed");
    EXPECT_GE(attempts, 300u);  // retried at once, frame after frame
    EXPECT_LE(maxRoutines, 1u);  // one live attempt
    // Every attempt looks both URLs up, with their log lines, and tells the SDK wrappers; the
    // attempt of the last frame has not failed yet. The failure, the same every time, is
    // reported once.
    EXPECT_EQ(state_->Count("milestone:cdn_url_empty"), 2 * (attempts + 1));
    EXPECT_EQ(state_->Count("milestone:cdn_init_package"), attempts + 1);
    EXPECT_EQ(state_->Count("milestone:cdn_init_failed"), 1u);
    EXPECT_EQ(log_->Count("Erro AssetPackageManager: Host server IP is not set!"), 2 * (attempts + 1));
    EXPECT_EQ(patch_->status(), pkg::OperationStatus::Processing);
}

TEST_F(PatchOperationTest, RetryStormPostsEachTrackingStepOncePerThreeSeconds) {
    CheckInConfig::values().CdnURL = "";
    TrackPosts();
    StartRun();
    for (int i = 0; i < 600; ++i) Step(1, 1.0f / 60.0f);  // 10 seconds
    // The first attempt posts both look-ups; the retries at 3, 6 and 9 seconds one each. The
    // failure itself, the same on every attempt, is reported once.
    const std::map<int, int> posts = {{13001, 5}, {13002, 4}, {13003, 1}};
    EXPECT_EQ(PostsAtLeast(posts), posts);
}

TEST_F(PatchOperationTest, OfflineAndCustomPlayModes) {
    // Offline: the app package's own version, nothing to download.
    test::TempDir source;
    test::WriteSampleSource(source.path());
    pkg::PackageBuilder::Write(pkg::PackageBuilder::Build(source.path(), "v1"), BuiltinFolder());
    StartRun(1);
    ASSERT_TRUE(Pump([&] { return Finished(); }));
    EXPECT_EQ(state_->trace(),
              Concat({"step:初始化资源包！", "step:请求资源版本 !", "milestone:version_check"},
                     TailFrom(false)));
    ExpectFinished();
    EndRun();

    // Custom: nothing to initialise with; the patch says so and goes no further.
    StartRun(4);
    Pump([] { return false; }, 10);
    EXPECT_EQ(state_->trace(), Trace{"step:初始化资源包！"});
    EXPECT_EQ(patch_->status(), pkg::OperationStatus::Processing);
}

}  // namespace
}  // namespace stalwyn
