/*
 * Owns the account client and turns its messages into the login state held by this SDK object.
 * Opening the client connects its two callback lists; a login message fills in the user, and the
 * destroy signal parks the client for later release. Messages from the platform side enter
 * separately as JSON text and are passed on by type.
 */
#include "startup/sdk/account/CorvaneEngineSdk.h"

#include "core/log/Log.h"
#include "net/http/SecretMask.h"
#include "platform/json/CheckedJson.h"

namespace stalwyn {
namespace {
std::shared_ptr<CorvaneEngineSdk>& Slot() {
    static std::shared_ptr<CorvaneEngineSdk> instance;
    return instance;
}
}  // namespace

std::shared_ptr<CorvaneEngineSdk> CorvaneEngineSdk::Instance() {
    if (!Slot()) Slot() = std::make_shared<CorvaneEngineSdk>();
    return Slot();
}

void CorvaneEngineSdk::ResetInstance() { Slot().reset(); }

// Does nothing while a client is open. Clients closed earlier are freed here, when their own
// handlers are no longer running.
void CorvaneEngineSdk::OpenSdkClient() {
    if (_corvaneSdkClient) return;
    closing_.clear();
    _corvaneSdkClient = std::make_unique<CorvaneSdkClient>(this);
    _corvaneSdkClient->SendMessage.push_back([this](const nlohmann::json& json) { OnSendMessage(json); });
    _corvaneSdkClient->Destroy.push_back([this] { OnDestroy(); });
}

// Only the integer type 1 is a login. A missing text field reads as "", so a missing
// "shimingrenzheng" means not verified.
void CorvaneEngineSdk::OnSendMessage(const nlohmann::json& json) {
    const auto type = json.find("messageType");
    if (type == json.end() || !type->is_number_integer() || type->get<int64_t>() != 1) return;
    const auto text = [&](const char* key) {
        const auto it = json.find(key);
        return it == json.end() ? std::string() : JsonText(*it);
    };
    std::string userId = text("userid");
    std::string token = text("token");
    const int32_t age = JsonInt(json, "age");
    const bool realName = text("shimingrenzheng") == "1";
    // Members are written only after every field has been read, so an exception while reading
    // leaves the previous login unchanged.
    _sdkUserId = std::move(userId);
    _sdkToken = std::move(token);
    _channelId = stalwyn::ChannelId::CorvaneEngine;
    _age = age;
    _isRealName = realName;
    _hasLogined = true;
}

void CorvaneEngineSdk::OnDestroy() {
    if (!_corvaneSdkClient) return;
    _corvaneSdkClient->SendMessage.clear();
    _corvaneSdkClient->Destroy.clear();
    // The dialog closes from inside its own handler: it is freed at the next opening.
    closing_.push_back(std::move(_corvaneSdkClient));
}

// Secrets are masked before logging. Errors from parsing or from the type's handler are logged and
// thrown again, so the caller has to catch them.
void CorvaneEngineSdk::ReceiveMesageFromSdk(const std::string& message) {
    if (message.empty()) {
        Log::LogError("AndroidMessage", "receive message from android but the message is empty");
        return;
    }
    Log::LogInfo("CorvaneEngineSdk", "receive sdk response: " + NetWork::MaskSecrets(message));
    try {
        const auto json = stalwyn::json::Parse(message, "the message");
        const auto type = stalwyn::json::Require<int32_t>(json, "messageType", "");
        OnMessageReceived(type, json);
    } catch (const std::exception&) {
        Log::LogError("AndroidMessage", "parse message failed");
        throw;
    }
}

}  // namespace stalwyn
