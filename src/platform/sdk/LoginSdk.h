#pragma once
// The outside platform login and age-compliance SDK as the client uses it. A device build binds
// the vendor's SDK behind this; builds without one use NullLoginSdk, and tests FakeLoginSdk.
// Completions and compliance callbacks may arrive on any thread; the caller hands them on to its
// main thread.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace stalwyn::sdk {

/// The access token of an account.
struct LoginAccessToken {
    std::string kid, tokenType, macKey, macAlgorithm;
    std::set<std::string> scopeSet;
};

/// The account of a login, as the SDK reports it.
struct LoginAccount {
    std::optional<LoginAccessToken> accessToken;
    std::string openId, unionId, name, avatar, email;
};

nlohmann::json ToJson(const LoginAccessToken& token);
nlohmann::json ToJson(const LoginAccount& account);

struct LoginSdkOptions {
    std::string clientId, clientToken;
    bool enableLog = true;
    int region = 0;             // 0: mainland China
    int preferredLanguage = 1;  // 1: simplified Chinese
};

struct ComplianceOptions {
    bool showSwitchAccount = true;
    bool useAgeRange = false;
};

/// The outcome of a login: an account, or a cancellation, or a failure with its text.
struct LoginResult {
    enum class Kind { Success, Cancelled, Failed };
    Kind kind = Kind::Failed;
    LoginAccount account;
    std::string error;
};

class LoginSdk {
public:
    using LoginDone = std::function<void(const LoginResult&)>;
    using AccountDone = std::function<void(const std::optional<LoginAccount>&)>;
    using ComplianceHandler = std::function<void(int code, const std::string& errorMsg)>;

    virtual ~LoginSdk() = default;
    virtual void Init(const LoginSdkOptions& options) = 0;
    virtual void Init(const LoginSdkOptions& options, const ComplianceOptions& compliance) = 0;
    virtual void Login(const std::vector<std::string>& scopes, LoginDone done) = 0;
    /// The current account, none when logged out. May throw.
    virtual void GetCurrentAccount(AccountDone done) = 0;
    virtual void Logout() = 0;
    virtual void RegisterComplianceCallback(ComplianceHandler handler) = 0;
    virtual void StartCompliance(const std::string& userIdentifier) = 0;
};

/// A build without the login service: every login fails with "no login service in this build",
/// there is never an account, and no compliance result ever arrives.
class NullLoginSdk : public LoginSdk {
public:
    void Init(const LoginSdkOptions&) override {}
    void Init(const LoginSdkOptions&, const ComplianceOptions&) override {}
    void Login(const std::vector<std::string>&, LoginDone done) override;
    void GetCurrentAccount(AccountDone done) override;
    void Logout() override {}
    void RegisterComplianceCallback(ComplianceHandler) override {}
    void StartCompliance(const std::string&) override {}
};

}  // namespace stalwyn::sdk
