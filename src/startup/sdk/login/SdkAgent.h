#pragma once
// The scripts' facade over the login wrapper. In this client it always wraps the platform login
// and age-compliance wrapper ZadEzaSdk, created (and its SDK initialised) with the agent.
#include "startup/sdk/login/SdkBase.h"

namespace stalwyn {

class SdkAgent {
public:
    static std::shared_ptr<SdkAgent> Instance() { return CreateInstance(); }
    static std::shared_ptr<SdkAgent> CreateInstance();
    static void ResetInstance();

    std::optional<std::string> SdkUserId() const;
    std::optional<std::string> SdkToken() const;
    stalwyn::ChannelId ChannelId() const;
    int32_t Age() const;
    bool IsRealName() const;
    bool HasLogined() const;
    bool HasFinished() const;
    /// The wrapped wrapper's channel, "noSdk" when none is set.
    std::string GetChannel() const;
    /// Hands the game's user id to the performance monitor (UwaGpmSdk.SetUser), which keeps it
    /// until its SDK has started; null or empty ids are ignored.
    static void SetGameUserId(const std::optional<std::string>& gameUserId);

    const std::shared_ptr<SdkBase>& sdkBase() const { return _sdkBase; }

private:
    std::shared_ptr<SdkBase> _sdkBase;
};

}  // namespace stalwyn
