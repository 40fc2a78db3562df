#include "startup/sdk/login/SdkAgent.h"

#include "startup/UwaGpmSdk.h"
#include "startup/sdk/login/ZadEzaSdk.h"

namespace stalwyn {
namespace {
std::shared_ptr<SdkAgent>& Slot() {
    static std::shared_ptr<SdkAgent> instance;
    return instance;
}
}  // namespace

std::shared_ptr<SdkAgent> SdkAgent::CreateInstance() {
    if (Slot()) return Slot();
    Slot() = std::make_shared<SdkAgent>();
    Slot()->_sdkBase = ZadEzaSdk::Instance();
    return Slot();
}

void SdkAgent::ResetInstance() {
    Slot().reset();
}

std::optional<std::string> SdkAgent::SdkUserId() const { return _sdkBase ? _sdkBase->sdkUserId() : std::nullopt; }
std::optional<std::string> SdkAgent::SdkToken() const { return _sdkBase ? _sdkBase->SdkToken() : std::nullopt; }
ChannelId SdkAgent::ChannelId() const { return _sdkBase ? _sdkBase->ChannelId() : stalwyn::ChannelId::NoSdk; }
int32_t SdkAgent::Age() const { return _sdkBase ? _sdkBase->Age() : 0; }
bool SdkAgent::IsRealName() const { return _sdkBase && _sdkBase->IsRealName(); }
bool SdkAgent::HasLogined() const { return _sdkBase && _sdkBase->HasLogined(); }
bool SdkAgent::HasFinished() const { return _sdkBase && _sdkBase->HasFinished(); }

std::string SdkAgent::GetChannel() const { return _sdkBase ? _sdkBase->GetChannel() : "noSdk"; }

void SdkAgent::SetGameUserId(const std::optional<std::string>& gameUserId) {
    UwaGpmSdk::Instance()->SetUser(gameUserId);
}

}  // namespace stalwyn
