// The login wrapper family: the agent's view of the platform wrapper, the no-login wrapper, the
// Android agent's calls and replies, delivered as native messages to the receiver node.
#include <gtest/gtest.h>

#include "platform/android/NativeMessage.h"
#include "platform/engine/Node.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "startup/sdk/login/CorvaneAndroidSdk.h"
#include "startup/sdk/login/NoSdk.h"
#include "startup/sdk/login/SdkAgent.h"
#include "platform/sdk/RecordingPerformanceMonitorSdk.h"
#include "startup/UwaGpmSdk.h"
#include "startup/sdk/SdkTestSupport.h"

namespace stalwyn::test {
namespace {

using android::RecordingAndroidBridge;

// The bridge looks methods up by "class.method", so agentClass is the prefix of each key the tests
// register.
class SdkAgentTest : public SdkTest {
protected:
    const std::string agentClass = CorvaneAndroidSdk::AndroidClassName;
};

TEST_F(SdkAgentTest, TheAgentWrapsThePlatformWrapperWhichSetsNoAccountFields) {
    auto agent = SdkAgent::Instance();
    EXPECT_EQ(agent, SdkAgent::CreateInstance());
    EXPECT_EQ(agent->GetChannel(), "zadeza");
    EXPECT_EQ(agent->ChannelId(), ChannelId::NoSdk);
    EXPECT_EQ(agent->Age(), 19);
    EXPECT_TRUE(agent->HasFinished());
    EXPECT_EQ(login_->initCount, 2) << "core options, then core options with compliance";
    ASSERT_TRUE(login_->lastCompliance);
    EXPECT_TRUE(login_->lastCompliance->showSwitchAccount);
    EXPECT_FALSE(login_->lastCompliance->useAgeRange);

    ZadEzaSdk::Instance()->Login();
    // A successful login on the platform wrapper must not leak into the agent: age, channel and
    // login state keep their earlier values, and no user id appears.
    login_->CompleteLoginSuccess(sdk::LoginAccount{std::nullopt, "open", "union-1", "n", "", ""});
    EXPECT_EQ(agent->Age(), 19);
    EXPECT_EQ(agent->ChannelId(), ChannelId::NoSdk);
    EXPECT_FALSE(agent->HasLogined());
    EXPECT_FALSE(agent->SdkUserId());

}

TEST_F(SdkAgentTest, TheGameUserIdReachesThePerformanceMonitorOnceItStarts) {
    auto monitor = std::make_shared<sdk::RecordingPerformanceMonitorSdk>();
    UwaGpmSdk::SetPlatformSdk(monitor);
    SdkAgent::SetGameUserId("");
    // The one usable id stands between an empty and a missing one. Neither may be sent or replace
    // it, so "1001" is what the monitor gets after its start.
    SdkAgent::SetGameUserId("1001");
    SdkAgent::SetGameUserId(std::nullopt);
    EXPECT_TRUE(monitor->operations().empty()) << "the id waits for the start";
    UwaGpmSdk::Instance()->InitSDK("https://collector.test", "app", "1.0", "cbt5", false);
    ASSERT_TRUE(monitor->CompleteStart(true));
    const auto calls = monitor->calls();
    // Guards the index below: the user must be set by the second call, right after the start.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[1].operation, "SetUser");
    EXPECT_EQ(calls[1].texts, std::vector<std::string>{"1001"});
    // With the monitor running, the id is passed on at once.
    SdkAgent::SetGameUserId("1002");
    EXPECT_EQ(monitor->calls().back().texts, std::vector<std::string>{"1002"});
    // The platform object is static, so it is taken out again to keep this monitor from reaching
    // other tests.
    UwaGpmSdk::SetPlatformSdk(nullptr);
}

TEST_F(SdkAgentTest, NoSdkIsALoggedInAdultThatDoesNothing) {
    auto none = NoSdk::Instance();
    EXPECT_EQ(none->Age(), 25);
    EXPECT_TRUE(none->IsRealName());
    EXPECT_TRUE(none->HasLogined());
    EXPECT_TRUE(none->HasFinished());
    EXPECT_EQ(none->GetChannel(), "noSdk");
    none->Login();
    // A message of type 1 is a login reply for the Android wrapper. Here it must leave the user id
    // unset.
    none->OnMessageReceived(1, {{"sdkUserId", "u"}});
    EXPECT_FALSE(none->sdkUserId());
}

TEST_F(SdkAgentTest, HasAndroidSdkOnlyWhenTheAgentAnswers) {
    EXPECT_FALSE(CorvaneAndroidSdk::HasAndroidSdk()) << "no such class";
    bridge_->methods.insert(agentClass + ".testSdkExist");
    EXPECT_TRUE(CorvaneAndroidSdk::HasAndroidSdk());
    ASSERT_FALSE(bridge_->calls.empty());
    EXPECT_FALSE(bridge_->calls.back().argument) << "called with null";
    // The method is registered but throws. The probe turns that into false, whereas Login() lets
    // such an exception through.
    bridge_->throwingMethods[agentClass + ".testSdkExist"] = "boom";
    EXPECT_FALSE(CorvaneAndroidSdk::HasAndroidSdk());

    android::AndroidBridge::SetCurrent(nullptr);
    EXPECT_FALSE(android::AndroidBridge::Current().IsAndroid());
    EXPECT_FALSE(CorvaneAndroidSdk::HasAndroidSdk()) << "the desktop build is not Android";
}

TEST_F(SdkAgentTest, CallsGoOutAsOneWayStaticCallsAndFailuresPropagate) {
    for (const char* m : {"login", "logout", "switchAccount"}) bridge_->methods.insert(agentClass + "." + m);
    auto sdk = CorvaneAndroidSdk::Instance();
    sdk->Login();
    sdk->Logout();
    sdk->SwitchAccount();
    ASSERT_EQ(bridge_->calls.size(), 3u);
    EXPECT_EQ(bridge_->calls[0].methodName, "login");
    EXPECT_EQ(bridge_->calls[0].argument, std::optional<std::string>(""));
    // Login passes an empty string and logout passes null. The bridge records the two differently,
    // so they must not be swapped.
    EXPECT_FALSE(bridge_->calls[1].argument);
    EXPECT_EQ(bridge_->calls[2].methodName, "switchAccount");
    // With no method registered, the next call fails in the bridge, and Login() must pass that
    // exception to its caller.
    bridge_->methods.clear();
    EXPECT_THROW(sdk->Login(), android::AndroidException);
}

// The receiver node as the first scene has it; the Android side addresses it by name.
class AndroidReplyTest : public SdkAgentTest {
protected:
    // Delivery goes by node name and method name, so the node must be called exactly what Send()
    // addresses and carry the component before the first message.
    void SetUp() override {
        SdkAgentTest::SetUp();
        receiver_ = engine::Node::Create("SdkMessageReceiver");
        receiver_->AddComponent<AndroidMessage>();
    }
    void Send(const std::string& message) {
        ASSERT_TRUE(android::SendNativeMessage("SdkMessageReceiver", "OnAndroidMessageReceived", message));
    }
    std::shared_ptr<engine::Node> receiver_;
};

TEST_F(AndroidReplyTest, ALoginReplyWithTextNumbersAndAnyCaseBooleanLogsIn) {
    // The instance is fetched before sending because replies are acted on only when a handler is
    // subscribed.
    auto sdk = CorvaneAndroidSdk::Instance();
    // Numbers arrive as text and the boolean in mixed case: "1" must become CorvaneAndroid, "20"
    // the number 20 and "TrUe" true.
    Send(R"({"messageType":1,"sdkUserId":"u-7","sdkToken":"tok-secret","channelId":"1","age":"20","isRealName":"TrUe"})");
    EXPECT_EQ(sdk->sdkUserId(), std::optional<std::string>("u-7"));
    EXPECT_EQ(sdk->SdkToken(), std::optional<std::string>("tok-secret"));
    EXPECT_EQ(sdk->ChannelId(), ChannelId::CorvaneAndroid);
    EXPECT_EQ(sdk->Age(), 20);
    EXPECT_TRUE(sdk->IsRealName());
    EXPECT_TRUE(sdk->HasLogined());
    // An unknown node or method is reported by a false return and not by an exception.
    EXPECT_FALSE(android::SendNativeMessage("NoSuchNode", "OnAndroidMessageReceived", "{}"));
    EXPECT_FALSE(android::SendNativeMessage("SdkMessageReceiver", "OtherMethod", "{}"));
}

TEST_F(AndroidReplyTest, OtherTypesChangeNothing) {
    auto sdk = CorvaneAndroidSdk::Instance();
    for (int type : {2, 3, 7}) {
        // The other fields would make a valid login, so the type alone has to hold them back.
        Send(R"({"messageType":)" + std::to_string(type) + R"(,"sdkUserId":"x","channelId":1,"age":3,"isRealName":true})");
        EXPECT_FALSE(sdk->sdkUserId()) << type;
        EXPECT_FALSE(sdk->HasLogined()) << type;
    }
}

// A reply with one bad field is refused whole: the account keeps its previous values.
TEST_F(AndroidReplyTest, AFailingReplyIsRethrownAndLeavesThePreviousAccount) {
    auto sdk = CorvaneAndroidSdk::Instance();
    Send(R"({"messageType":1,"sdkUserId":"old","sdkToken":"t0","channelId":1,"age":30,"isRealName":false})");
    // In order: an age that is no number, a boolean that is neither true nor false, missing token
    // and age, a type that is no number, cut-off JSON, and an array where an object is needed.
    const struct {
        const char* message;
    } cases[] = {
        {R"({"messageType":1,"sdkUserId":"new","sdkToken":"t1","channelId":4,"age":"twenty","isRealName":true})"},
        {R"({"messageType":1,"sdkUserId":"new","sdkToken":"t1","channelId":4,"age":20,"isRealName":"yes"})"},
        {R"({"messageType":1,"sdkUserId":"new","channelId":4,"isRealName":true})"},
        {R"({"messageType":"one"})"},
        {R"({"messageType":1)"},
        {R"([1,2])"},
    };
    for (const auto& c : cases) {
        // Parsing and conversion may throw different types, so any exception counts.
        EXPECT_ANY_THROW(android::SendNativeMessage("SdkMessageReceiver", "OnAndroidMessageReceived", c.message)) << c.message;
        // In the first two cases the user id and token are valid and stand before the bad field.
        // Seeing "old" here shows that values are assigned only after all of them have been read.
        EXPECT_EQ(sdk->sdkUserId(), std::optional<std::string>("old")) << c.message;
        EXPECT_EQ(sdk->SdkToken(), std::optional<std::string>("t0"));
        EXPECT_EQ(sdk->Age(), 30);
        EXPECT_EQ(sdk->ChannelId(), ChannelId::CorvaneAndroid);
    }
}

TEST_F(AndroidReplyTest, WithoutASubscriberTheTypeIsNotRead) {
    // A precondition: no wrapper is created in this test, and the handlers are static, so one left
    // by another test would spoil the checks below.
    ASSERT_FALSE(AndroidMessage::HasHandlers());
    EXPECT_NO_THROW(Send(R"({"messageType":"not a number"})"));
    EXPECT_NO_THROW(AndroidMessage::OnAndroidMessageReceived(""));
    // Text is parsed even without a subscriber, so broken JSON still throws, while an empty
    // message is accepted.
    EXPECT_THROW(AndroidMessage::OnAndroidMessageReceived("not json"), std::exception);
}

}  // namespace
}  // namespace stalwyn::test

#include "startup/FireBaseSdk.h"

namespace stalwyn::test {
namespace {

// The fixture from the earlier unnamed namespace is still visible, as such blocks in one
// translation unit are the same namespace.
TEST_F(SdkAgentTest, TheAppAnalyticsWrapperReadsTheApiLevel) {
    bridge_->intFields["android.os.Build$VERSION.SDK_INT"] = 31;
    EXPECT_EQ(FireBaseSdk::Instance()->GetAndroidSDKVersion(), 31);
    // With the field gone, the bridge's exception must reach the caller instead of a made-up
    // level.
    bridge_->intFields.clear();
    EXPECT_THROW(FireBaseSdk::Instance()->GetAndroidSDKVersion(), android::AndroidException);
}

}  // namespace
}  // namespace stalwyn::test
