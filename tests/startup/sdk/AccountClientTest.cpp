// The e-mail account client against a local account service: registration through the four pages,
// the remembered challenge login, the service and transport failures, and the input checks.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/http/HttpRoutineRunner.h"
#include "platform/device/PlayerPrefs.h"
#include "startup/sdk/AccountServer.h"
#include "startup/sdk/account/AccountChecks.h"
#include "startup/sdk/account/CorvaneEngineSdk.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using Stage = CorvaneSdkClient::StageType;

// Drives the account client as a player would, by filling its input fields and calling its button
// handlers, against an AccountServer that records each request. Input checks answer at once, while
// service calls run as routines and need StepUntil before their outcome can be read. A successful
// login passes from the client to the CorvaneEngineSdk wrapper, which then drops the client, so
// pointers to it are fetched again after each login. The service address and the credential store
// are static settings that SetUp points at this fixture's own objects. The last two tests check
// the format and encoding helpers without a service.
class AccountClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CorvaneSdkClient::ServerUrl() = server_.Base();
        // Kept in memory and shared with the fixture, so tests can plant a remembered hash and
        // read back what was saved.
        CorvaneSdkClient::SetCredentialStore(store_);
    }
    void TearDown() override {
        // The address is static and would otherwise still name a service that ends with this
        // fixture.
        CorvaneSdkClient::ServerUrl().clear();
        EngineTest::TearDown();
    }
    AccountServer server_;
    std::shared_ptr<sdk::MemoryCredentialStore> store_ = std::make_shared<sdk::MemoryCredentialStore>();
};

