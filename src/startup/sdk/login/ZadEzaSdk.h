#pragma once
// The login wrapper over the outside platform login and age-compliance SDK. The scripts start the
// login, receive the account as JSON through the SdkBase callback, ask for the user id and the
// access token, and poll the age-compliance state. Completions and compliance results the SDK
// raises on other threads are handed to the main thread first.
#include <atomic>

#include "net/tracking/TrackingType.h"
#include "platform/sdk/LoginSdk.h"
#include "startup/sdk/login/SdkBase.h"

namespace stalwyn {

class ZadEzaSdk : public SdkBase {
public:
    static constexpr int32_t AntiAddictionState_NotChecked = 0;
    static constexpr int32_t AntiAddictionState_NonCompliant = 1;
    static constexpr int32_t AntiAddictionState_Compliant = 2;

    /// Created on first use, then InitSDK.
    static std::shared_ptr<ZadEzaSdk> Instance();
    static void ResetInstance();
    /// The SDK behind the wrapper; the null SDK until the platform installs one. Null restores it.
    /// Takes effect for the next wrapper created.
    static void SetPlatformSdk(std::shared_ptr<sdk::LoginSdk> platformSdk);

    /// The credentials the login service issued to the game (settings of the build).
    static std::string _clientId;
    static std::string _clientToken;
    /// Where the login funnel's tracking steps go; null posts them through NetManager.Tracking.
    static inline std::function<void(TrackingType)> trackingSink;

    ZadEzaSdk();

    void InitSDK();
    std::string GetChannel() override { return "zadeza"; }
    void Login() override;
    void LoginAsync();
    void Logout() override;
    void SwitchAccount() override;
    /// Delivers the current account's union id ("" with a warning when logged out). A failure of
    /// the SDK call propagates.
    void GetUserId(std::function<void(const std::string&)> done);
    std::string GetAccessTokenJson() const;
    int32_t CheckAntiAddiction();
    void StartCheckCompliance(const std::string& userIdentifier);
    void ComplianceCallback(int32_t code, const std::string& errorMsg);

    int32_t hasAntiAddictionState() const { return antiAddictionState_; }
    void SethasAntiAddictionState(int32_t value) { antiAddictionState_ = value; }
    const std::optional<sdk::LoginAccount>& currentAccount() const { return _currentAccount; }

private:
    void OnLoginResult(const sdk::LoginResult& result);

    std::shared_ptr<sdk::LoginSdk> sdk_;
    std::optional<sdk::LoginAccount> _currentAccount;
    int32_t antiAddictionState_ = AntiAddictionState_NotChecked;
};

}  // namespace stalwyn
