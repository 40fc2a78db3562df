// The start-up states on their own: check-in replies and retries, the render resolution, the
// resource state's retries, the warm-up's throttled progress and failures, the game set-up and
// the update dialog's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "assets/package/AssetPackageManager.h"
#include "assets/patch/UserEventDefine.h"
#include "assets/patch/PatchEventDefine.h"
#include "core/log/Log.h"
#include "patching/update/UpdateManager.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/pkg/events/EventGroup.h"
#include "platform/web/HostileHttpServer.h"
#include "platform/web/WebRequest.h"
#include "startup/CheckInConfig.h"
#include "startup/StartGameCallBack.h"
#include "startup/entry/CheckInState.h"
#include "startup/entry/HandleResourceState.h"
#include "startup/entry/InitApplicationState.h"
#include "startup/entry/InitGameState.h"
#include "startup/entry/InitSdkState.h"
#include "startup/entry/PrivacyState.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GRichTextField.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "startup/entry/QualityCfgPreloadState.h"
#include "startup/UwaGpmSdk.h"
#include "platform/sdk/RecordingPerformanceMonitorSdk.h"
#include "core/log/ILogger.h"
#include "startup/entry/ShaderWarmUpState.h"
#include "startup/entry/StartGame.h"
#include "startup/entry/UpdateDialog.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace stalwyn {
namespace {

namespace fs = std::filesystem;

/// Runs one state as the only state of the entry component's sequence.
class StateTest : public test::EngineTest {
protected:
    // Each console line is kept whatever its type, for Logged to search. The callback writes into
    // the fixture, so TearDown unsubscribes it first.
    void SetUp() override {
        EngineTest::SetUp();
        consoleId_ = engine::Console::Subscribe([this](const std::string& text, const std::string&, engine::LogType) {
            console_.push_back(text);
        });
    }
    // The component is destroyed before the hooks it uses are cleared. The factories and starters
    // are static and some capture locals of the finished test by reference, so each is cleared
    // here; the loaded check-in values and the start page go back too, or the next test would
    // begin with them.
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        if (node_) engine::Object::DestroyImmediate(node_);
        node_.reset();
        entry_.reset();
        StartGame::ResetHooks();
        CheckInState::SetRequestFactory(nullptr);
        ShaderWarmUpState::SetStage1Runner(nullptr);
        InitGameState::SetScriptStarter(nullptr);
        CheckInConfig::Shutdown();
        StartGameCallBack::SetSwitchStartGameCallBack(0);
        Log::CloseAll();
        EngineTest::TearDown();
    }
    // The sequence builder is set before the component is added, since its start-up uses it. It
    // holds the state by value, so the caller may drop its own pointer. On return the component is
    // initialised and the state entered.
    void Run(std::shared_ptr<SimpleState> state) {
        StartGame::SetSequenceBuilder([state](SimpleFsm& fsm) { fsm.AddState(state); });
        node_ = engine::Node::Create("Entry");
        entry_ = node_->AddComponent<StartGame>();
        EXPECT_TRUE(StepUntil([] { return StartGame::isInitialized(); }));
    }
    /// Steps frames of `dt` until `done`: with a frame count at most that many (for what must
    /// happen within them), without one until a real-time deadline (loads and requests may finish
    /// on other threads).
    template <class Pred>
    bool StepUntil(Pred done, int maxFrames = 0, float dt = 0.05f) {
        // This overload hides the base one, so the base must be named; a count of zero or less
        // selects its wait.
        if (maxFrames <= 0) return EngineTest::StepUntil(done, dt);
        for (int i = 0; i < maxFrames && !done(); ++i) Step(1, dt);
        // Asked once more, so a condition that comes true in the last permitted frame counts.
        return done();
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : console_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    void WriteStreaming(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(engine::Application::streamingAssetsPath()) / name, std::ios::binary) << text;
    }

    std::vector<std::string> console_;
    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<StartGame> entry_;
    engine::Console::SubscriptionId consoleId_ = 0;
};

constexpr const char* kChannel = R"({"CheckInUrl":"http://checkin.invalid/c?","ChannelId":1001})";
// The server list address has the file scheme, while the notice and resource addresses have https;
// the good-reply test expects the first to stay unset and the other two to load.
constexpr const char* kGoodReply = R"({"code":0,"msg":"ok","data":{"isShowLog":1,"isShowGM":0,"isPopOutLog":0,
  "serverListURL":"file:///etc/passwd","isShowAPM":0,"sysNoticeURL":"https://notice.example/n","resVersion":"v7",
  "resMode":1,"clientResServerURL":"https://cdn.example/res","subChannelId":0,"gatewayUrl":"","isEnableTrack":0}})";

