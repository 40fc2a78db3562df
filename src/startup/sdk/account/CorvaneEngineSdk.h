#pragma once
// The e-mail account login wrapper: opens the account dialog and takes the account from its login
// or registration reply. Dormant: nothing in the client creates it.
#include "startup/sdk/account/CorvaneSdkClient.h"
#include "startup/sdk/login/SdkBase.h"

namespace stalwyn {

class CorvaneEngineSdk : public SdkBase {
public:
    CorvaneEngineSdk() { _hasFinished = false; }
    static std::shared_ptr<CorvaneEngineSdk> Instance();
    static void ResetInstance();

    std::string GetChannel() override { return "corvane"; }
    void Login() override { OpenSdkClient(); }
    void Logout() override {}
    void SwitchAccount() override { Login(); }
    void OpenSdkClient();
    /// Takes the account from a reply with "messageType" 1; the fields are read whole first, so a
    /// reply with a bad field throws and changes nothing.
    void OnSendMessage(const nlohmann::json& json);
    void OnDestroy();
    void ReceiveMesageFromSdk(const std::string& message);

    CorvaneSdkClient* client() const { return _corvaneSdkClient.get(); }

private:
    std::unique_ptr<CorvaneSdkClient> _corvaneSdkClient;
    /// A closed dialog waits here until the frame after, since it closes from its own handlers.
    std::vector<std::unique_ptr<CorvaneSdkClient>> closing_;
};

}  // namespace stalwyn
