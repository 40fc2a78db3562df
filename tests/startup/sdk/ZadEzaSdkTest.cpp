// The platform login wrapper against the scriptable login SDK: the login flow and its funnel, the
// script callback's events, the compliance codes, and results raised on other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "startup/sdk/SdkTestSupport.h"
#include "startup/sdk/login/SdkMainThread.h"

namespace stalwyn::test {
namespace {

using sdk::LoginAccount;
using sdk::LoginResult;

// Builds an account whose ids can be told apart: u1 gives unionId u1 and openId open-u1. The tests
// look for the unionId in the callback's JSON, in the compliance checks and in GetUserId.
LoginAccount Account(const std::string& unionId) {
    LoginAccount account;
    account.unionId = unionId;
    account.openId = "open-" + unionId;
    account.accessToken = sdk::LoginAccessToken{"kid-1", "mac", "mac-key-secret", "hmac-sha-1", {"basic_info"}};
    return account;
}

// Records what the wrapper sends out on two paths: steps_ holds the tracking numbers and events_
// the type and text given to the script callback. The analytics events come from Events() in the
// base.
class ZadEzaSdkTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        ZadEzaSdk::trackingSink = [this](TrackingType step) { steps_.push_back(static_cast<int>(step)); };
        sdk_ = ZadEzaSdk::Instance();
        sdk_->SetLuaCallBack([this](int32_t type, const std::string& json) { events_.emplace_back(type, json); });
    }
    void TearDown() override {
        // The sink is static and captures this fixture, so it must be cleared before the fixture
        // goes.
        ZadEzaSdk::trackingSink = nullptr;
        SdkTest::TearDown();
    }
    std::shared_ptr<ZadEzaSdk> sdk_;
    std::vector<int> steps_;
    std::vector<std::pair<int, std::string>> events_;
};

TEST_F(ZadEzaSdkTest, ASuccessfulLoginCallsBackWithTheAccountAndStartsTheComplianceCheck) {
    // Login alone reports step 5001 and zadeza_login and asks the SDK for the basic_info scope;
    // nothing reaches the script until the SDK answers.
    sdk_->Login();
    EXPECT_EQ(steps_, std::vector<int>{5001});
    EXPECT_EQ(Events(), std::vector<std::string>{"zadeza_login"});
    ASSERT_EQ(login_->logins.size(), 1u);
    EXPECT_EQ(login_->logins[0], std::vector<std::string>{"basic_info"});
    login_->CompleteLoginSuccess(Account("u1"));

    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].first, 1);
    EXPECT_EQ(nlohmann::json::parse(events_[0].second)["unionId"], "u1");
    // Success does two things in one go: it calls the script with type 1, and it starts a
    // compliance check under the unionId, which adds step 6001 and check_compliance.
    EXPECT_EQ(login_->complianceChecks, std::vector<std::string>{"u1"});
    EXPECT_EQ(steps_, (std::vector<int>{5001, 6001}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"zadeza_login", "check_compliance"}));

    // While the state is 0 the query returns 0 and asks again, so the checks go from 1 to 2. Code
    // 500 then sets state 2, and further queries only return it.
    EXPECT_EQ(sdk_->CheckAntiAddiction(), 0) << "state 0: a new check";
    EXPECT_EQ(login_->complianceChecks.size(), 2u);
    login_->RaiseCompliance(500);
    EXPECT_EQ(sdk_->CheckAntiAddiction(), 2);
    EXPECT_EQ(login_->complianceChecks.size(), 2u) << "no new check once settled";

    // A second login on the same run keeps the state and starts no check.
    sdk_->Login();
    login_->CompleteLoginSuccess(Account("u1"));
    EXPECT_EQ(events_.size(), 2u);
    // The script hears of the second login, but with the state already at 2 the number of checks
    // stays at 2.
    EXPECT_EQ(login_->complianceChecks.size(), 2u);
}

TEST_F(ZadEzaSdkTest, CancelAndFailureReportErrorAndAFailingCallbackGivesTwoAfterOne) {
    sdk_->Login();
    login_->CompleteLogin(LoginResult{LoginResult::Kind::Cancelled, {}, {}});
    sdk_->Login();
    login_->CompleteLogin(LoginResult{LoginResult::Kind::Failed, {}, "network down"});
    ASSERT_EQ(events_.size(), 2u);
    // Cancelling and failing look alike to the script: type 2 with the fixed text Error. The SDK's
    // own message, network down, is not passed on.
    EXPECT_EQ(events_[0], std::make_pair(2, std::string("Error")));
    EXPECT_EQ(events_[1], std::make_pair(2, std::string("Error")));
    EXPECT_FALSE(sdk_->currentAccount());

    int calls = 0;
    sdk_->SetLuaCallBack([&](int32_t type, const std::string&) {
        events_.emplace_back(type, "");
        // The call is recorded before the throw, so both calls show up: type 1 for the success,
        // then type 2 because the callback itself failed.
        if (++calls == 1) throw std::runtime_error("script error");
    });
    sdk_->Login();
    login_->CompleteLoginSuccess(Account("u2"));
    ASSERT_EQ(events_.size(), 4u);
    EXPECT_EQ(events_[2].first, 1);
    EXPECT_EQ(events_[3].first, 2);
}