TEST_F(AccountClientTest, RegistrationWalksThePagesAndLogsTheWrapperIn) {
    auto sdk = CorvaneEngineSdk::Instance();
    EXPECT_FALSE(sdk->HasFinished());
    sdk->Login();
    CorvaneSdkClient* c = sdk->client();
    ASSERT_NE(c, nullptr);
    sdk->Login();
    EXPECT_EQ(sdk->client(), c) << "a second Login while open does nothing";
    EXPECT_EQ(c->_currentStageType, Stage::LoginByEmail);
    EXPECT_EQ(c->typePage, 3);
    EXPECT_EQ(c->title, "邮箱登录");
    EXPECT_TRUE(c->secondInput.masked);

    c->OnRegisterButtonClicked();
    EXPECT_EQ(c->_currentStageType, Stage::RegisterByEmail_Email);
    EXPECT_TRUE(c->backVisible);
    c->firstInput.text = "not an email";
    c->OnConfirmButtonClicked();
    EXPECT_EQ(c->tipText, "请输入正确的邮箱");
    // Mixed case on purpose: the page text, the request, the user id and the saved address below
    // must all keep it as typed.
    c->firstInput.text = "Player.One@Example.com";
    c->OnConfirmButtonClicked();
    // The page changes without a step, so no reply is awaited here. The address is confirmed twice
    // in this test, yet the service sees a single mailcheck.
    ASSERT_EQ(c->_currentStageType, Stage::RegisterByEmail_Password);
    EXPECT_EQ(c->passwordPageTip, "您填写的邮箱是Player.One@Example.com，请确认后设置密码");
    c->OnConfirmButtonClicked();
    EXPECT_EQ(c->tipText, "密码不能为空");
    // Only the first field is filled, so the check gets past the empty-password tip and stops at
    // the mismatch.
    c->firstInput.text = "pw-1";
    c->OnConfirmButtonClicked();
    EXPECT_EQ(c->tipText, "两次密码不一样");
    // Back restores the e-mail; forward again.
    c->OnBackButtonClicked();
    EXPECT_EQ(c->firstInput.text, "Player.One@Example.com");
    c->OnConfirmButtonClicked();
    c->firstInput.text = c->secondInput.text = "s3cret pass";
    c->OnConfirmButtonClicked();
    ASSERT_EQ(c->_currentStageType, Stage::RealName);
    EXPECT_FALSE(c->secondInput.masked);
    c->firstInput.text = "张三";
    // 17 digits, one short of the 18-character form.
    c->secondInput.text = "12345678901234567";
    c->OnConfirmButtonClicked();
    EXPECT_EQ(c->tipText, "请输入正确的身份证号");
    // Now the number is valid and the name is not, so each of the two tips is provoked by one
    // wrong field alone.
    c->firstInput.text = "";
    c->secondInput.text = "11010519491231002x";
    c->OnConfirmButtonClicked();
    EXPECT_EQ(c->tipText, "请输入正确的姓名");
    c->firstInput.text = "张三";
    c->OnConfirmButtonClicked();
    // Mail check and registration run one after the other as requests, so frames must pass. Once
    // logged in, the wrapper has let go of the client and c is not used again.
    ASSERT_TRUE(StepUntil([&] { return sdk->HasLogined(); }));

    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/GMServer/mailcheck");
    const auto& reg = seen[1].json;
    // Registration sends the plain MD5 of the password; a login hashes that once more with a
    // challenge, as the next test shows.
    EXPECT_EQ(reg["password"], account::GenerateMD5("s3cret pass"));
    EXPECT_EQ(reg["appid"], "120078");
    EXPECT_EQ(reg["userinfo"][0], (nlohmann::json{{"type", "102"}, {"userInfo", "张三"}}));
    EXPECT_EQ(reg["userinfo"][1]["userInfo"], "11010519491231002x");
    EXPECT_EQ(reg["device"]["deviceOS"], "Windows");
    // Keys in the service's order, compact, form-encoded with a lower-case escape.
    EXPECT_EQ(seen[1].rawQuery.rfind("%7b%22username%22%3a%22Player.One%40Example.com%22%2c%22type%22", 0), 0u) << seen[1].rawQuery;

    EXPECT_EQ(sdk->sdkUserId(), std::optional<std::string>("u-Player.One@Example.com"));
    EXPECT_EQ(sdk->SdkToken(), std::optional<std::string>("tok-register-secret"));
    EXPECT_EQ(sdk->ChannelId(), ChannelId::CorvaneEngine);
    EXPECT_EQ(sdk->Age(), 23);
    EXPECT_TRUE(sdk->IsRealName());
    EXPECT_TRUE(sdk->HasFinished());
    EXPECT_EQ(sdk->client(), nullptr) << "the dialog closed";
    // The address goes to PlayerPrefs and the password hash to the credential store; a remembered
    // login needs both.
    EXPECT_EQ(engine::PlayerPrefs::GetString("sdkEmail"), "Player.One@Example.com");
    EXPECT_EQ(store_->values.at("sdkHashedPassword"), account::GenerateMD5("s3cret pass"));
}

TEST_F(AccountClientTest, ARememberedLoginUsesTheStoredHashUntilANewPasswordIsTyped) {
    const std::string hash = account::GenerateMD5("old password");
    server_.AddUser("a@b.cn", hash);
    // Both halves have to be stored before Login(), which fills the fields while it opens the
    // page.
    engine::PlayerPrefs::SetString("sdkEmail", "a@b.cn");
    store_->values["sdkHashedPassword"] = hash;

    auto sdk = CorvaneEngineSdk::Instance();
    sdk->Login();
    CorvaneSdkClient* c = sdk->client();
    EXPECT_EQ(c->firstInput.text, "a@b.cn");
    // The nine characters are filler: the real password has twelve and its hash 32, so the field
    // gives away neither.
    EXPECT_EQ(c->secondInput.text.size(), 9u);
    EXPECT_FALSE(c->secondInput.placeholderVisible);
    c->OnEnterGameButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return sdk->HasLogined(); }));
    const auto seen = server_.seen();
    ASSERT_EQ(seen.size(), 2u);
    // The first request fetches the challenge, "c-4711" here; the second sends MD5(stored hash +
    // challenge). The stored value is already a hash and must not be hashed again on its own.
    EXPECT_EQ(seen[1].json["password"], account::GenerateMD5(hash + "c-4711"));
    EXPECT_EQ(sdk->Age(), 31);
    EXPECT_FALSE(sdk->IsRealName());

    // Typing a password drops the remembered hash: the typed one is sent (and is wrong here).
    sdk->Login();
    // The first login closed the dialog, so this Login() opened a new client and the old pointer
    // must not be used.
    c = sdk->client();
    c->secondInput.text = "typed";
    // Assigning the text does not raise the change event, so the test calls the handler itself; it
    // is what makes the client forget the stored hash.
    c->OnSecondInputChanged();
    c->OnEnterGameButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return c->tipText == "登录失败 : 账号或密码错误"; }));
    // A typed password is hashed first and then again with the challenge, so it reaches the
    // service in the same form as a remembered one.
    EXPECT_EQ(server_.seen().back().json["password"], account::GenerateMD5(account::GenerateMD5("typed") + "c-4711"));
    EXPECT_NE(sdk->client(), nullptr) << "the dialog stays on its page";
}

