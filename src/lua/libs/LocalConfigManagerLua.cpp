// Script binding of the local key/value files. A table crosses as its entries in the table's own
// iteration order: each key in its text form, and the value found under that text key (so a key
// that is not a text key reads back as empty).
#include <cstdio>

#include "lua/libs/LocalConfigManager.h"
#include "lua/libs/RegisterLuaLibs.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

/// The text form of the value at `index` without calling metamethods (a script's __tostring
/// must not run, or fail, in the middle of a C++ call).
std::string TextForm(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TSTRING:
        case LUA_TNUMBER: {
            lua_pushvalue(L, index);  // lua_tolstring converts numbers in place
            size_t n = 0;
            const char* s = lua_tolstring(L, -1, &n);
            std::string text(s, n);
            lua_pop(L, 1);
            return text;
        }
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        default: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%s: %p", lua_typename(L, lua_type(L, index)),
                          lua_topointer(L, index));
            return buffer;
        }
    }
}

LocalConfigManager::Entries EntriesOf(const LuaTable& table) {
    LocalConfigManager::Entries entries;
    lua_State* L = table.ref().state();
    if (L == nullptr) throw std::invalid_argument("LocalConfigManager: table expected, got nil");
    table.ref().Push(L);
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        lua_pop(L, 1);  // the value: it is read back under the key's text form
        std::string key = TextForm(L, -1);
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, t);
        const int kind = lua_type(L, -1);
        std::string value = kind == LUA_TSTRING || kind == LUA_TNUMBER ? TextForm(L, -1) : "";
        lua_pop(L, 1);
        entries.emplace_back(std::move(key), std::move(value));
    }
    lua_pop(L, 1);
    return entries;
}

void WriteTable(std::string fileName, LuaTable table) {
    LocalConfigManager::WriteConfig(fileName, EntriesOf(table));
}
void WriteText(std::string fileName, std::string content) {
    LocalConfigManager::WriteConfig(fileName, content);
}
void ReadConfig(std::string fileName, LuaTable table) {
    if (!table.valid()) throw std::invalid_argument("LocalConfigManager: table expected, got nil");
    LocalConfigManager::ReadConfig(fileName, [&table](const std::string& k, const std::string& v) {
        table.Set(k, v);
    });
}
std::string Format(LuaTable table) {
    return LocalConfigManager::Format(EntriesOf(table));
}
void WriteLineFile(std::string fileName, std::string content, bool isClose) {
    LocalConfigManager::WriteLineFile(fileName, content, isClose);
}
void CreateDir(std::string localPath) {
    LocalConfigManager::CreateDir(localPath);
}
void CreateFile(std::string fileName) {
    LocalConfigManager::CreateFile(fileName);
}

void Install(lua_State* L) {
    // The text overload first: a nil second argument fits the table overload only.
    LuaClass<LocalConfigManager>(L, "LocalConfigManager")
        .Function<&WriteText, &WriteTable>("WriteConfig")
        .Function<&ReadConfig>("ReadConfig")
        .Function<&Format>("Format")
        .Function<&WriteLineFile>("WriteLineFile")
        .Function<&CreateDir>("CreateDir")
        .Function<&CreateFile>("CreateFile");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallLocalConfigManagerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
