// Script binding of the value inspector. Values cross as the debugger holds them: objects as
// their userdata, lists and string-keyed tables as Lua tables (read to a bounded depth, so a
// table that contains itself is refused rather than followed for ever); lines and members come
// back as tables with the fields of LuaValueInfo and SearchValueInfo.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/debug/LuaDebugTool.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaReflection.h"

namespace stalwyn {
namespace {

/// A value handed to the inspector.
struct Inspected {
    reflect::Value value;
};
/// The member map as the scripts see it: a table from member name to member.
struct MemberTable {
    MemberMap members;
};

constexpr int kMaxDepth = 16;

reflect::Value ReadValue(lua_State* L, int index, int depth) {
    index = lua_absindex(L, index);
    if (lua_type(L, index) != LUA_TTABLE || lua::LuaValueTypes::KindOf(L, index) != nullptr)
        return lua::LuaReflection::ToAnyValue(L, index);
    if (depth >= kMaxDepth) throw lua::ArgError{1, "table nested too deeply to inspect"};
    const lua_Unsigned n = lua_rawlen(L, index);
    if (n > 0) {
        reflect::ValueList list;
        for (lua_Unsigned i = 1; i <= n; ++i) {
            lua_rawgeti(L, index, static_cast<lua_Integer>(i));
            list.push_back(ReadValue(L, -1, depth + 1));
            lua_pop(L, 1);
        }
        return reflect::Value(std::move(list));
    }
    reflect::ValueMap map;
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        if (lua_type(L, -2) == LUA_TSTRING) map.emplace(lua_tostring(L, -2), ReadValue(L, -1, depth + 1));
        lua_pop(L, 1);
    }
    return reflect::Value(std::move(map));
}

void PushInfo(lua_State* L, const LuaValueInfo& info) {
    lua_createtable(L, 0, 4);
    lua_pushlstring(L, info.name.data(), info.name.size());
    lua_setfield(L, -2, "name");
    lua_pushlstring(L, info.valueType.data(), info.valueType.size());
    lua_setfield(L, -2, "valueType");
    lua_pushlstring(L, info.valueStr.data(), info.valueStr.size());
    lua_setfield(L, -2, "valueStr");
    lua_pushboolean(L, info.isValue);
    lua_setfield(L, -2, "isValue");
}

std::string Field(lua_State* L, int table, const char* name) {
    lua_getfield(L, table, name);
    std::string out = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return out;
}

}  // namespace
}  // namespace stalwyn

namespace stalwyn::lua {

template <>
struct LuaType<Inspected> {
    static constexpr int Slots = 1;
    static bool Is(lua_State*, int) { return true; }
    static Inspected Check(lua_State* L, int i, int) { return Inspected{ReadValue(L, i, 0)}; }
    static void Push(lua_State* L, const Inspected& v) { LuaReflection::PushValue(L, v.value); }
};

template <>
struct LuaType<LuaValueInfo> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static LuaValueInfo Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        i = lua_absindex(L, i);
        LuaValueInfo info{Field(L, i, "name"), Field(L, i, "valueType"), Field(L, i, "valueStr"),
                          false};
        lua_getfield(L, i, "isValue");
        info.isValue = lua_toboolean(L, -1);
        lua_pop(L, 1);
        return info;
    }
    static void Push(lua_State* L, const LuaValueInfo& v) { PushInfo(L, v); }
};

template <>
struct LuaType<MemberTable> {
    static constexpr int Slots = 1;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    /// The luaValueInfo of every entry, in the table's order (the value is not needed).
    static MemberTable Check(lua_State* L, int i, int arg) {
        if (!Is(L, i)) detail::ThrowExpected(L, i, arg, "table");
        i = lua_absindex(L, i);
        MemberTable out;
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            if (lua_type(L, -1) == LUA_TTABLE) {
                lua_getfield(L, -1, "luaValueInfo");
                if (lua_type(L, -1) == LUA_TTABLE) {
                    SearchValueInfo member;
                    member.key = Field(L, -2, "key");
                    member.luaValueInfo = LuaType<LuaValueInfo>::Check(L, -1, arg);
                    out.members.emplace_back(member.luaValueInfo.name, std::move(member));
                }
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const MemberTable& v) {
        lua_createtable(L, 0, static_cast<int>(v.members.size()));
        for (const auto& [name, member] : v.members) {
            lua_createtable(L, 0, 3);
            LuaReflection::PushValue(L, member.value);
            lua_setfield(L, -2, "value");
            lua_pushlstring(L, member.key.data(), member.key.size());
            lua_setfield(L, -2, "key");
            PushInfo(L, member.luaValueInfo);
            lua_setfield(L, -2, "luaValueInfo");
            lua_setfield(L, -2, name.c_str());
        }
    }
};

namespace {

std::optional<std::vector<LuaValueInfo>> getUserDataInfo(Inspected object) {
    return LuaDebugTool::getUserDataInfo(object.value);
}
Inspected getValue(Inspected object, std::string key) {
    return Inspected{LuaDebugTool::getValue(object.value, key)};
}
MemberTable SearchDataInfo(Inspected object) {
    return MemberTable{LuaDebugTool::SearchDataInfo(object.value)};
}
std::vector<LuaValueInfo> convertLuaValueInfos(MemberTable members) {
    return LuaDebugTool::convertLuaValueInfos(members.members);
}
int getInsType(std::string typeName) {
    return LuaDebugTool::getInsType(typeName);
}
MemberTable getListValues(Inspected object) {
    return MemberTable{LuaDebugTool::getListValues(object.value)};
}
MemberTable getDictionaryValues(Inspected object) {
    return MemberTable{LuaDebugTool::getDictionaryValues(object.value)};
}

void Install(lua_State* L) {
    LuaClass<LuaDebugTool>(L, "LuaDebugTool")
        .Function<&getUserDataInfo>("getUserDataInfo")
        .Function<&getValue>("getValue")
        .Function<&SearchDataInfo>("SearchDataInfo")
        .Function<&convertLuaValueInfos>("convertLuaValueInfos")
        .Function<&getInsType>("getInsType")
        .Function<&getListValues>("getListValues")
        .Function<&getDictionaryValues>("getDictionaryValues");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallLuaDebugToolLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
