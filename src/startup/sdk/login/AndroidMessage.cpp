#include "startup/sdk/login/AndroidMessage.h"

#include <mutex>
#include <stdexcept>

#include "core/log/Log.h"
#include "net/http/SecretMask.h"
#include "platform/android/AndroidBridge.h"
#include "platform/json/CheckedJson.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {
namespace {

constexpr const char* kTag = "AndroidMessage";

std::vector<AndroidMessage::Handler>& Handlers() {
    static std::vector<AndroidMessage::Handler> handlers;
    return handlers;
}

}  // namespace

void AndroidMessage::AddMessageReceived(Handler handler) {
    if (handler) Handlers().push_back(std::move(handler));
}

bool AndroidMessage::HasHandlers() { return !Handlers().empty(); }

void AndroidMessage::ClearHandlers() { Handlers().clear(); }

void AndroidMessage::OnAndroidMessageReceived(const std::string& message) {
    if (message.empty()) {
        Log::LogError(kTag, "receive message from android but the message is empty");
        return;
    }
    // A login reply carries the token: it never reaches a log line.
    const std::string shown = NetWork::MaskSecrets(message);
    Log::LogInfo(kTag, "receive message from android\n" + shown + "\n");
    try {
        const auto json = stalwyn::json::Parse(message, "the message");
        if (!json.is_object()) throw std::invalid_argument("the message is not a JSON object");
        if (!HasHandlers()) return;
        const int32_t type = [&] {
            const auto it = json.find("messageType");
            if (it == json.end()) throw std::invalid_argument("missing \"messageType\"");
            if (it->is_number_integer()) return stalwyn::json::As<int32_t>(*it, "messageType");
            throw std::invalid_argument("\"messageType\" is not an integer");
        }();
        // A snapshot: a handler may subscribe another one.
        const auto handlers = Handlers();
        for (const auto& handler : handlers) handler(type, json);
    } catch (const std::exception&) {
        Log::LogError(kTag, "parse message failed " + shown);
        throw;
    }
}

void AndroidMessage::SendMessageToAndroid(const std::string& androidClass,
                                          const std::string& methodName,
                                          const std::optional<std::string>& message) {
    // The bridge takes and releases the class handle around the call, also when it throws.
    android::AndroidBridge::Current().CallStatic(androidClass, methodName, message);
}

bool AndroidMessage::OnNativeMessage(const std::string& method, const std::string& message) {
    if (method != "OnAndroidMessageReceived") return false;
    OnAndroidMessageReceived(message);
    return true;
}

void RegisterAndroidMessageType() {
    static std::once_flag once;
    std::call_once(once, [] { reflect::Class<AndroidMessage>("AndroidMessage").Base<engine::Component>(); });
}

}  // namespace stalwyn
