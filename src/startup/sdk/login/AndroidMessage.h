#pragma once
// The component on the SDK message receiver node: the Android side's JSON replies arrive here
// through the native-to-node messages and go out, typed, to the subscribers of MessageReceived.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/android/NativeMessage.h"

namespace stalwyn {

class AndroidMessage : public android::NativeMessageReceiver {
public:
    using Handler = std::function<void(int32_t messageType, const nlohmann::json& jsonString)>;

    /// Subscribes a handler for the rest of the run (or until ClearHandlers).
    static void AddMessageReceived(Handler handler);
    static bool HasHandlers();
    static void ClearHandlers();

    /// The entry point the Android side calls. Logs the message (its secrets masked), parses it and
    /// raises MessageReceived with its "messageType". An empty message is logged and dropped; a
    /// bad message or a failing handler is logged and rethrown.
    static void OnAndroidMessageReceived(const std::string& message);
    /// Calls the static `methodName(String)` of `androidClass`; a failure propagates.
    static void SendMessageToAndroid(const std::string& androidClass, const std::string& methodName,
                                     const std::optional<std::string>& message);

    bool OnNativeMessage(const std::string& method, const std::string& message) override;
};

/// The receiver's content type.
void RegisterAndroidMessageType();

}  // namespace stalwyn