TEST_F(AccountClientTest, ServiceAndTransportFailuresEndInTips) {
    auto sdk = CorvaneEngineSdk::Instance();
    sdk->Login();
    CorvaneSdkClient* c = sdk->client();
    // Runs the registration routine directly, past the pages and their checks, and returns whether
    // it left a result; an empty optional means failure.
    const auto register_ = [&] {
        c->_email = "x@y.com";
        c->_password = "p";
        auto result = std::make_shared<std::optional<nlohmann::json>>();
        bool done = false;
        // Takes all it needs as parameters because a coroutine copies those into its frame, while
        // captures would stay in the lambda object.
        auto run = [](CorvaneSdkClient* client, std::shared_ptr<std::optional<nlohmann::json>> r, bool* flag) -> engine::Routine {
            co_await client->RegisterByEmail(r);
            *flag = true;
        };
        NetWork::HttpRoutineRunner::Run(run(c, result, &done));
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return result->has_value();
    };
    server_.mailCheckCode = -1001;
    EXPECT_FALSE(register_());
    EXPECT_EQ(c->tipText, "注册失败 : 邮箱已被注册");
    // A code without a text of its own is shown as the bare number, unlike -1001 above.
    server_.mailCheckCode = -7;
    EXPECT_FALSE(register_());
    EXPECT_EQ(c->tipText, "注册失败 : -7");

    CorvaneSdkClient::ServerUrl() = server_.Base("/broken");
    // Tips have been counted since the dialog opened, so only the difference belongs to this call.
    const int before = c->tipPlays;
    EXPECT_FALSE(register_());
    EXPECT_EQ(c->tipPlays - before, 3) << "the HTTP error, the parser's message, the failed-registration text";
    // With no usable reply there is no service code to show, and -99999 takes its place; the
    // unreadable reply below ends in the same number on the login path.
    EXPECT_EQ(c->tipText, "注册失败 : -99999");
    EXPECT_FALSE(c->touchBlocked) << "the blocking layer lets touches through again";

    CorvaneSdkClient::ServerUrl() = server_.Base("/garbage");
    c->firstInput.text = "x@y.com";
    c->secondInput.text = "p";
    c->OnEnterGameButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return c->tipText == "登录失败 : -99999"; }));

    // A bad e-mail and an empty password stop before the service.
    const size_t requests = server_.seen().size();
    c->firstInput.text = "bad";
    c->secondInput.text = "";
    c->OnEnterGameButtonClicked();
    EXPECT_EQ(c->tipText, "登录信息输入错误");
    EXPECT_EQ(server_.seen().size(), requests);
    c->OnNoClickCellClicked();
    EXPECT_EQ(c->tipText, "正在等待请求");
}

