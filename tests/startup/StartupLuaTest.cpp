// The start-up classes as the scripts reach them, through real Lua chunks.
#include <gtest/gtest.h>

#include "net/NetManager.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/sdk/RecordingAnalyticsSdk.h"
#include "startup/CheckInConfig.h"
#include "startup/RegisterStartupLua.h"
#include "startup/SolarEngineSdk.h"
#include "startup/StartGameCallBack.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class StartupLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterStartupLua();
        SolarEngineSdk::SetPlatformSdk(recorder_);
        state_ = std::make_unique<lua::LuaState>();
    }
    void TearDown() override {
        state_.reset();
        SolarEngineSdk::SetPlatformSdk(nullptr);
        CheckInConfig::Shutdown();
        EngineTest::TearDown();
    }
    void Run(const std::string& code) {
        try {
            state_->DoString(code, "=test");
        } catch (const lua::LuaException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::shared_ptr<sdk::RecordingAnalyticsSdk> recorder_ =
        std::make_shared<sdk::RecordingAnalyticsSdk>();
    std::unique_ptr<lua::LuaState> state_;
};

TEST_F(StartupLuaTest, ScriptsReadWriteTheCheckInFieldsAndCallBothOperations) {
    Run(R"lua(
        assert(CheckInConfig.CdnURL == nil)
        CheckInConfig.LoadFromJson('{"code":0,"data":{"isShowLog":1,"isShowGM":1,'
            .. '"isPopOutLog":0,"isShowAPM":0,"resMode":1,"subChannelId":1,'
            .. '"isEnableTrack":0,"clientResServerURL":"https://cdn"}}')
        assert(CheckInConfig.CdnURL == 'https://cdn')
        assert(CheckInConfig.ChannelId == ChannelId.CorvaneAndroid)
        assert(CheckInConfig.IsShowGuide == 1)
        CheckInConfig.IsShowGuide = 0
        assert(CheckInConfig.BuildCheckInRequestUrl() == '')
        CheckInConfig.CheckInBaseUrl = 'https://c?'
        CheckInConfig.RawChannelId = '3_5'
        local url = CheckInConfig.BuildCheckInRequestUrl()
        assert(url:sub(1, 17) == 'https://c?request', url)
    )lua");
    EXPECT_EQ(CheckInConfig::values().IsShowGuide, 0);
    EXPECT_EQ(CheckInConfig::values().RawChannelId, "3_5");
    // A script's channel reaches the tracking records.
    Run("CheckInConfig.ChannelId = ChannelId.ZadEzaAndroid");
    EXPECT_EQ(CheckInConfig::values().ChannelId, ChannelId::ZadEzaAndroid);
    EXPECT_EQ(NetManager::state().trackChannelId, 4);
}

TEST_F(StartupLuaTest, ScriptsSendAnalyticsEventsWithTheirMaps) {
    Run(R"lua(
        local sdk = SolarEngineSdk.Instance
        assert(sdk == SolarEngineSdk.Instance)
        sdk:TrackCustomEvent('login', {server = 's1', level = 7, first = true})
        sdk:TrackCustomEvent('plain', nil)
        sdk:StartEventDuration('battle')
        sdk:EndEventDuration('battle', nil)
        assert(sdk:GetDistinctId() == 'testDistinctId')
        assert(not pcall(sdk.TrackCustomEvent, sdk, 'bad', {nested = {}}))
    )lua");
    const auto calls = recorder_->calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "login");
    EXPECT_EQ(calls[0].properties->at("server"), "s1");
    EXPECT_EQ(calls[0].properties->at("level"), 7);
    EXPECT_EQ(calls[0].properties->at("first"), true);
    EXPECT_EQ(calls[1].properties, sdk::AnalyticsProperties{});
    EXPECT_EQ(calls[3].operation, "EventFinish");
    for (const auto& call : calls) EXPECT_NE(call.text, "bad");
}

