#include "platform/lua/ScriptSandbox.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/device/ConfinedPath.h"

namespace stalwyn::lua {

namespace {

using engine::ConfinedPath;
using Access = ConfinedPath::Access;

// Registry table of the unconfined originals, by FileUse (plus the original load).
constexpr const char* kOriginals = "stalwyn.sandbox.originals";
constexpr lua_Integer kOriginalLoad = 100;

// A refused name fails the way a missing file does (nil, message, EACCES), or raises where the
// function raises on a missing file.
enum class FileUse : lua_Integer {
    Open = 1,     // io.open(name, mode)
    Lines = 2,    // io.lines(name, ...): raises
    Redirect = 3, // io.input(name) / io.output(name): raises, only when given a name
    Remove = 4,   // os.remove(name)
    Rename = 5,   // os.rename(from, to)
    Load = 6,     // loadfile(name, mode, env): nil and message; text chunks only
};

bool Allowed(lua_State* L, int index, Access access) {
    size_t length = 0;
    const char* name = lua_tolstring(L, index, &length);
    return name != nullptr && ConfinedPath::InDataFolders(std::string_view(name, length), access);
}

int Refuse(lua_State* L, int index, bool raise) {
    const char* name = luaL_tolstring(L, index, nullptr);
    if (raise) return luaL_error(L, "%s: permission denied (outside the app's data folders)", name);
    luaL_pushfail(L);
    lua_pushfstring(L, "%s: permission denied (outside the app's data folders)", name);
    lua_pushinteger(L, EACCES);
    return 3;
}

void PushOriginal(lua_State* L, lua_Integer key) {
    lua_getfield(L, LUA_REGISTRYINDEX, kOriginals);
    lua_rawgeti(L, -1, key);
    lua_remove(L, -2);
}

// Calls the original `key` with the arguments on the stack and returns all it returns.
int CallOriginal(lua_State* L, lua_Integer key) {
    const int arguments = lua_gettop(L);
    PushOriginal(L, key);
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// Sets argument `index` to "t", the text-only load mode, keeping the arguments after it.
void ForceTextMode(lua_State* L, int index) {
    if (lua_gettop(L) < index) lua_settop(L, index);
    lua_pushliteral(L, "t");
    lua_replace(L, index);
}

int ConfinedFileFunction(lua_State* L) {
    const lua_Integer key = lua_tointeger(L, lua_upvalueindex(1));
    switch (static_cast<FileUse>(key)) {
        case FileUse::Open: {
            luaL_checkstring(L, 1);
            const char* mode = luaL_optstring(L, 2, "r");
            const bool writes = std::string_view(mode).find_first_of("wa+") != std::string_view::npos;
            if (!Allowed(L, 1, writes ? Access::Write : Access::Read)) return Refuse(L, 1, false);
            break;
        }
        case FileUse::Lines:
            if (!lua_isnoneornil(L, 1) && !Allowed(L, 1, Access::Read)) return Refuse(L, 1, true);
            break;
        case FileUse::Redirect: {
            const bool output = lua_toboolean(L, lua_upvalueindex(2));
            if (lua_type(L, 1) == LUA_TSTRING &&
                !Allowed(L, 1, output ? Access::Write : Access::Read))
                return Refuse(L, 1, true);
            break;
        }
        case FileUse::Remove:
            luaL_checkstring(L, 1);
            if (!Allowed(L, 1, Access::Write)) return Refuse(L, 1, false);
            break;
        case FileUse::Rename:
            luaL_checkstring(L, 1);
            luaL_checkstring(L, 2);
            if (!Allowed(L, 1, Access::Write)) return Refuse(L, 1, false);
            if (!Allowed(L, 2, Access::Write)) return Refuse(L, 2, false);
            break;
        case FileUse::Load:
            if (!lua_isnoneornil(L, 1) && !Allowed(L, 1, Access::Read)) {
                Refuse(L, 1, false);
                lua_pop(L, 1);  // loadfile answers nil and a message, without an error number
                return 2;
            }
            ForceTextMode(L, 2);
            break;
    }
    return CallOriginal(L, key);
}

// load(chunk, name, mode, env): always text; an env is passed on only when one was given.
int Load(lua_State* L) {
    ForceTextMode(L, 3);
    return CallOriginal(L, kOriginalLoad);
}

int DoFileContinue(lua_State* L, int, lua_KContext) {
    return lua_gettop(L) - 1;
}

// dofile(name): loadfile's confinement and text mode, raising where loadfile answers nil.
int DoFile(lua_State* L) {
    const char* name = luaL_optstring(L, 1, nullptr);
    lua_settop(L, 1);
    if (name != nullptr && !Allowed(L, 1, Access::Read)) return Refuse(L, 1, true);
    if (luaL_loadfilex(L, name, "t") != LUA_OK) return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, DoFileContinue);
    return DoFileContinue(L, 0, 0);
}

// package.searchpath's search, held to the data folders: a candidate outside them is not even
// probed. Pushes the file found, or the list of what was tried (joined as require joins it).
bool PushSearchResult(lua_State* L, std::string_view name, std::string_view path,
                      std::string_view separator, std::string_view replacement) {
    std::string module;
    for (size_t i = 0; i < name.size();) {
        if (!separator.empty() && name.substr(i, separator.size()) == separator) {
            module += replacement;
            i += separator.size();
        } else {
            module += name[i++];
        }
    }
    std::string tried;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(*LUA_PATH_SEP, start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view pattern = path.substr(start, end - start);
        start = end + 1;
        if (pattern.empty()) continue;
        std::string candidate;
        for (const char c : pattern) {
            if (c == *LUA_PATH_MARK)
                candidate += module;
            else
                candidate += c;
        }
        if (!tried.empty()) tried += "\n\t";
        if (!ConfinedPath::InDataFolders(candidate, Access::Read)) {
            tried += "no access to '" + candidate + "' (outside the app's data folders)";
            continue;
        }
        if (std::FILE* file = std::fopen(candidate.c_str(), "r")) {
            std::fclose(file);
            lua_pushlstring(L, candidate.data(), candidate.size());
            return true;
        }
        tried += "no file '" + candidate + "'";
    }
    lua_pushlstring(L, tried.data(), tried.size());
    return false;
}

std::string_view ViewOf(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text == nullptr ? std::string_view() : std::string_view(text, length);
}

// package.searchpath(name, path, separator, replacement)
int SearchPath(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    luaL_optstring(L, 3, ".");
    luaL_optstring(L, 4, LUA_DIRSEP);
    lua_settop(L, 4);
    if (lua_isnil(L, 3)) {
        lua_pushliteral(L, ".");
        lua_replace(L, 3);
    }
    if (lua_isnil(L, 4)) {
        lua_pushliteral(L, LUA_DIRSEP);
        lua_replace(L, 4);
    }
    if (PushSearchResult(L, ViewOf(L, 1), ViewOf(L, 2), ViewOf(L, 3), ViewOf(L, 4))) return 1;
    luaL_pushfail(L);
    lua_insert(L, -2);
    return 2;
}

// require's searcher of Lua files along package.path (the package table is upvalue 1).
int FileSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_getfield(L, lua_upvalueindex(1), "path");
    if (lua_type(L, -1) != LUA_TSTRING) return luaL_error(L, "'package.path' must be a string");
    if (!PushSearchResult(L, ViewOf(L, 1), ViewOf(L, -1), ".", LUA_DIRSEP)) return 1;
    const char* file = lua_tostring(L, -1);
    if (luaL_loadfilex(L, file, "t") != LUA_OK)
        return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", name, file,
                          lua_tostring(L, -1));
    lua_insert(L, -2);  // loader, then the file name as its second argument
    return 2;
}

