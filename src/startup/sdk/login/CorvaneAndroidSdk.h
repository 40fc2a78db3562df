#pragma once
// The bridge to the Android-side login agent "com.corvane.stalwyn.SdkAgent": one-way static calls
// out, JSON replies back through AndroidMessage.
#include "startup/sdk/login/SdkBase.h"

namespace stalwyn {

class CorvaneAndroidSdk : public SdkBase {
public:
    static constexpr const char* AndroidClassName = "com.corvane.stalwyn.SdkAgent";
    static constexpr const char* LoginMethodName = "login";
    static constexpr const char* LogoutMethodName = "logout";
    static constexpr const char* SwitchAccountMethodName = "switchAccount";
    static constexpr const char* TestSdkExistMethodName = "testSdkExist";
    static constexpr const char* QuitMethodName = "quit";

    /// Created on first use; subscribes itself to the Android replies then.
    static std::shared_ptr<CorvaneAndroidSdk> Instance();
    static void ResetInstance();
    /// Whether the Android agent answers "testSdkExist"; any failure gives false.
    static bool HasAndroidSdk();

    std::string GetChannel() override { return "corvane"; }
    void Login() override;
    void Logout() override;
    void SwitchAccount() override;
    /// Takes the account from a login reply. The fields are read whole first: a reply with one
    /// bad field throws and changes nothing.
    void OnLogin(const nlohmann::json& jsonString) override;
};

}  // namespace stalwyn