TEST_F(StateTest, CheckInLoadsAGoodReplyTakingOnlyWebAddresses) {
    WriteStreaming("ChannelConfig.json", kChannel);
    WriteStreaming("reply.json", kGoodReply);
    std::vector<std::string> urls;
    CheckInState::SetRequestFactory([&](const std::string& url) {
        urls.push_back(url);
        return web::WebRequest::Get(engine::Application::streamingAssetsPath() + "/reply.json");
    });
    auto state = std::make_shared<CheckInState>();
    Run(state);
    ASSERT_TRUE(StepUntil([&] { return state->IsFinish(); }));
    // A numeric channel id is used in its decimal form.
    EXPECT_EQ(CheckInState::ChannelId(), "1001");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].rfind("http://checkin.invalid/c?request=", 0), 0u);
    EXPECT_EQ(CheckInConfig::values().ResVersion, "v7");
    EXPECT_EQ(CheckInConfig::values().IsShowLog, 1);
    EXPECT_EQ(CheckInConfig::values().CdnURL, "https://cdn.example/res");
    EXPECT_EQ(CheckInConfig::values().NoticeURL, "https://notice.example/n");
    EXPECT_FALSE(CheckInConfig::values().ServerListURL.has_value());
    EXPECT_FALSE(Logged("deviceUniqueIdentifier"));
}

// A non-zero code is an answer, not a failed request: its msg is logged, the state finishes and
// the configuration stays unset.
TEST_F(StateTest, CheckInWithANonZeroCodeLoadsNothingAndFinishes) {
    WriteStreaming("ChannelConfig.json", kChannel);
    WriteStreaming("reply.json", R"({"code":1,"msg":"closed for maintenance"})");
    CheckInState::SetRequestFactory([](const std::string&) {
        return web::WebRequest::Get(engine::Application::streamingAssetsPath() + "/reply.json");
    });
    auto state = std::make_shared<CheckInState>();
    Run(state);
    ASSERT_TRUE(StepUntil([&] { return state->IsFinish(); }));
    EXPECT_TRUE(Logged("Channel exception closed for maintenance"));
    EXPECT_FALSE(CheckInConfig::values().ResVersion.has_value());
}

TEST_F(StateTest, AFailedCheckInRequestIsTriedAgainAfterAPause) {
    WriteStreaming("ChannelConfig.json", kChannel);
    WriteStreaming("reply.json", kGoodReply);
    std::vector<double> sentAt;
    // No error callback is set in this test, so the state sends the second request itself.
    CheckInState::SetRequestFactory([&](const std::string&) {
        sentAt.push_back(engine::Time::unscaledTime());
        // The first answer is missing, the second arrives.
        const char* name = sentAt.size() == 1 ? "/missing.json" : "/reply.json";
        return web::WebRequest::Get(engine::Application::streamingAssetsPath() + name);
    });
    auto state = std::make_shared<CheckInState>();
    Run(state);
    ASSERT_TRUE(StepUntil([&] { return state->IsFinish(); }));
    ASSERT_EQ(sentAt.size(), 2u);
    // The pause is measured on the unscaled clock between the two sends; the 1e-3 allows for
    // rounding in the summed frame times.
    EXPECT_GE(sentAt[1] - sentAt[0], CheckInState::RetryDelaySeconds - 1e-3);
    EXPECT_TRUE(Logged("request exception"));
}

