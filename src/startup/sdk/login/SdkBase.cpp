/*
 * Routes login SDK messages to the wrappers' handlers and reads loosely typed JSON fields for
 * them. A numeric message type selects one of three virtual handlers, whose base versions do
 * nothing, so a wrapper overrides only what it needs. The readers accept a field as a native JSON
 * value or as text, and throw std::invalid_argument when it is missing or malformed.
 */
#include "startup/sdk/login/SdkBase.h"

#include <charconv>
#include <stdexcept>

#include "core/log/Log.h"

namespace stalwyn {

void SdkBase::OnMessageReceived(int32_t messageType, const nlohmann::json& jsonString) {
    Log::LogInfo("SdkAgent", "sdk agent has received the message");
    switch (messageType) {
        case static_cast<int32_t>(SdkMessageType::Login): return OnLogin(jsonString);
        case static_cast<int32_t>(SdkMessageType::Logout): return OnLogout(jsonString);
        case static_cast<int32_t>(SdkMessageType::SwitchAcctount): return OnSwitchAccount(jsonString);
        default: return;
    }
}

void SdkBase::CallLuaCallback(int32_t eventType, const std::string& jsonString) {
    if (_luaCallback) _luaCallback(eventType, jsonString);
}

// A string is returned without the quotes dump() would add, and null becomes "" rather than
// "null".
std::string JsonText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "";
    return value.dump();
}

int32_t JsonInt(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument(std::string("\"") + key + "\" out of range");
        return static_cast<int32_t>(v);
    }
    // Anything but a JSON integer goes through its text, so 4.5, null and true all end in the
    // throw below.
    const std::string text = JsonText(*it);
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stripped first:
    // " +42 " parses as 42.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requiring the parse to reach the end rejects trailing text such as "12abc".
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    return value;
}

bool JsonBool(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    if (it->is_boolean()) return it->get<bool>();
    std::string text = JsonText(*it);
    // The cast to unsigned char matters: std::tolower is undefined for negative char values.
    // Blanks are not trimmed here, so " true" throws.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument(std::string("\"") + key + "\" is not a boolean");
}

}  // namespace stalwyn