TEST_F(StartupLuaTest, TheSwitchedOffWrappersAndTheirEnumerationsAreThere) {
    Run(R"lua(
        local adjust, firebase = AdjustSdk.Instance, FireBaseSdk.Instance
        assert(adjust.IsEnabled == false and firebase.IsEnabled == false)
        adjust:InitSDK()
        adjust:TrackEvent(AdjustEventTokenType.CdnUrlEmpty)
        assert(adjust:GetGoogleAdId() == '' and adjust:GetAdid() == '')
        firebase:InitSDK()
        firebase:AnalyticsLogin()
        firebase:AnalyticsPurchase()
        firebase:AnalyticsLevelUp(2)
        firebase:LogCustomEvent(FirebaseEventEnum.LogoShow, nil)
        local numbers = {
            {AdjustEventTokenType.HealthyGamingNotice, 0},
            {AdjustEventTokenType.FinishLevel_6_1, 17},
            {AdjustEventTokenType.CdnUrlEmpty, 18},
            {AdjustEventTokenType.FirstChapterFinish, 35},
            {FirebaseEventEnum.CreateRole, 17},
            {FirebaseEventEnum.FinishLevel_6_1, 22},
            {FirebaseEventEnum.FirstChapterFinish, 33},
            {FirebaseEventEnum.CdnUrlEmpty, 34},
            {FirebaseEventEnum.ZadezaLogin, 42},
            {FirebaseEventEnum.CheckComplianceSuccess, 44},
        }
        for i, pair in ipairs(numbers) do assert(pair[1] == pair[2], i) end
    )lua");
    EXPECT_TRUE(recorder_->calls().empty());
}

// The login blackboard has no binding of its own: the scripts reach it through the reflection
// path, and what they leave there is what the next start of the game reads.
TEST_F(StartupLuaTest, ScriptsLeaveTheNextStartItsValuesThroughTheReflectionPath) {
    Run(R"lua(
        assert(GameStartPageEnum.SelectSever == 2)
        StartGameCallBack.SetSwitchStartGameCallBack(GameStartPageEnum.SelectSever)
        StartGameCallBack.SetAccountToken('player@example.org', 'tok', 17)
        StartGameCallBack.SetReLoginState(true)
        StartGameCallBack.SetLastServerInfo('10.0.0.7', '7001')
        StartGameCallBack.SetReloginToken('u-42', 'relog')
        StartGameCallBack.SetReloginRoleId(9007199254740993)
        assert(StartGameCallBack.CallBackPage() == 2)
        assert(StartGameCallBack.Account() == 'player@example.org')
        assert(StartGameCallBack.Token() == 'tok')
        assert(StartGameCallBack.Age() == 17)
        assert(StartGameCallBack.IP() == '10.0.0.7')
        assert(StartGameCallBack.Port() == '7001')
        assert(StartGameCallBack.IsRelogin() == true)
        assert(StartGameCallBack.ReloginUserid() == 'u-42')
        assert(StartGameCallBack.ReloginToken() == 'relog')
        assert(math.type(StartGameCallBack.ReloginRoleId()) == 'integer')
        assert(StartGameCallBack.ReloginRoleId() == 9007199254740993)
        -- Any page may be written, not only the enumeration's.
        StartGameCallBack.SetSwitchStartGameCallBack(7)
        assert(StartGameCallBack.CallBackPage() == 7)
        -- A writer given the wrong kind of value is an error the script sees.
        assert(not pcall(StartGameCallBack.SetReLoginState, 'yes'))
        assert(not pcall(StartGameCallBack.SetAccountToken, 'a', 't'))
    )lua");
    EXPECT_EQ(StartGameCallBack::CallBackPage(), 7);
    EXPECT_EQ(StartGameCallBack::ReloginRoleId(), 9007199254740993LL);
    EXPECT_EQ(StartGameCallBack::Port(), "7001");
    // The blackboard outlives the Lua state: a restart of the scripts reads it back.
    state_.reset();
    state_ = std::make_unique<lua::LuaState>();
    Run("assert(StartGameCallBack.Account() == 'player@example.org')");
    StartGameCallBack::SetSwitchStartGameCallBack(0);
    StartGameCallBack::SetAccountToken("", "", 0);
    StartGameCallBack::SetReLoginState(false);
    StartGameCallBack::SetLastServerInfo("", "");
    StartGameCallBack::SetReloginToken("", "");
    StartGameCallBack::SetReloginRoleId(0);
}

}  // namespace
}  // namespace stalwyn::test