// Servers that never stop, lie about the length or drip: each answer fails the request on the
// check-in's own failure path, memory stays within a small multiple of the reply's bound, and
// the check-in asked again gets through.
TEST_F(StateTest, CheckInRepliesPastTheirBoundFailTheRequest) {
    auto http = std::make_shared<test::HostileHttpServer>();
    WriteStreaming("ChannelConfig.json", kChannel);
    WriteStreaming("reply.json", kGoodReply);
    struct Seen {
        std::vector<std::string> targets;
        size_t sent = 0;
        std::vector<std::string> failures;
        std::function<void()> retry;
    };
    auto seen = std::make_shared<Seen>();
    seen->targets = {http->Url("/endless"), http->Url("/lying"), http->Url("/drip"),
                     engine::Application::streamingAssetsPath() + "/reply.json"};
    CheckInState::SetRequestFactory([seen, http](const std::string&) {
        // The first three requests meet the oversized answers, the fourth the good file. The index
        // stops at 3, so a further request would get the file again.
        return web::WebRequest::Get(seen->targets[std::min(seen->sent++, seen->targets.size() - 1)]);
    });
    auto state = std::make_shared<CheckInState>();
    // The retry arrives as a function that the loop below calls, one call for each failed answer.
    state->SetErrorCallBack([seen](const std::string& message, std::function<void()> retry) {
        seen->failures.push_back(message);
        seen->retry = std::move(retry);
    });
    test::PeakMemory memory;
    const bool measured = memory.Reset();
    Run(state);
    const std::string tooLarge = "response larger than " + std::to_string(CheckInState::ReplyMaxBytes) + " bytes";
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(StepUntil([&] { return seen->failures.size() > i; }));
        EXPECT_EQ(seen->failures[i], tooLarge);
        // Moved out and the slot emptied before the call, because a new failure stores its own
        // retry in the same slot.
        auto retry = std::move(seen->retry);
        seen->retry = nullptr;
        retry();
    }
    ASSERT_TRUE(StepUntil([&] { return state->IsFinish(); }));
    EXPECT_EQ(CheckInConfig::values().ResVersion, "v7");
    EXPECT_TRUE(Logged("request exception " + tooLarge));
    if (measured) {
        // Four times the reply's bound plus an allowance of 32 MiB (32 << 20 = 33554432 bytes),
        // checked only where the peak could be reset.
        EXPECT_LT(memory.GrowthBytes(), 4 * CheckInState::ReplyMaxBytes + (32ull << 20));
    }
}

// No ChannelConfig.json is written, so the state has no address to ask. After 20 frames it must
// still be unfinished, which keeps a state after it from starting.
TEST_F(StateTest, AMissingChannelConfigurationHoldsTheStartUp) {
    auto state = std::make_shared<CheckInState>();
    Run(state);
    Step(20);
    EXPECT_FALSE(state->IsFinish());
    EXPECT_TRUE(Logged("no content found of path"));
    EXPECT_TRUE(Logged("Load CheckIn Config Failed"));
}

TEST(InitApplicationStateTest, RenderResolutionPerTier) {
    using Size = InitApplicationState::Size;
    struct Case {
        ResolutionType type;
        int w, h;
        // Empty when the function returns no size: 2400x1080 at Height is such a case, its height
        // of 1080 being below the 2400 that the tier scales 3200 to.
        std::optional<Size> expected;
    } cases[] = {
        {ResolutionType::Height, 1440, 3200, Size{1081, 2400}},
        {ResolutionType::Height, 2400, 1080, std::nullopt},
        {ResolutionType::Middle, 1080, 2400, Size{865, 1920}},
        {ResolutionType::Low, 720, 1280, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The height comes down to the tier's and the width follows in proportion, ending one
        // above the exact ratio: 1440 * 2400 / 3200 = 1080 gives 1081, and 1080 * 1920 / 2400 =
        // 864 gives 865.
        const auto got = InitApplicationState::ResolutionForType(c.type, c.w, c.h);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->width, c.expected->width);
            EXPECT_EQ(got->height, c.expected->height);
        }
    }
}

/// What the resource state sends back to the patch, with the frame it was sent in.
class UserEventLog {
public:
    // The listeners capture this object, so it must stay where it was built; it records only what
    // is sent after its construction.
    UserEventLog() {
        auto add = [this](const char* name) {
            return [this, name](const pkg::IEventMessage&) { sent.push_back({name, engine::Time::frameCount()}); };
        };
        group_.AddListener<UserEventDefine::UserTryInitialize>(add("TryInitialize"));
        group_.AddListener<UserEventDefine::UserTryRequestPackageVersion>(add("TryVersion"));
        group_.AddListener<UserEventDefine::UserBeginDownloadWebFiles>(add("BeginDownload"));
        group_.AddListener<UserEventDefine::UserTryUpdatePackageManifest>(add("TryManifest"));
    }
    ~UserEventLog() { group_.RemoveAllListener(); }
    std::vector<std::pair<std::string, int64_t>> sent;

private:
    pkg::EventGroup group_;
};

