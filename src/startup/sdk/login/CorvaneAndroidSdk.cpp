#include "startup/sdk/login/CorvaneAndroidSdk.h"

#include "core/log/Log.h"
#include "startup/sdk/login/AndroidMessage.h"
#include "startup/sdk/login/SdkAgent.h"

namespace stalwyn {
namespace {
std::shared_ptr<CorvaneAndroidSdk>& Slot() {
    static std::shared_ptr<CorvaneAndroidSdk> instance;
    return instance;
}
}  // namespace

std::shared_ptr<CorvaneAndroidSdk> CorvaneAndroidSdk::Instance() {
    if (!Slot()) {
        Slot() = std::make_shared<CorvaneAndroidSdk>();
        std::weak_ptr<CorvaneAndroidSdk> weak = Slot();
        AndroidMessage::AddMessageReceived([weak](int32_t type, const nlohmann::json& json) {
            if (auto self = weak.lock()) self->OnMessageReceived(type, json);
        });
    }
    return Slot();
}

void CorvaneAndroidSdk::ResetInstance() { Slot().reset(); }

bool CorvaneAndroidSdk::HasAndroidSdk() {
    try {
        AndroidMessage::SendMessageToAndroid(AndroidClassName, TestSdkExistMethodName, std::nullopt);
        return true;
    } catch (...) {
        return false;
    }
}

void CorvaneAndroidSdk::Login() {
    AndroidMessage::SendMessageToAndroid(AndroidClassName, LoginMethodName, std::string());
}

void CorvaneAndroidSdk::Logout() {
    AndroidMessage::SendMessageToAndroid(AndroidClassName, LogoutMethodName, std::nullopt);
}

void CorvaneAndroidSdk::SwitchAccount() {
    AndroidMessage::SendMessageToAndroid(AndroidClassName, SwitchAccountMethodName, std::nullopt);
}

void CorvaneAndroidSdk::OnLogin(const nlohmann::json& jsonString) {
    const auto text = [&](const char* key) {
        const auto it = jsonString.find(key);
        return it == jsonString.end() ? std::string() : JsonText(*it);
    };
    // Parsed into temporaries, committed whole.
    std::string userId = text("sdkUserId");
    std::string token = text("sdkToken");
    const int32_t channel = JsonInt(jsonString, "channelId");
    const int32_t age = JsonInt(jsonString, "age");
    const bool realName = JsonBool(jsonString, "isRealName");
    _sdkUserId = std::move(userId);
    _sdkToken = std::move(token);
    _channelId = static_cast<stalwyn::ChannelId>(channel);
    _age = age;
    _isRealName = realName;
    _hasLogined = true;
    Log::LogInfo("CorvaneAndroidSdk", SdkAgent::Instance()->SdkUserId().value_or(""));
}

}  // namespace stalwyn
