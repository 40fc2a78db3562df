#include <gtest/gtest.h>

#include <memory>

#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "startup/AdjustSdk.h"
#include "startup/FireBaseSdk.h"
#include "startup/MilestoneReport.h"
#include "startup/SolarEngineSdk.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using sdk::RecordingAnalyticsSdk;

class WarningLog : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogError(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogWarning(const text::DateTime&, std::string_view tag,
                    std::string_view message) override {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

class RoutineHost : public engine::Component {};

class AnalyticsWrappersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SolarEngineSdk::SetPlatformSdk(recorder_);
    }
    void TearDown() override {
        SolarEngineSdk::SetPlatformSdk(nullptr);
        EngineTest::TearDown();
    }
    std::shared_ptr<RecordingAnalyticsSdk> recorder_ = std::make_shared<RecordingAnalyticsSdk>();
};

TEST_F(AnalyticsWrappersTest, TheMilestoneReportReachesTheAnalyticsSdkInOrder) {
    MilestoneReport::Report(TrackingType::Health, FunnelEvent::HealthyGamingNotice,
                            "health_notice");
    MilestoneReport::Report(TrackingType::CdnUrlEmpty, FunnelEvent::CdnUrlEmpty, "cdn_url_empty");
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "Track");
    EXPECT_EQ(calls[0].text, "health_notice");
    EXPECT_EQ(calls[0].properties, sdk::AnalyticsProperties{});
    EXPECT_EQ(calls[1].text, "cdn_url_empty");
}

TEST_F(AnalyticsWrappersTest, InitSdkPreInitialisesThenInitialisesWithTheBuildsKey) {
    SolarEngineSdk::_appKey = "0123456789abcdef";
    SolarEngineSdk::Instance()->InitSDK();
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, "PreInit");
    EXPECT_EQ(calls[0].text, "0123456789abcdef");
    EXPECT_EQ(calls[1].operation, "Init");
    ASSERT_TRUE(calls[1].config);
#ifdef NDEBUG
    EXPECT_FALSE(calls[1].config->isDebugModel);
#else
    EXPECT_TRUE(calls[1].config->isDebugModel);
#endif
    EXPECT_EQ(calls[1].config->logEnabled, calls[1].config->isDebugModel);
    EXPECT_TRUE(calls[1].config->initCompletedCallback);
}

TEST_F(AnalyticsWrappersTest, EventMapsAreNeverMissingExceptWhereTheSdkTakesThem) {
    auto solar = SolarEngineSdk::Instance();
    solar->TrackCustomEvent("a", std::nullopt);
    solar->TrackCustomEvent("b", sdk::AnalyticsProperties{{"level", 3}});
    solar->StartEventDuration("t");
    solar->EndEventDuration("t", std::nullopt);
    const auto calls = recorder_->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].properties, sdk::AnalyticsProperties{});
    EXPECT_EQ(calls[1].properties->at("level"), 3);
    EXPECT_EQ(calls[2].operation, "EventStart");
    EXPECT_EQ(calls[3].operation, "EventFinish");
    EXPECT_EQ(calls[3].properties, std::nullopt);
}

TEST_F(AnalyticsWrappersTest, IdQueriesFallBackToTheirMarkers) {
    auto warnings = Log::OpenLogger<WarningLog>();
    auto solar = SolarEngineSdk::Instance();
    EXPECT_EQ(solar->GetDistinctId(), "testDistinctId");
    EXPECT_EQ(solar->GetOaid(), "NoOaid");
    recorder_->distinctId = "";
    EXPECT_EQ(solar->GetDistinctId(), "testDistinctId");
    recorder_->distinctId = "d-1";
    recorder_->presetProperties = sdk::AnalyticsProperties{{"_oaid", nullptr}};
    EXPECT_EQ(solar->GetDistinctId(), "d-1");
    EXPECT_EQ(solar->GetOaid(), "NoOaid");
    recorder_->presetProperties = sdk::AnalyticsProperties{{"_oaid", "o-7"}};
    EXPECT_EQ(solar->GetOaid(), "o-7");
    recorder_->notReadyMessage = "not initialised";
    EXPECT_EQ(solar->GetDistinctId(), "testDistinctId");
    EXPECT_EQ(solar->GetOaid(), "NoOaid");
    const std::vector<std::string> expected = {
        "SolarEngineSdk: GetOaid failed, sdk not ready: getPresetProperties returned null",
        "SolarEngineSdk: GetDistinctId failed, sdk not ready: not initialised",
        "SolarEngineSdk: GetOaid failed, sdk not ready: not initialised"};
    EXPECT_EQ(warnings->lines, expected);
}

// The attribution and app-analytics wrappers are switched off; what callers can see of them is
// their answers: no ids, not enabled, one instance each, and an initialisation that is over at
// once without claiming success.
TEST_F(AnalyticsWrappersTest, TheSwitchedOffWrappersAnswerEmptyAndInitialiseAtOnce) {
    auto adjust = AdjustSdk::Instance();
    auto firebase = FireBaseSdk::Instance();
    EXPECT_EQ(AdjustSdk::Instance(), adjust);
    EXPECT_EQ(FireBaseSdk::Instance(), firebase);
    EXPECT_FALSE(adjust->IsEnabled());
    EXPECT_FALSE(firebase->IsEnabled());
    adjust->InitSDK();
    EXPECT_EQ(adjust->GetGoogleAdId(), "");
    EXPECT_EQ(adjust->GetAdid(), "");

    auto host = engine::Node::Create("Sdk")->AddComponent<RoutineHost>();
    const size_t before = engine::Engine::Get().routineCount();
    host->StartCoroutine(firebase->InitSDK());
    EXPECT_EQ(engine::Engine::Get().routineCount(), before);
    EXPECT_FALSE(FireBaseSdk::_bInitSuccess);
}

}  // namespace
}  // namespace stalwyn::test
