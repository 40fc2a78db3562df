/*
 * Notes what each login call was given and lets a test play the service's part. Login parks its
 * completion; CompleteLogin answers it later and, on success, sets the account that
 * GetCurrentAccount reports until Logout clears it.
 */
#include "platform/sdk/FakeLoginSdk.h"

#include <stdexcept>

namespace stalwyn::sdk {

void FakeLoginSdk::Init(const LoginSdkOptions& options) {
    ++initCount;
    lastOptions = options;
}

void FakeLoginSdk::Init(const LoginSdkOptions& options, const ComplianceOptions& compliance) {
    ++initCount;
    lastOptions = options;
    lastCompliance = compliance;
}

void FakeLoginSdk::Login(const std::vector<std::string>& scopes, LoginDone done) {
    logins.push_back(scopes);
    // A second login before the first is answered replaces the waiting completion.
    pending_ = std::move(done);
}

void FakeLoginSdk::GetCurrentAccount(AccountDone done) {
    if (currentAccountThrows) throw std::runtime_error("account service unavailable");
    if (done) done(current);
}

void FakeLoginSdk::Logout() {
    ++logoutCount;
    current.reset();
}

void FakeLoginSdk::StartCompliance(const std::string& userIdentifier) {
    complianceChecks.push_back(userIdentifier);
}

void FakeLoginSdk::CompleteLogin(const LoginResult& result) {
    // The completion is taken out before it runs, so it may start another login without that one
    // being cleared.
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (result.kind == LoginResult::Kind::Success) current = result.account;
    if (done) done(result);
}

void FakeLoginSdk::CompleteLoginSuccess(const LoginAccount& account) {
    CompleteLogin(LoginResult{LoginResult::Kind::Success, account, {}});
}

void FakeLoginSdk::RaiseCompliance(int code, const std::string& errorMsg) {
    if (compliance_) compliance_(code, errorMsg);
}

}  // namespace stalwyn::sdk
