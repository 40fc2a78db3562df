// Script binding of WidgetManager's custom-data functions. TryGetCustomDataValue(data, key)
// returns the found flag and the value.
#include "platform/lua/LuaClass.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GObject.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// Reads with an explicit length, so zero bytes inside a key survive. lua_tolstring returns null
// for values other than strings and numbers; the resulting empty key is never found by
// TryGetCustomDataValue.
std::string KeyAt(lua_State* L, int i) {
    size_t len = 0;
    const char* s = lua_tolstring(L, i, &len);
    return s ? std::string(s, len) : std::string();
}

void PushOptional(lua_State* L, const std::optional<std::string>& v) {
    if (v) lua_pushlstring(L, v->data(), v->size());
    else lua_pushnil(L);
}

// Pushes two values in either case, so scripts can tell a key with an empty value (true and "")
// from a missing key (false and nil). GetValue returns nil for both.
int TryGet(lua_State* L) {
    std::string value;
    const bool found = WidgetManager::TryGetCustomDataValue(ui::lua_support::DataFromStack(L, 1), KeyAt(L, 2), value);
    lua_pushboolean(L, found);
    if (found) lua_pushlstring(L, value.data(), value.size());
    else lua_pushnil(L);
    return 2;
}

int GetValue(lua_State* L) {
    PushOptional(L, WidgetManager::GetCustomDataValue(ui::lua_support::DataFromStack(L, 1), KeyAt(L, 2)));
    return 1;
}

// A missing or nil object becomes a null pointer, for which WidgetManager::GetCustomData returns
// no value, so the script gets nil.
int GetCustomData(lua_State* L) {
    auto* o = lua_isnoneornil(L, 1) ? nullptr
                                    : static_cast<ui::GObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<ui::GObject>()));
    PushOptional(L, WidgetManager::GetCustomData(o, KeyAt(L, 2)));
    return 1;
}

}  // namespace

// One GetCustomData function serves both forms, because a Lua colon call also passes the object as
// argument 1 and the key as argument 2.
void InstallWidgetManagerLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    auto& cls = registry.Class("WidgetManager");
    registry.AddFunction(cls, "TryGetCustomDataValue", &TryGet, true);
    registry.AddFunction(cls, "GetCustomDataValue", &GetValue, true);
    registry.AddFunction(cls, "GetCustomData", &GetCustomData, true);
    // The method form on UI objects: obj:GetCustomData(key).
    registry.AddFunction(registry.Class("GObject"), "GetCustomData", &GetCustomData, false);
}

}  // namespace stalwyn
