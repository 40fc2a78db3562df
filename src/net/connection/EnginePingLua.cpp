// Script binding of EnginePing. The script tables the component keeps are Lua tables held by
// reference; the component itself only ever sees them as opaque values.
#include "net/connection/EnginePing.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {

// Carries script tables across the Lua boundary: Check wraps the LuaTable in a pointer to const
// void, and Push casts it back. That cast is unchecked, so a non-empty ScriptTable that reaches
// Push must hold a LuaTable.
template <>
struct LuaType<EnginePing::ScriptTable> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return LuaType<LuaTable>::Is(L, i); }
    static EnginePing::ScriptTable Check(lua_State* L, int i, int arg) {
        LuaTable table = LuaType<LuaTable>::Check(L, i, arg);
        // An empty LuaTable gives an empty ScriptTable, not a pointer to an empty object, so
        // operator bool tells the setters that there is nothing to keep.
        if (!table) return {};
        // The shared pointer remembers how to delete a LuaTable even after conversion to const
        // void, so the last owner still runs the right destructor.
        return {std::make_shared<const LuaTable>(std::move(table))};
    }
    static void Push(lua_State* L, const EnginePing::ScriptTable& v) {
        if (!v) {
            lua_pushnil(L);
            return;
        }
        static_cast<const LuaTable*>(v.value.get())->ref().Push(L);
    }
};

namespace {

std::string PingIp(engine::Ping* ping) { return ping->ip(); }
bool PingIsDone(engine::Ping* ping) { return ping->isDone(); }
int PingTime(engine::Ping* ping) { return ping->time(); }

void Install(lua_State* L) {
    // The platform ping in flight, as EnginePing.m_ping shows it.
    LuaSharedClass<engine::Ping>(L, "Ping")
        .Property<&PingIp>("ip")
        .Property<&PingIsDone>("isDone")
        .Property<&PingTime>("time");
    // s_enginePing goes through accessors because the static behind it is a private weak pointer:
    // reading it locks the pointer and gives null once the component is gone. The two callbacks
    // are also bound as fields, and an assignment there bypasses the setters that ignore empty
    // values.
    LuaClass<EnginePing>(L, "EnginePing")
        .Base<engine::Component>()
        .Function<&EnginePing::CreatePing>("CreatePing")
        .Property<&EnginePing::GetEnginePing, &EnginePing::SetEnginePing>("s_enginePing")
        .Method<&EnginePing::SetPingIP>("SetPingIP")
        .Method<&EnginePing::SetPerSeNum>("SetPerSeNum")
        .Method<&EnginePing::SetfirstOneTime>("SetfirstOneTime")
        .Method<&EnginePing::SetOneTime>("SetOneTime")
        .Property<&EnginePing::Timeout, &EnginePing::SetTimeout>("Timeout")
        .Method<&EnginePing::SetServerInfoLuaTable>("SetServerInfoLuaTable")
        .Method<&EnginePing::SetItemCellLuaTable>("SetItemCellLuaTable")
        .Method<&EnginePing::SetPingCallback>("SetPingCallback")
        .Method<&EnginePing::SetPingMoreCallback>("SetPingMoreCallback")
        .Method<&EnginePing::StartPing>("StartPing")
        .Method<&EnginePing::OnClosePing>("OnClosePing")
        .Method<&EnginePing::OnDestroy>("OnDestroy")
        .Field<&EnginePing::m_OnPingCallBack>("m_OnPingCallBack")
        .Field<&EnginePing::m_OnPingMoreCallBack>("m_OnPingMoreCallBack")
        .Field<&EnginePing::m_luaServerInfo>("m_luaServerInfo", true)
        .Field<&EnginePing::m_luaItemCell>("m_luaItemCell", true)
        .Field<&EnginePing::m_ping>("m_ping", true);
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage, so this function is what other sources can call.
void InstallEnginePingLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