TEST(HandleResourceStateTest, RetriesBackOffByDoublingUpToTheCap) {
    // From a first delay of 0, the second failure waits 0.5 and each further one twice as long:
    // 0.5, 1, 2, 4, 8, 16, then 32 at the eighth, where the cap holds it.
    const std::pair<int, float> atOnce[] = {{1, 0}, {2, 0.5f}, {3, 1}, {4, 2}, {8, 32}, {50, 32}};
    for (const auto& [failures, delay] : atOnce) EXPECT_FLOAT_EQ(HandleResourceState::RetryDelay(failures, 0), delay);
    // From a first delay of 3, the fifth would be 48 and is cut to 32. The count of 1000 shows
    // that the doubling does not run away before the cap applies.
    const std::pair<int, float> version[] = {{1, 3}, {2, 6}, {3, 12}, {4, 24}, {5, 32}, {1000, 32}};
    for (const auto& [failures, delay] : version) EXPECT_FLOAT_EQ(HandleResourceState::RetryDelay(failures, 3), delay);
}

TEST_F(StateTest, AFailureThatGoesOnBacksOffIsReportedOnceAndNamesItsReason) {
    auto state = std::make_shared<HandleResourceState>();
    Run(state);
    UserEventLog log;
    // The manifest fails on every retry: each retry waits longer, one log line in all.
    for (int i = 0; i < 6; ++i) {
        const size_t before = log.sent.size();
        const double failedAt = engine::Time::unscaledTime();
        PatchEventDefine::PackageManifestUpdateFailed::SendEventMessage();
        // Limit 0 selects the wait without a frame limit: the sixth retry comes after 8 seconds,
        // 160 frames at 0.05.
        ASSERT_TRUE(StepUntil([&] { return log.sent.size() > before; }, 0, 0.05f));
        // i counts from 0 and RetryDelay from 1, so the six waits are at least 0, 0.5, 1, 2, 4 and
        // 8 seconds.
        EXPECT_GE(engine::Time::unscaledTime() - failedAt, HandleResourceState::RetryDelay(i + 1, 0) - 1e-3) << i;
    }
    EXPECT_EQ(state->consecutiveFailures(), 6);
    size_t lines = 0;
    for (const auto& line : console_) lines += line.find("Failed to update patch manifest") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(state->FailureReason().rfind("the manifest could not be updated", 0), 0u) << state->FailureReason();
    EXPECT_EQ(entry_->StartupFailure(), state->FailureReason());
    // A step forward starts the back-off again and clears the reason.
    PatchEventDefine::FoundUpdateFiles::SendEventMessage(1, 100);
    EXPECT_EQ(state->consecutiveFailures(), 0);
    EXPECT_EQ(entry_->StartupFailure(), "");
}

TEST_F(StateTest, ResourceRetriesGoOutOnTheNextFrameAndEveryVersionFailureGetsItsRetry) {
    auto state = std::make_shared<HandleResourceState>();
    Run(state);  // no asset-package manager here: the listeners alone are under test
    UserEventLog log;
    const int64_t frame = engine::Time::frameCount();
    PatchEventDefine::InitializeFailed::SendEventMessage();
    PatchEventDefine::FoundUpdateFiles::SendEventMessage(2, 0);
    EXPECT_TRUE(log.sent.empty());  // nothing inside the failure's send
    Step();
    ASSERT_EQ(log.sent.size(), 2u);
    // The retry carries the number of the frame after the failure, which shows it was put off and
    // not sent from inside the listener.
    EXPECT_EQ(log.sent[0].second, frame + 1);
    // FoundUpdateFiles gave 2 files and 0 bytes; the logged size is then 0.1 MB and not 0.
    EXPECT_TRUE(Logged("Total szie 0.1 MB"));

    // Two version failures in one frame: one log line and one retry, 3 seconds later; the
    // same failure after that retry gets its own retry, 6 seconds later, and no second line.
    log.sent.clear();
    const double failedAt = engine::Time::unscaledTime();
    PatchEventDefine::PackageVersionRequestFailed::SendEventMessage();
    PatchEventDefine::PackageVersionRequestFailed::SendEventMessage();
    ASSERT_TRUE(StepUntil([&] { return !log.sent.empty(); }, 0, 0.25f));
    EXPECT_GE(engine::Time::unscaledTime() - failedAt, HandleResourceState::VersionRetrySeconds - 1e-3);
    // Another 5 seconds, longer than the first delay, in which a second retry for the doubled
    // failure would show.
    Step(20, 0.25f);
    EXPECT_EQ(log.sent.size(), 1u);
    const double againAt = engine::Time::unscaledTime();
    PatchEventDefine::PackageVersionRequestFailed::SendEventMessage();
    ASSERT_TRUE(StepUntil([&] { return log.sent.size() == 2; }, 0, 0.25f));
    EXPECT_GE(engine::Time::unscaledTime() - againAt, 2 * HandleResourceState::VersionRetrySeconds - 1e-3);
    size_t versionLogs = 0;
    for (const auto& line : console_) versionLogs += line.find("retry in 3s") != std::string::npos;
    EXPECT_EQ(versionLogs, 1u);
}