// Moves table[name] (the global table when `table` is null) into the originals under `key` and
// puts the confined function in its place.
void Confine(lua_State* L, const char* table, const char* name, FileUse use, bool output = false) {
    if (table != nullptr)
        lua_getglobal(L, table);
    else
        lua_pushglobaltable(L);
    lua_getfield(L, LUA_REGISTRYINDEX, kOriginals);
    lua_getfield(L, -2, name);
    lua_rawseti(L, -2, static_cast<lua_Integer>(use));
    lua_pop(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(use));
    lua_pushboolean(L, output);
    lua_pushcclosure(L, &ConfinedFileFunction, 2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void SetField(lua_State* L, const char* table, const char* name, lua_CFunction function) {
    if (table != nullptr)
        lua_getglobal(L, table);
    else
        lua_pushglobaltable(L);
    if (function != nullptr)
        lua_pushcfunction(L, function);
    else
        lua_pushnil(L);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void InstallPackageRules(lua_State* L) {
    lua_getglobal(L, "package");
    const int package = lua_gettop(L);
    lua_pushnil(L);
    lua_setfield(L, package, "loadlib");
    lua_pushliteral(L, "");
    lua_setfield(L, package, "cpath");
    lua_pushcfunction(L, &SearchPath);
    lua_setfield(L, package, "searchpath");
    lua_getfield(L, package, "searchers");
    lua_pushnil(L);
    lua_rawseti(L, -2, 4);  // the all-in-one native searcher
    lua_pushnil(L);
    lua_rawseti(L, -2, 3);  // the native searcher
    lua_pushvalue(L, package);
    lua_pushcclosure(L, &FileSearcher, 1);
    lua_rawseti(L, -2, 2);
    lua_settop(L, package - 1);
}

// A debug library of traceback alone, both as the global and as what require("debug") gives.
void InstallDebugLibrary(lua_State* L) {
    lua_newtable(L);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_setfield(L, -3, "traceback");
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "debug");
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_insert(L, -2);
    lua_setfield(L, -2, "debug");
    lua_pop(L, 1);
}

}  // namespace

void GuardMetatable(lua_State* L, int index) {
    index = lua_absindex(L, index);
    lua_createtable(L, 0, 1);
    lua_getfield(L, index, "__name");
    lua_setfield(L, -2, "__name");
    lua_setfield(L, index, "__metatable");
}

void InstallScriptSandbox(lua_State* L) {
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kOriginals);
    Confine(L, "io", "open", FileUse::Open);
    Confine(L, "io", "lines", FileUse::Lines);
    Confine(L, "io", "input", FileUse::Redirect, false);
    Confine(L, "io", "output", FileUse::Redirect, true);
    Confine(L, "os", "remove", FileUse::Remove);
    Confine(L, "os", "rename", FileUse::Rename);
    Confine(L, nullptr, "loadfile", FileUse::Load);

    lua_getfield(L, LUA_REGISTRYINDEX, kOriginals);
    lua_getglobal(L, "load");
    lua_rawseti(L, -2, kOriginalLoad);
    lua_pop(L, 1);
    SetField(L, nullptr, "load", &Load);
    SetField(L, nullptr, "dofile", &DoFile);

    SetField(L, "os", "execute", nullptr);
    SetField(L, "io", "popen", nullptr);
    // A script leaves the client through Application.Quit, never past its teardown; it reads no
    // environment and makes no files outside the data folders.
    SetField(L, "os", "exit", nullptr);
    SetField(L, "os", "getenv", nullptr);
    SetField(L, "os", "tmpname", nullptr);
    InstallPackageRules(L);
    InstallDebugLibrary(L);
}

}  // namespace stalwyn::lua
