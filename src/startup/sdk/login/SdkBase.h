#pragma once
// The common base of the login wrappers: the account state a login produces, the scripts'
// callback, and the dispatch of the messages an outside login SDK sends back.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "startup/ChannelId.h"

namespace stalwyn {

/// Messages from a login SDK.
enum class SdkMessageType : int32_t { Login = 1, Logout = 2, SwitchAcctount = 3 };

class SdkBase : public std::enable_shared_from_this<SdkBase> {
public:
    /// The scripts' callback: an event type and a JSON text.
    using luaSdkCallback = std::function<void(int32_t eventType, const std::string& jsonString)>;

    virtual ~SdkBase() = default;

    virtual std::string GetChannel() = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void SwitchAccount() = 0;
    virtual void OnLogin(const nlohmann::json& jsonString) { (void)jsonString; }
    virtual void OnLogout(const nlohmann::json& jsonString) { (void)jsonString; }
    virtual void OnSwitchAccount(const nlohmann::json& jsonString) { (void)jsonString; }

    /// Logs the receipt, then hands the message to OnLogin (1), OnLogout (2) or OnSwitchAccount
    /// (3); other types are ignored.
    void OnMessageReceived(int32_t messageType, const nlohmann::json& jsonString);
    /// Replaces the scripts' callback; null clears it.
    void SetLuaCallBack(luaSdkCallback callback) { _luaCallback = std::move(callback); }
    /// Calls the scripts' callback when one is set.
    void CallLuaCallback(int32_t eventType, const std::string& jsonString);

    const std::optional<std::string>& sdkUserId() const { return _sdkUserId; }
    const std::optional<std::string>& SdkToken() const { return _sdkToken; }
    stalwyn::ChannelId ChannelId() const { return _channelId; }
    int32_t Age() const { return _age; }
    bool IsRealName() const { return _isRealName; }
    bool HasLogined() const { return _hasLogined; }
    bool HasFinished() const { return _hasFinished; }
    void SetHasFinished(bool value) { _hasFinished = value; }

protected:
    std::optional<std::string> _sdkUserId;
    std::optional<std::string> _sdkToken;
    stalwyn::ChannelId _channelId = stalwyn::ChannelId::NoSdk;
    int32_t _age = 19;
    bool _isRealName = false;
    bool _hasLogined = false;
    bool _hasFinished = true;
    luaSdkCallback _luaCallback;
};

/// A JSON value as its text form: strings as they are, numbers and booleans as written.
std::string JsonText(const nlohmann::json& value);
/// A decimal integer from a JSON number or its text; throws std::invalid_argument otherwise.
int32_t JsonInt(const nlohmann::json& object, const char* key);
/// "true"/"false" in any case, from a JSON boolean or a text; throws otherwise.
bool JsonBool(const nlohmann::json& object, const char* key);

}  // namespace stalwyn