/// Keeps every content the dialog hands to its view.
class KeptDialogView final : public UpdateDialogView {
public:
    // The dialog owns its view through a unique_ptr, so the contents are kept in the test's own
    // list, where they can be read without reaching the view.
    explicit KeptDialogView(std::vector<UpdateDialogContent>& shown) : shown_(shown) {}
    void Show(const UpdateDialogContent& content) override { shown_.push_back(content); }
    void Close() override {}

private:
    std::vector<UpdateDialogContent>& shown_;
};

TEST_F(StateTest, TheResourceStateDrivesTheDialogsContentUpdateProgressEachFrame) {
    std::vector<UpdateDialogContent> shown;
    UpdateDialog::SetViewFactory([&shown] { return std::make_unique<KeptDialogView>(shown); });
    auto state = std::make_shared<HandleResourceState>();
    Run(state);
    PatchEventDefine::UpdatePackageManifestSuccess::SendEventMessage(AssetPackageManager::DefaultPackageName);
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }, 20));
    // The content-update manager's download step: the state's frame shows its progress.
    UpdateManager::PostEventDownloadPatches();
    // The manager's post changes the tip at once, inside the call. The bar and its percentage come
    // from the state's own update, one Step later.
    EXPECT_EQ(shown.back().progressTips, "下载中");
    EXPECT_FALSE(shown.back().progressBarVisible);
    Step();
    EXPECT_EQ(shown.back().progressText, "0%");
    EXPECT_TRUE(shown.back().progressBarVisible);
    UpdateManager::PostEventClean();
    EXPECT_EQ(shown.back().progressTips, "清理中");
    // The fixture's TearDown touches neither the view factory nor the update manager, so the test
    // resets both. The factory also captures the local list.
    UpdateDialog::SetViewFactory(nullptr);
    UpdateManager::Release();
}

TEST_F(StateTest, TheDownloadSpeedIsMeasuredFromTheFirstProgressOn) {
    auto state = std::make_shared<HandleResourceState>();
    Run(state);
    // Reports a running total out of 8 MiB; the speed must come from the difference between
    // reports and the time between them.
    auto progress = [](int64_t bytes) {
        pkg::DownloadProgress p;
        p.totalDownloadBytes = 8 << 20;
        p.currentDownloadBytes = bytes;
        PatchEventDefine::DownloadUpdate::SendEventMessage(p);
    };
    progress(1 << 20);  // a resume: the MiB already held is no speed
    EXPECT_EQ(state->downloadSpeed(), 0);
    Step(15);  // a quarter of a second
    progress((1 << 20) + 100000);
    // 100000 bytes in 0.25 s are 400000 a second. Counting the MiB held at the start would give
    // 1148576 / 0.25, about 4.6 million.
    EXPECT_NEAR(state->downloadSpeed(), 400000, 400000 * 0.1);
    Step(45);  // the first whole second
    progress((1 << 20) + 300000);
    // Sixty frames and 300000 new bytes since the first report: one second, so the speed equals
    // the bytes.
    EXPECT_NEAR(state->downloadSpeed(), 300000, 300000 * 0.1);
}

TEST_F(StateTest, WarmUpProgressIsThrottledAndAFailedStageOneStillFinishes) {
    std::vector<std::function<void()>> reports;
    // The lambda captures nothing and takes both sinks by value, so the coroutine's own frame
    // holds them across each co_await.
    ShaderWarmUpState::SetStage1Runner([](ShaderWarmUpState::Progress progress,
                                          ShaderWarmUpState::ErrorSink onError) -> engine::Routine {
        progress(0, 1000);
        co_await engine::NextFrame{};
        progress(1, 1000);  // 0.1 %: below the step
        co_await engine::NextFrame{};
        progress(3, 1000);
        progress(4, 1000);  // same frame: not shown
        progress(0, 0);     // no total: ignored
        co_await engine::NextFrame{};
        // The error ends stage one early, yet the state goes on to its closing 100 and finishes.
        onError("collection missing");
    });
    auto state = std::make_shared<ShaderWarmUpState>();
    Run(state);
    auto dialog = std::make_shared<UpdateDialog>();
    entry_->SetLogicUpdateDialog(dialog);
    ASSERT_TRUE(StepUntil([&] { return state->IsFinish(); }, 50));
    std::vector<std::string> shown;
    for (const auto& line : console_)
        if (line.find("ShaderManager") != std::string::npos) {
            std::string value = line.substr(line.rfind(' ') + 1);
            while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
            shown.push_back(value);
        }
    // The first report came before the dialog existed; then 0.3 and the closing 100.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.3", "100"}));
    EXPECT_TRUE(Logged("stage 1 failed: collection missing"));
    EXPECT_EQ(dialog->content().progressText, "100.00%");
}

