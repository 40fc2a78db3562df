#pragma once
// No login service at all: a logged-in, real-name-verified user of age 25; every operation does
// nothing.
#include "startup/sdk/login/SdkBase.h"

namespace stalwyn {

class NoSdk : public SdkBase {
public:
    NoSdk();
    static std::shared_ptr<NoSdk> Instance();
    static void ResetInstance();

    std::string GetChannel() override { return "noSdk"; }
    void Login() override {}
    void Logout() override {}
    void SwitchAccount() override {}
};

}  // namespace stalwyn
