#pragma once
// A scriptable login SDK for tests: records the initialisations, scopes and compliance checks,
// holds the last login's completion until the test answers it (success, cancel, failure), and
// raises compliance codes on demand, optionally from another thread.
#include <vector>

#include "platform/sdk/LoginSdk.h"

namespace stalwyn::sdk {

class FakeLoginSdk : public LoginSdk {
public:
    int initCount = 0;
    std::optional<ComplianceOptions> lastCompliance;
    LoginSdkOptions lastOptions;
    std::vector<std::vector<std::string>> logins;
    std::vector<std::string> complianceChecks;
    int logoutCount = 0;
    std::optional<LoginAccount> current;
    bool currentAccountThrows = false;

    void Init(const LoginSdkOptions& options) override;
    void Init(const LoginSdkOptions& options, const ComplianceOptions& compliance) override;
    void Login(const std::vector<std::string>& scopes, LoginDone done) override;
    void GetCurrentAccount(AccountDone done) override;
    void Logout() override;
    void RegisterComplianceCallback(ComplianceHandler handler) override { compliance_ = std::move(handler); }
    void StartCompliance(const std::string& userIdentifier) override;

    bool HasPendingLogin() const { return static_cast<bool>(pending_); }
    /// Answers the waiting login; the account becomes current on success.
    void CompleteLogin(const LoginResult& result);
    void CompleteLoginSuccess(const LoginAccount& account);
    void RaiseCompliance(int code, const std::string& errorMsg = "");
    bool HasComplianceCallback() const { return static_cast<bool>(compliance_); }

private:
    LoginDone pending_;
    ComplianceHandler compliance_;
};

}  // namespace stalwyn::sdk