// Pages 0 to 2 start the game; a page above 2 or a negative one starts neither the network
// manager nor the scripts, and the sequence still finishes.
class InfoLog : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view message) override {
        lines.emplace_back(message);
    }
    void LogError(const text::DateTime&, std::string_view, std::string_view message) override {
        lines.emplace_back(message);
    }
    void LogWarning(const text::DateTime&, std::string_view, std::string_view message) override {
        lines.emplace_back(message);
    }
    std::vector<std::string> lines;
};

TEST_F(StateTest, TheSdkStateStartsTheMonitorAndClaimsNoStartItDidNotSee) {
    auto monitor = std::make_shared<sdk::RecordingPerformanceMonitorSdk>();
    // The fixture's TearDown does not reset the platform SDK, so each test that sets it puts null
    // back at its end.
    UwaGpmSdk::SetPlatformSdk(monitor);
    // Opened before Run, because the state writes its lines while it is entered.
    auto log = Log::OpenLogger<InfoLog>();
    auto state = std::make_shared<InitSdkState>();
    Run(state);
    // Finished straight after Run, without a further Step: the state does not wait for the
    // monitor's answer.
    EXPECT_TRUE(state->IsFinish());
    const auto& lines = log->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "UWA GPM SDK initialize Start"), lines.end());
    // The recorder was not told to complete a start, so a success line would be a claim without an
    // answer behind it.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "UWA GPM SDK initialized successfully"), lines.end());
    if (UwaGpmSdk::DefaultUrl.empty() || UwaGpmSdk::DefaultAppId.empty()) {
        // A build without the service's settings asks for no start.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "UWA GPM 初始化参数不能为空"), lines.end());
        EXPECT_TRUE(monitor->operations().empty());
    } else {
        EXPECT_EQ(monitor->operations(), std::vector<std::string>{"Start"});
    }
    UwaGpmSdk::SetPlatformSdk(nullptr);
}

TEST_F(StateTest, TheIgnoreSpanRunsFromTheQualityPresetsToTheGameSetUpsExitOnceTheMonitorHasStarted) {
    auto monitor = std::make_shared<sdk::RecordingPerformanceMonitorSdk>();
    UwaGpmSdk::SetPlatformSdk(monitor);
    UwaGpmSdk::Instance()->InitSDK("https://collector.test", "app", "1", "cbt5", false);
    // The start has to be completed by hand here; the ignore span is sent only to a monitor that
    // has started.
    ASSERT_TRUE(monitor->CompleteStart(true));
    // Drops the recorded Start, leaving the list to the span's two calls.
    monitor->clear();
    Run(std::make_shared<QualityCfgPreloadState>());
    // A fresh state that was never entered is enough: its Exit closes the span that the quality
    // state opened in Run.
    InitGameState().Exit();
    EXPECT_EQ(monitor->operations(), (std::vector<std::string>{"BeginIgnore", "EndIgnore"}));
    UwaGpmSdk::SetPlatformSdk(nullptr);
}

class StartPageTest : public StateTest, public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(StartPageTest, OnlyTheKnownStartPagesStartTheGame) {
    const auto [page, starts] = GetParam();
    int started = 0;
    // Counts the starts in place of running scripts. The counter is a local captured by reference;
    // TearDown clears the starter.
    InitGameState::SetScriptStarter([&started] { ++started; });
    // The state uses the page while Run enters it, so the page is set before and can go back to 0
    // right after.
    StartGameCallBack::SetSwitchStartGameCallBack(page);
    auto state = std::make_shared<InitGameState>();
    Run(state);
    StartGameCallBack::SetSwitchStartGameCallBack(0);
    EXPECT_TRUE(state->IsFinish());
    EXPECT_EQ(started, starts ? 1 : 0);
    EXPECT_TRUE(Logged("StartGameCallBack.CallBackPage : " + std::to_string(page)));
}

