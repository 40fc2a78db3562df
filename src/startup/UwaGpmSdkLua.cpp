// Script binding of the performance-monitor wrapper and its attachment kinds.
#include <string>

#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "startup/RegisterStartupLua.h"
#include "startup/UwaGpmSdk.h"

namespace stalwyn {
namespace {

/// A custom event's value: a boolean, number or text from the scripts.
struct EventValue {
    // Held as JSON because that is what a pair passed to the monitor carries; the kind is fixed
    // when the Lua value is read.
    nlohmann::json value;
};

}  // namespace
}  // namespace stalwyn

namespace stalwyn::lua {

// Teaches the binding layer to read an EventValue argument. The specialisation has to be visible
// before AddCustomEvent is bound below, which is why the unnamed namespace is closed here and
// opened again afterwards.
template <>
struct LuaType<EventValue> {
    static bool Is(lua_State* L, int i) {
        // Tests the actual type, not convertibility: lua_isstring would also accept numbers and
        // lua_isnumber would accept numeric text.
        const int t = lua_type(L, i);
        return t == LUA_TBOOLEAN || t == LUA_TNUMBER || t == LUA_TSTRING;
    }
    static EventValue Check(lua_State* L, int i, int arg) {
        switch (lua_type(L, i)) {
            case LUA_TBOOLEAN:
                // lua_toboolean returns an int; without the cast the JSON value would be the
                // number 1 or 0 and not true or false.
                return {static_cast<bool>(lua_toboolean(L, i))};
            case LUA_TNUMBER:
                // Keeps Lua's integer and float subtypes apart: 3 is stored as an integer and 3.0
                // as a double. Large integers also avoid the rounding a double would bring.
                if (lua_isinteger(L, i)) return {static_cast<int64_t>(lua_tointeger(L, i))};
                return {static_cast<double>(lua_tonumber(L, i))};
            case LUA_TSTRING: {
                size_t n = 0;
                const char* s = lua_tolstring(L, i, &n);
                // Built from pointer and length, so text with embedded zero bytes is kept whole.
                // The copy is needed because Lua owns the buffer and may free it once the value is
                // no longer referenced.
                return {std::string(s, n)};
            }
            default:
                throw ArgError{arg, "event values are booleans, numbers or strings"};
        }
    }
};

}  // namespace stalwyn::lua

namespace stalwyn {
namespace {

using Text = std::optional<std::string>;
using Value = std::optional<EventValue>;

// Without arguments the build's settings; otherwise the five values.
void InitSDK(UwaGpmSdk* self, Text url, Text appId, Text appVersion, Text channel, std::optional<bool> debug) {
    // Tests whether arguments are present, not what they hold. An explicit false for debug counts
    // as given, so a call with only that flag takes the five-value path, where the missing url is
    // logged as an error and nothing starts.
    if (!url && !appId && !appVersion && !channel && !debug)
        self->InitSDK();
    else
        self->InitSDK(url, appId, appVersion, channel, debug.value_or(false));
}

// Zero to three key/value pairs after the name and category; a key given without a value has nil.
void AddCustomEvent(UwaGpmSdk* self, Text eventName, Text eventCategory, Text key1, Value value1, Text key2,
                    Value value2, Text key3, Value value3) {
    std::vector<UwaGpmSdk::Pair> pairs;
    const Text* keys[] = {&key1, &key2, &key3};
    const Value* values[] = {&value1, &value2, &value3};
    // The highest slot holding a key or a value sets the count, so gaps below it are kept. With
    // slots 1 and 3 filled the count is 3, slot 2 gets an empty key, and the wrapper then drops
    // the whole event. With nothing filled the count is 0 and the event goes out without pairs.
    size_t count = key3 || value3 ? 3 : key2 || value2 ? 2 : key1 || value1 ? 1 : 0;
    // A missing key becomes empty text and a missing value becomes JSON null. So a key alone is
    // sent with null, while a value alone is refused by the wrapper's key check.
    for (size_t k = 0; k < count; ++k)
        pairs.emplace_back(keys[k]->value_or(""), *values[k] ? (*values[k])->value : nlohmann::json());
    self->AddCustomEvent(eventName, eventCategory, pairs);
}

}  // namespace

void InstallUwaGpmSdkLua(lua_State* L) {
    // InitSDK and AddCustomEvent are bound to the free functions above, which take the object as
    // their first parameter and sort out optional arguments. The rest go straight to the members.
    // OnInitFinished is left out, as it is the SDK's answer and would let a script change the
    // start state.
    lua::LuaSharedClass<UwaGpmSdk>(L, "UwaGpmSdk")
        .StaticProperty<&UwaGpmSdk::Instance>("Instance")
        .Property<&UwaGpmSdk::IsInitSuccess>("IsInitSuccess")
        .Property<&UwaGpmSdk::IsEnabled>("IsEnabled")
        .Method<&InitSDK>("InitSDK")
        .Method<&UwaGpmSdk::GetRegisterState>("GetRegisterState")
        .Method<&UwaGpmSdk::ChangeScene>("ChangeScene")
        .Method<&UwaGpmSdk::SetUser>("SetUser")
        .Method<&UwaGpmSdk::SetUserLevel>("SetUserLevel")
        .Method<&UwaGpmSdk::SetQuality>("SetQuality")
        .Method<&UwaGpmSdk::SetNetworkLatency>("SetNetworkLatency")
        .Method<&UwaGpmSdk::BeginSceneLoad>("BeginSceneLoad")
        .Method<&UwaGpmSdk::EndSceneLoad>("EndSceneLoad")
        .Method<&UwaGpmSdk::BeginIgnore>("BeginIgnore")
        .Method<&UwaGpmSdk::EndIgnore>("EndIgnore")
        .Method<&UwaGpmSdk::BeginDeepTracking>("BeginDeepTracking")
        .Method<&UwaGpmSdk::EndDeepTracking>("EndDeepTracking")
        .Method<&UwaGpmSdk::SetCrashReport>("SetCrashReport")
        .Method<&UwaGpmSdk::SetDataPackInterval>("SetDataPackInterval")
        .Method<&UwaGpmSdk::SetUploadActive>("SetUploadActive")
        .Method<&UwaGpmSdk::SetUploadMinInterval>("SetUploadMinInterval")
        .Method<&UwaGpmSdk::SetStorageTimeLimit>("SetStorageTimeLimit")
        .Method<&UwaGpmSdk::AddCrashCustomLogPaths>("AddCrashCustomLogPaths")
        .Method<&UwaGpmSdk::AddCrashAttachmentPaths>("AddCrashAttachmentPaths")
        .Method<&AddCustomEvent>("AddCustomEvent")
        .Method<&UwaGpmSdk::TestCrash>("TestCrash");
    auto& registry = lua::LuaClassRegistry::Of(L);
    lua::LuaClassMeta& kinds = registry.Class("UwaGpmAttachmentType");
    // Each constant is pushed on the Lua stack just before AddValue names it, so push and call
    // must stay paired. Scripts see Txt as 0 and Binary as 1.
    lua_pushinteger(L, static_cast<lua_Integer>(UwaGpmAttachmentType::Txt));
    registry.AddValue(kinds, "Txt");
    lua_pushinteger(L, static_cast<lua_Integer>(UwaGpmAttachmentType::Binary));
    registry.AddValue(kinds, "Binary");
}

}  // namespace stalwyn
