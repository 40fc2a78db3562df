// The performance-monitor wrapper: its start, the calls it drops before the start, the user id it
// keeps, the crash attachments it adds once started, and its script binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "core/paths/Config.h"
#include "core/paths/PathTool.h"
#include "platform/lua/LuaState.h"
#include "platform/sdk/RecordingPerformanceMonitorSdk.h"
#include "startup/RegisterStartupLua.h"
#include "startup/UwaGpmSdk.h"
#include "support/EngineFixture.h"
#include "platform/lua/LuaException.h"

namespace stalwyn::test {
namespace {

using sdk::RecordingPerformanceMonitorSdk;
using Strings = std::vector<std::string>;

class LineLog : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("I " + std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("E " + std::string(tag) + ": " + std::string(message));
    }
    void LogWarning(const text::DateTime&, std::string_view tag, std::string_view message) override {
        lines.push_back("W " + std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

class UwaGpmSdkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UwaGpmSdk::SetPlatformSdk(monitor_);
        log_ = Log::OpenLogger<LineLog>();
    }
    void TearDown() override {
        UwaGpmSdk::SetPlatformSdk(nullptr);
        EngineTest::TearDown();
    }
    void Start() {
        gpm_->InitSDK("https://collector.test", "app-id", "2.0", "cbt5", false);
        ASSERT_TRUE(monitor_->CompleteStart(true));
        monitor_->clear();
    }
    std::shared_ptr<RecordingPerformanceMonitorSdk> monitor_ = std::make_shared<RecordingPerformanceMonitorSdk>();
    std::shared_ptr<LineLog> log_;
    std::shared_ptr<UwaGpmSdk> gpm_ = UwaGpmSdk::Instance();
};

TEST_F(UwaGpmSdkTest, ASuccessfulStartAppliesThePendingUserAndAttachesTheLogHistories) {
    gpm_->SetUser("u1");
    gpm_->SetUser("");
    gpm_->InitSDK("https://collector.test", "app-id", "", "cbt5", true);
    EXPECT_FALSE(gpm_->IsInitSuccess());
    gpm_->InitSDK("https://other.test", "app-id", "3", "x", false);  // a start is running
    ASSERT_EQ(monitor_->operations(), Strings{"Start"});
    EXPECT_EQ(monitor_->calls()[0].texts, (Strings{"https://collector.test", "app-id", "0.1", "cbt5"}))
        << "a missing version is the application's";
    EXPECT_EQ(monitor_->calls()[0].numbers, std::vector<double>{1.0});

    ASSERT_TRUE(monitor_->CompleteStart(true));
    EXPECT_TRUE(gpm_->IsInitSuccess());
    const auto calls = monitor_->calls();
    ASSERT_EQ(monitor_->operations(), (Strings{"Start", "SetUser", "AddCrashAttachmentPaths"}));
    EXPECT_EQ(calls[1].texts, Strings{"u1"});
    EXPECT_EQ(calls[2].texts, (Strings{PathTool::PathCombine(Config::ExternalPath(), "applog_history.txt"),
                                       PathTool::PathCombine(Config::ExternalPath(), "engine_history.txt")}));
    EXPECT_EQ(calls[2].numbers, std::vector<double>{0.0}) << "text attachments";
    EXPECT_NE(std::find(log_->lines.begin(), log_->lines.end(), "I UwaGpmSdk: UWA GPM 初始化成功"), log_->lines.end());

    gpm_->InitSDK("https://collector.test", "app-id", "2.0", "cbt5", false);
    EXPECT_EQ(monitor_->operations().size(), 3u) << "started once";
}

TEST_F(UwaGpmSdkTest, AFailedStartWarnsWithTheRegistrationStateAndMayBeTriedAgain) {
    monitor_->registerState = 7;
    gpm_->InitSDK("https://collector.test", "app-id", "2.0", "cbt5", false);
    ASSERT_TRUE(monitor_->CompleteStart(false));
    EXPECT_FALSE(gpm_->IsInitSuccess());
    EXPECT_EQ(log_->lines.back(), "W UwaGpmSdk: UWA GPM 初始化失败，状态：7");
    gpm_->BeginIgnore();
    gpm_->InitSDK("https://collector.test", "app-id", "2.0", "cbt5", false);
    EXPECT_EQ(monitor_->operations(), (Strings{"Start", "GetRegisterState", "Start"}));
}

TEST_F(UwaGpmSdkTest, AMissingUrlOrAppIdIsAnErrorAndNoStart) {
    for (const auto& [url, appId] : std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>{
             {"", "id"}, {std::nullopt, "id"}, {"https://u", ""}, {"https://u", std::nullopt}}) {
        gpm_->InitSDK(url, appId, "1", "cbt5", false);
        EXPECT_EQ(log_->lines.back(), "E UwaGpmSdk: UWA GPM 初始化参数不能为空");
    }
    EXPECT_TRUE(monitor_->operations().empty());
}

TEST_F(UwaGpmSdkTest, GuardedCallsBeforeTheStartAreDroppedExceptSceneChangeAndCrashSwitch) {
    gpm_->BeginIgnore();
    gpm_->EndIgnore();
    gpm_->SetUserLevel("3");
    gpm_->SetQuality(2);
    gpm_->BeginSceneLoad("s");
    gpm_->AddCustomEvent("e", "c", {});
    gpm_->AddCrashCustomLogPaths(Strings{"a"});
    gpm_->ChangeScene("");
    gpm_->ChangeScene("Main");
    gpm_->SetCrashReport(true);
    EXPECT_EQ(monitor_->operations(), (Strings{"ChangeScene", "SetCrashReport"}));
}

TEST_F(UwaGpmSdkTest, OnceStartedCallsPassUnlessTheirTextsOrArraysAreEmpty) {
    Start();
    gpm_->BeginIgnore();
    gpm_->EndIgnore();
    gpm_->SetUserLevel("");
    gpm_->SetUserLevel("9");
    gpm_->AddCrashAttachmentPaths(UwaGpmAttachmentType::Txt, Strings{});
    gpm_->AddCrashAttachmentPaths(UwaGpmAttachmentType::Binary, std::nullopt);
    gpm_->AddCrashAttachmentPaths(UwaGpmAttachmentType::Binary, Strings{"core.bin"});
    gpm_->AddCustomEvent("e", "c", {{"k", 1}, {"", 2}});
    gpm_->AddCustomEvent("e", "", {});
    gpm_->AddCustomEvent("e", "c", {{"k", "v"}});
    const auto calls = monitor_->calls();
    ASSERT_EQ(monitor_->operations(),
              (Strings{"BeginIgnore", "EndIgnore", "SetUserLevel", "AddCrashAttachmentPaths", "AddCustomEvent"}));
    EXPECT_EQ(calls[3].numbers, std::vector<double>{1.0}) << "binary attachment";
    ASSERT_EQ(calls[4].pairs.size(), 1u);
    EXPECT_EQ(calls[4].pairs[0].second, "v");
}

TEST_F(UwaGpmSdkTest, TheScriptsReachTheWrapper) {
    RegisterStartupLua();
    lua::LuaState L;
    Start();
    try {
        L.DoString(R"(
        local gpm = UwaGpmSdk.Instance
        assert(gpm.IsEnabled and gpm.IsInitSuccess)
        gpm:BeginIgnore()
        gpm:SetQuality(3)
        gpm:AddCrashAttachmentPaths(UwaGpmAttachmentType.Binary, {"a.bin"})
        gpm:AddCustomEvent("boss", "fight", "hp", 12, "won", true)
        gpm:AddCustomEvent("boss", "fight", "hp", 12, "", true)
        assert(UwaGpmAttachmentType.Txt == 0)
    )", "=test");
    } catch (const lua::LuaException& e) {
        FAIL() << e.what();
    }
    const auto calls = monitor_->calls();
    ASSERT_EQ(monitor_->operations(),
              (Strings{"BeginIgnore", "SetQuality", "AddCrashAttachmentPaths", "AddCustomEvent"}));
    ASSERT_EQ(calls[3].pairs.size(), 2u);
    EXPECT_EQ(calls[3].pairs[0].second, 12);
    EXPECT_EQ(calls[3].pairs[1].second, true);
}

}  // namespace
}  // namespace stalwyn::test