INSTANTIATE_TEST_SUITE_P(Pages, StartPageTest,
                         ::testing::Values(std::pair{0, true}, std::pair{1, true}, std::pair{2, true},
                                           std::pair{3, false}, std::pair{-1, false}));

TEST(UpdateDialogTest, ProgressLinesAndAZeroTotal) {
    UpdateDialog dialog;
    // The percentage is taken against the size set by SetNeedUpdateTotalSize and not the total
    // passed here: 512 of 1024 would be 50 %, but with no size set the text stays at 0.
    dialog.SetProgress(512, 1024, 2500);  // no size found yet: 0 %, never inf or NaN
    EXPECT_EQ(dialog.content().progressText, "0.00%");
    dialog.SetNeedUpdateTotalSize(2048);
    dialog.SetProgress(1024, 2048, 2500);
    EXPECT_EQ(dialog.content().progressText, "50.00%");
    // Sizes divide by 1024 and speeds by 1000: 2048 bytes read as 2.00KB, while 2500 a second read
    // as 2.50KB/s, not 2.44.
    EXPECT_EQ(dialog.content().checkTips, "Tamsel正在磨爪子，顺便下载资源 1.00KB / 2.00KB 速度 2.50KB/s");
    dialog.SetProgress(0, 0, 0);
    EXPECT_EQ(dialog.content().progressText, "");
    EXPECT_EQ(dialog.content().progressBar, 100);
    dialog.SetCustomProgress("warm", 5, 0, 100);
    EXPECT_EQ(dialog.content().progressText, "0.00%");
    EXPECT_EQ(UpdateDialog::BytesToString(3 * 1048576.0), "3.00MB");
    // 999 is one below the step of 1000, so the speed is still written in bytes.
    EXPECT_EQ(UpdateDialog::BytesSpeedToNetString(999), "999Byte/s");
}

TEST(UpdateDialogTest, WithoutAVideoTheUpdateStartsAtOnce) {
    UpdateDialog dialog;
    int starts = 0;
    // The callback is what starts the update. With no video to play first, UpdateStart calls it
    // before returning, so the count is 1 without a frame passing.
    dialog.InitWidgetComponent([&] { ++starts; });
    dialog.UpdateStart();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(dialog.hasStartedUpdate());
    EXPECT_EQ(dialog.content().page, 0);
    dialog.ChangeToLogin();
    EXPECT_EQ(dialog.content().page, 1);
}

// Keeps the entry component running while a test drives a state of its own by hand.
class HoldState final : public SimpleState {
public:
    void Enter() override {}
    // Leaves the finish flag alone, so the sequence stays on this state for as long as the test
    // runs.
    void Update() override {}
    void Exit() override {}
};

class PrivacyDialogTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::Application::SetPersistentDataPath(dir_.path().string());
        // Stored preferences are cleared here and in TearDown, so one test's consent is not found
        // by the next.
        engine::PlayerPrefs::RestoreDefaults();
        ui::Stage::inst().SetStageSize(1920, 1080);
        std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/content/Resources/Update_fui.bytes", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        // An assertion that fails here returns before Run, leaving node_ null; the base TearDown
        // allows for that.
        ASSERT_NE(ui::UIPackage::AddPackage(std::move(bytes), "Update", {}, &error), nullptr) << error;
        Run(std::make_shared<HoldState>());
    }
    void TearDown() override {
        // The privacy state lets go of its dialogs before the packages and the stage they were
        // built from are taken down.
        privacy.reset();
        ui::UIPackage::RemoveAllPackages();
        ui::Stage::Shutdown();
        engine::PlayerPrefs::RestoreDefaults();
        StateTest::TearDown();
    }
    static std::string Text(const std::shared_ptr<ui::GComponent>& parent, const char* name) {
        auto field = parent ? std::dynamic_pointer_cast<ui::GTextField>(parent->GetChild(name)) : nullptr;
        return field ? field->text() : "<none>";
    }
    test::TempDir dir_;
    std::shared_ptr<PrivacyState> privacy = std::make_shared<PrivacyState>();
};