TEST_F(ZadEzaSdkTest, ComplianceCodes) {
    // Each row gives a code and its effects; state is the value expected afterwards, when it was 7
    // before. Only 500 and 1100 count as success, and of the three codes that log out only 1001
    // starts a new login.
    const struct {
        int code;
        int state;
        bool success;  // tracking 6002 and "check_compliance_success"
        bool loggedOut;
        bool newLogin;
    } cases[] = {
        {500, 2, true, false, false},  {1100, 1, true, false, false}, {1200, 0, false, false, false},
        {1000, 0, false, true, false}, {9002, 0, false, true, false}, {1001, 0, false, true, true},
        {1030, 7, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        sdk_->Login();
        login_->CompleteLoginSuccess(Account("u"));
        // 7 is a value that none of these codes sets, so a code that leaves the state alone (1030)
        // can be told from one that resets it to 0 (1200).
        sdk_->SethasAntiAddictionState(7);
        steps_.clear();
        // The recorders keep growing over the cases, so each case compares against counts taken
        // just before its code is raised.
        const size_t eventBase = Events().size();
        const int logouts = login_->logoutCount;
        const size_t logins = login_->logins.size();
        login_->RaiseCompliance(c.code, "msg");
        EXPECT_EQ(sdk_->hasAntiAddictionState(), c.state);
        EXPECT_EQ(std::count(steps_.begin(), steps_.end(), 6002), c.success ? 1 : 0);
        auto events = Events();
        // Drops the events from before the code, including those of this case's own login.
        events.erase(events.begin(), events.begin() + static_cast<long>(eventBase));
        EXPECT_EQ(std::count(events.begin(), events.end(), "check_compliance_success"), c.success ? 1 : 0);
        EXPECT_EQ(login_->logoutCount - logouts, c.loggedOut ? 1 : 0);
        EXPECT_EQ(sdk_->currentAccount().has_value(), !c.loggedOut);
        EXPECT_EQ(login_->logins.size() - logins, c.newLogin ? 1u : 0u);
        // The steps were cleared before the code was raised, so a leading 5001 can only come from
        // the login that the code started.
        if (c.newLogin) { EXPECT_EQ(steps_.front(), 5001); }
        // Code 1001 leaves its new login open; it is cancelled here so that the next case starts
        // without a pending one.
        if (login_->HasPendingLogin()) login_->CompleteLogin(LoginResult{LoginResult::Kind::Cancelled, {}, {}});
    }
}

TEST_F(ZadEzaSdkTest, QueriesWithoutALogin) {
    EXPECT_EQ(sdk_->GetAccessTokenJson(), "");
    // With nobody logged in the state is 0 too, but no check starts, since there is no account to
    // check.
    EXPECT_EQ(sdk_->CheckAntiAddiction(), 0);
    EXPECT_TRUE(login_->complianceChecks.empty());
    // The optional tells a callback given empty text from one that was never called.
    std::optional<std::string> id;
    sdk_->GetUserId([&](const std::string& v) { id = v; });
    EXPECT_EQ(id, std::optional<std::string>(""));

    sdk_->Login();
    login_->CompleteLoginSuccess(Account("u9"));
    sdk_->GetUserId([&](const std::string& v) { id = v; });
    EXPECT_EQ(id, std::optional<std::string>("u9"));
    EXPECT_EQ(nlohmann::json::parse(sdk_->GetAccessTokenJson())["kid"], "kid-1");
    // The user id is read from the SDK's current account at the time of the call, and an exception
    // from there passes through to the caller.
    login_->currentAccountThrows = true;
    EXPECT_THROW(sdk_->GetUserId([](const std::string&) {}), std::runtime_error);
    sdk_->Logout();
    EXPECT_EQ(sdk_->GetAccessTokenJson(), "");
    EXPECT_EQ(sdk_->hasAntiAddictionState(), 0);
}

// Results the SDK raises on its own threads run on the main thread, at the next drain.
TEST_F(ZadEzaSdkTest, ResultsFromOtherThreadsWaitForTheMainThread) {
    // With this installed, results are queued until Drain; the other tests here run without it and
    // see them at once.
    SdkMainThread::Install();
    sdk_->Login();
    const auto mainThread = std::this_thread::get_id();
    // A default id stands for no thread, so it also serves below as the sign that the callback has
    // not run.
    std::thread::id calledOn;
    sdk_->SetLuaCallBack([&](int32_t, const std::string&) { calledOn = std::this_thread::get_id(); });
    // The join ends the thread before the checks read anything, so an unchanged calledOn means
    // that the result is waiting and not merely late.
    std::thread([&] {
        login_->CompleteLoginSuccess(Account("t"));
        login_->RaiseCompliance(500);
    }).join();
    EXPECT_EQ(calledOn, std::thread::id());
    EXPECT_EQ(sdk_->hasAntiAddictionState(), 0);
    // Both queued results run here on the main thread: the login calls the script, and code 500
    // moves the state from 0 to 2.
    SdkMainThread::Drain();
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(sdk_->hasAntiAddictionState(), 2);
    SdkMainThread::Uninstall();
}

}  // namespace
}  // namespace stalwyn::test