TEST_F(AccountClientTest, TheWrapperIgnoresOtherMessagesAndRefusesABadOneWhole) {
    auto sdk = CorvaneEngineSdk::Instance();
    // Carries a user id and an age, but type 2 is not the login message, so nothing is taken from
    // it.
    sdk->OnSendMessage({{"messageType", 2}, {"userid", "u"}, {"age", 3}});
    EXPECT_FALSE(sdk->HasLogined());
    // Numbers may also arrive as strings: "40" is read as the age 40.
    sdk->OnSendMessage({{"messageType", 1}, {"userid", "u1"}, {"token", "t"}, {"age", "40"}, {"shimingrenzheng", "1"}});
    // The user id "u2" is fine and only the age fails to parse. That u1 and 40 survive shows that
    // a message is stored only once all of it has been read.
    EXPECT_THROW(sdk->OnSendMessage({{"messageType", 1}, {"userid", "u2"}, {"age", "forty"}}), std::invalid_argument);
    EXPECT_EQ(sdk->sdkUserId(), std::optional<std::string>("u1"));
    EXPECT_EQ(sdk->Age(), 40);
}

TEST(AccountChecksTest, EmailFormats) {
    // Among the refused: a domain without a dot, a last label of one letter or of 25, an address
    // in brackets with three numbers instead of four, and a quoted name whose closing quote is
    // escaped by a backslash and so never closes.
    const struct {
        const char* email;
        bool ok;
    } cases[] = {
        {"a@b.cn", true},           {"First.Last@Sub.Example.COM", true}, {"a+tag_1@x-y.io", true},
        {"\"quoted@part\"@host.org", true}, {"u@[192.168.1.20]", true},   {"9@a.b-c.de", true},
        {"", false},                {"a@b", false},                   {"a..b@c.com", false},
        {".a@c.com", false},        {"a.@c.com", false},              {"a@-b.com", false},
        {"a@b.c", false},           {"a@b.com-", false},              {"\"a\\\"@b.com", false},
        {"a@[1.2.3]", false},       {"a b@c.com", false},             {"a@b.abcdefghijklmnopqrstuvwxy", false},
    };
    for (const auto& c : cases) EXPECT_EQ(account::CheckEmailFormat(c.email), c.ok) << c.email;
    // Long hostile input is answered at once, without deep backtracking.
    EXPECT_FALSE(account::CheckEmailFormat(std::string(100000, 'a') + "@" + std::string(100000, '.')));
}

TEST(AccountChecksTest, IdentityNumbersHashesAndEncoding) {
    // The 18-character form may end in x of either case. A number of 13 digits passes and one of
    // 15 does not, and a leading zero is refused at both accepted lengths.
    EXPECT_TRUE(account::CheckIdFormat("12345678901234567x"));
    EXPECT_TRUE(account::CheckIdFormat("12345678901234567X"));
    EXPECT_TRUE(account::CheckIdFormat("1234567890123"));
    EXPECT_FALSE(account::CheckIdFormat("123456789012345"));
    EXPECT_FALSE(account::CheckIdFormat("02345678901234567x"));
    EXPECT_FALSE(account::CheckIdFormat("0234567890123"));
    EXPECT_EQ(account::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The second argument switches the hex digits to upper case; the default is lower case, which
    // the service comparisons above rely on.
    EXPECT_EQ(account::GenerateMD5("abc", true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(account::GenerateMD5(""), "");
    // A space becomes a plus and -_.!*() stay as they are, while ~ is escaped. Text outside ASCII
    // is escaped per UTF-8 byte, so é gives %c3%a9.
    EXPECT_EQ(account::FormUrlEncode("a b-_.!*()~{\"k\":1}é"), "a+b-_.!*()%7e%7b%22k%22%3a1%7d%c3%a9");
    EXPECT_EQ(account::GetErrorCodeMessage(-1401), "用户名不存在");
    EXPECT_EQ(account::GetErrorCodeMessage(-5605), "身份证绑定次数已达上限");
}

}  // namespace
}  // namespace stalwyn::test