TEST_F(PrivacyDialogTest, TheLinksShowTheAgreementsAndConfirmingStoresTheConsent) {
    WriteStreaming("Config.json", R"({"UserTitle1": "用户协议", "UserContent1": "协议正文",
                                      "UserTitle2": "隐私政策", "UserContent2": "政策正文"})");
    privacy->OpenUpdatePrivacy();
    auto dialog = privacy->privacyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent(), ui::GRoot::inst().get());
    EXPECT_EQ(Text(dialog, "text_title"), "用户协议和隐私保护指引");
    EXPECT_EQ(Text(dialog, "text_agreement"), "点击查看<a href='1'>用户协议</a>和<a href='2'>隐私政策</a>");
    EXPECT_FLOAT_EQ(dialog->x(), (1920 - dialog->width()) / 2);
    // The dialog is up before its texts are loaded. The links need them, so the test waits until a
    // loaded title is there before clicking.
    ASSERT_TRUE(StepUntil([&] { return privacy->userConfig().UserTitle2 == "隐私政策"; }));

    auto link = std::dynamic_pointer_cast<ui::GRichTextField>(dialog->GetChild("text_agreement"));
    ASSERT_NE(link, nullptr);
    // Goes by the href in the agreement text: 1 is the user agreement, 2 the privacy policy.
    link->ClickLink("2");
    auto content = privacy->contentDialog();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->visible());
    EXPECT_FALSE(dialog->visible());
    EXPECT_EQ(Text(std::dynamic_pointer_cast<ui::GComponent>(content->GetChild("mc_commonTipsBg")), "text_title"), "隐私政策");
    EXPECT_EQ(Text(std::dynamic_pointer_cast<ui::GComponent>(content->GetChild("mc_textContent")), "text_content"), "政策正文");
    // Fires the listeners directly, without a pointer event. Closing hides the content dialog and
    // keeps it, which lets the next link reuse it.
    content->GetChild("btn_close")->onClick()->Call();
    EXPECT_TRUE(dialog->visible());
    EXPECT_FALSE(content->visible());
    link->ClickLink("1");
    EXPECT_EQ(privacy->contentDialog(), content);  // made once
    EXPECT_EQ(Text(std::dynamic_pointer_cast<ui::GComponent>(content->GetChild("mc_textContent")), "text_content"), "协议正文");
    // A link that is not 1 or 2 shows the content dialog but changes nothing on it.
    link->ClickLink("x");
    link->ClickLink("3");
    EXPECT_EQ(Text(std::dynamic_pointer_cast<ui::GComponent>(content->GetChild("mc_textContent")), "text_content"), "协议正文");

    EXPECT_FALSE(privacy->IsFinish());
    // Confirming stores the consent, finishes the state and disposes the first dialog at once; the
    // content dialog stays until Exit. The local pointers keep both objects readable after they
    // are disposed.
    dialog->GetChild("btn_confirm")->onClick()->Call();
    EXPECT_TRUE(privacy->IsFinish());
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_EQ(privacy->privacyDialog(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyState::PrivacyPrefsString), 1);
    privacy->Exit();
    EXPECT_TRUE(content->isDisposed());
}

TEST_F(PrivacyDialogTest, WithoutItsConfigurationTheLinksStayOffAndCancellingQuits) {
    privacy->OpenUpdatePrivacy();
    // No Config.json was written. The failure is waited for, so the click below meets a finished
    // load and not one still running.
    ASSERT_TRUE(StepUntil([&] { return Logged("[PrivacyState] 加载 Config.json 失败"); }));
    auto dialog = privacy->privacyDialog();
    std::dynamic_pointer_cast<ui::GRichTextField>(dialog->GetChild("text_agreement"))->ClickLink("1");
    EXPECT_EQ(privacy->contentDialog(), nullptr);
    // Checked before the click, so the quit can only come from the cancel button.
    EXPECT_FALSE(engine::Application::quitRequested());
    dialog->GetChild("btn_cancel")->onClick()->Call();
    EXPECT_TRUE(engine::Application::quitRequested());
    // Cancelling neither finishes the state nor stores a value, so no answer is left behind in the
    // preferences.
    EXPECT_FALSE(privacy->IsFinish());
    EXPECT_EQ(engine::PlayerPrefs::HasKey(PrivacyState::PrivacyPrefsString), false);
}

TEST_F(PrivacyDialogTest, AConfigurationThatIsNotAnObjectIsLoggedAndIgnored) {
    // Valid JSON with an array at its root: the parse succeeds, and the check on the kind of value
    // has to refuse it.
    WriteStreaming("Config.json", R"(["UserTitle1"])");
    privacy->OpenUpdatePrivacy();
    ASSERT_TRUE(StepUntil([&] { return Logged("[PrivacyState] 加载 Config.json 失败: "); }));
    EXPECT_EQ(privacy->userConfig().UserTitle1, "");
}

}  // namespace
}  // namespace stalwyn
