// Tokens and passwords never reach a log file: a login through the Android agent and an e-mail
// registration and login run with both file loggers open, then both files are searched.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/log/Log.h"
#include "core/log/TextLoggerUseByteBuffer.h"
#include "core/paths/Config.h"
#include "platform/android/NativeMessage.h"
#include "platform/engine/Node.h"
#include "startup/sdk/AccountServer.h"
#include "startup/sdk/account/AccountChecks.h"
#include "startup/sdk/account/CorvaneEngineSdk.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "startup/sdk/login/CorvaneAndroidSdk.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// A file that cannot be opened gives an empty string, not an error, and no secret would be found
// in that. This is why the test first looks for lines that must be there.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SecretsInLogsTest : public EngineTest {};

TEST_F(SecretsInLogsTest, TokensPasswordsAndIdentityDataAreMaskedInBothLogFiles) {
    // Opened before any login, so that everything the flows below write reaches the files.
    Log::OpenLogger<TextLoggerUseByteBuffer>();
    AccountServer server;
    CorvaneSdkClient::ServerUrl() = server.Base();
    // Keeps credentials in memory for this test; the second login below types neither address nor
    // password.
    CorvaneSdkClient::SetCredentialStore(std::make_shared<sdk::MemoryCredentialStore>());

    // The Android agent's login reply, as a native message to the receiver node.
    auto receiver = engine::Node::Create("SdkMessageReceiver");
    // The native message finds its target by node name and method name, so the node needs exactly
    // this name and this component before the send.
    receiver->AddComponent<AndroidMessage>();
    CorvaneAndroidSdk::Instance();
    ASSERT_TRUE(android::SendNativeMessage(
        "SdkMessageReceiver", "OnAndroidMessageReceived",
        R"({"messageType":1,"sdkUserId":"u-1","sdkToken":"AndroidTokenXYZ","channelId":1,"age":20,"isRealName":true})"));
    // The age is text where a number belongs, so parsing throws. The message carries the token as
    // well, which puts the failure path's log line, parse message failed, under the same search.
    EXPECT_THROW(android::SendNativeMessage("SdkMessageReceiver", "OnAndroidMessageReceived",
                                            R"({"messageType":1,"sdkToken":"AndroidTokenXYZ","age":"bad"})"),
                 std::exception);

    // An e-mail registration with real-name data, then a login.
    auto sdk = CorvaneEngineSdk::Instance();
    sdk->Login();
    CorvaneSdkClient* c = sdk->client();
    // The dialog reuses its two inputs for each page: first the e-mail address, then the password
    // twice, then the real name and identity number, with one confirmation per page.
    c->OnRegisterButtonClicked();
    c->firstInput.text = "secret.keeper@example.com";
    c->OnConfirmButtonClicked();
    c->firstInput.text = c->secondInput.text = "PlainPassword42";
    c->OnConfirmButtonClicked();
    c->firstInput.text = "RealNameOfUser";
    c->secondInput.text = "11010519491231002X";
    c->OnConfirmButtonClicked();
    // One limit for both waiting loops: the second gets whatever the first left of the 60 seconds.
    // Each turn steps one frame and then sleeps a millisecond, giving real time to the answers
    // from the server.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!sdk->HasFinished() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sdk->HasFinished());
    sdk->Login();
    // The client is fetched again because it belongs to one login: the loop below ends when
    // client() turns null.
    c = sdk->client();
    c->OnEnterGameButtonClicked();
    while (sdk->client() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The token must be the one from the login, which shows that the second flow ran and did not
    // just keep tok-register-secret.
    ASSERT_EQ(sdk->SdkToken(), std::optional<std::string>("tok-login-secret"));
    // Closing the loggers comes before reading, so that text still held in a buffer is in the
    // files.
    Log::CloseAll();

    // Two values derived from the password are searched for like the password itself: its MD5, and
    // the MD5 of that hash followed by the server's challenge.
    const std::string hash = account::GenerateMD5("PlainPassword42");
    const std::string response = account::GenerateMD5(hash + server.challenge);
    const std::string applog = ReadFile(std::filesystem::path(Config::ExternalPath()) / "applog.txt");
    const std::string engine = ReadFile(std::filesystem::path(Config::ExternalPath()) / "engine.txt");
    // These four lines prove that the agent message, its parse failure, the requests and the JSON
    // parsing were all logged. Without them, the searches below would also pass on empty files.
    ASSERT_NE(applog.find("receive message from android"), std::string::npos) << applog;
    ASSERT_NE(applog.find("parse message failed"), std::string::npos) << applog;
    ASSERT_NE(engine.find("final request url is : "), std::string::npos) << engine;
    ASSERT_NE(engine.find("parsing json string : "), std::string::npos) << engine;
    // Eight values are looked for in both files. The checks are non-fatal, so one run names every
    // leak.
    for (const std::string& secret : {std::string("AndroidTokenXYZ"), std::string("PlainPassword42"), hash, response,
                                      std::string("tok-register-secret"), std::string("tok-login-secret"),
                                      std::string("RealNameOfUser"), std::string("11010519491231002X")}) {
        EXPECT_EQ(applog.find(secret), std::string::npos) << secret << " in applog.txt";
        EXPECT_EQ(engine.find(secret), std::string::npos) << secret << " in engine.txt";
    }
}

}  // namespace
}  // namespace stalwyn::test
