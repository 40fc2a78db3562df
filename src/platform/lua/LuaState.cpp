#include "platform/lua/LuaState.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <stdexcept>
#include <vector>

#include "platform/engine/ConfinedPath.h"
#include "platform/lua/EngineTypesLua.h"
#include "platform/lua/LuaReflection.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/lua/ProtectedCall.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/pipeline/PipelineTypes.h"

namespace stalwyn::lua {

namespace {

LuaState* gCurrent = nullptr;

std::vector<LuaState::Installer>& Installers() {
    static std::vector<LuaState::Installer> installers;
    return installers;
}

// The file functions of the standard libraries reach only the application's data folders: the
// scripts come with downloaded content, and a name they build from content or server data must
// not read or replace any other file of the device. A refused name fails the way a missing file
// does (nil, message, EACCES), or raises where the function raises on a missing file.
using engine::ConfinedPath;

enum class FileUse : lua_Integer {
    Open = 1,     // io.open(name, mode)
    Lines = 2,    // io.lines(name, ...): raises
    Redirect = 3, // io.input(name) / io.output(name): raises, only when given a name
    Remove = 4,   // os.remove(name)
    Rename = 5,   // os.rename(from, to)
    Load = 6,     // loadfile(name, ...): nil and message
};

bool Allowed(lua_State* L, int index, ConfinedPath::Access access) {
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

int ConfinedFileFunction(lua_State* L) {
    const auto use = static_cast<FileUse>(lua_tointeger(L, lua_upvalueindex(2)));
    using Access = ConfinedPath::Access;
    switch (use) {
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
            const bool output = lua_toboolean(L, lua_upvalueindex(3));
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
            break;
    }
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    return lua_gettop(L);
}

// Replaces table[name] (the global table when `table` is null) by its confined form.
void Confine(lua_State* L, const char* table, const char* name, FileUse use, bool output = false) {
    if (table != nullptr)
        lua_getglobal(L, table);
    else
        lua_pushglobaltable(L);
    lua_getfield(L, -1, name);
    lua_pushinteger(L, static_cast<lua_Integer>(use));
    lua_pushboolean(L, output);
    lua_pushcclosure(L, &ConfinedFileFunction, 3);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void ConfineFileFunctions(lua_State* L) {
    Confine(L, "io", "open", FileUse::Open);
    Confine(L, "io", "lines", FileUse::Lines);
    Confine(L, "io", "input", FileUse::Redirect, false);
    Confine(L, "io", "output", FileUse::Redirect, true);
    Confine(L, "os", "remove", FileUse::Remove);
    Confine(L, "os", "rename", FileUse::Rename);
    Confine(L, nullptr, "loadfile", FileUse::Load);  // dofile loads through it, see below
}

// Precompiled chunks can break the interpreter's memory safety, so every way of loading code is
// held to text; and nothing may start processes or load native libraries, since the scripts come
// with downloaded content.
constexpr const char* kSandbox = R"lua(
local load, loadfile, select, error = load, loadfile, select, error
_G.load = function(chunk, name, mode, ...)
    if select('#', ...) > 0 then return load(chunk, name, 't', ...) end
    return load(chunk, name, 't')
end
_G.loadfile = function(file, mode, ...)
    if select('#', ...) > 0 then return loadfile(file, 't', ...) end
    return loadfile(file, 't')
end
_G.dofile = function(file)
    local chunk, message = loadfile(file, 't')
    if not chunk then error(message, 2) end
    return chunk()
end
os.execute = nil
io.popen = nil
package.loadlib = nil
package.cpath = ''
table.remove(package.searchers, 4)
table.remove(package.searchers, 3)
-- The file searcher of require reads wherever package.path points: held to the data folders
-- through the confined io.open.
local searchpath, open, fileSearcher = package.searchpath, io.open, package.searchers[2]
package.searchers[2] = function(name)
    local file = searchpath(name, package.path)
    if file then
        local handle = open(file)
        if not handle then return "\n\tno access to '" .. file .. "' (outside the app's data folders)" end
        handle:close()
    end
    return fileSearcher(name)
end
)lua";

}  // namespace

LuaState::LuaState() {
    if (gCurrent != nullptr) throw std::logic_error("LuaState: a Lua state already exists");
    L_ = luaL_newstate();
    if (L_ == nullptr) throw std::runtime_error("LuaState: out of memory");
    queue_ = std::make_shared<detail::RefQueue>();
    queue_->L = L_;
    gCurrent = this;
    try {
        classes_ = std::make_unique<LuaClassRegistry>(L_);
        OpenLibraries();
        LuaValueTypes::Install(L_);
        InstallEngineTypes(L_);
        reflect::RegisterEngineTypes();
        render::RegisterPipelineTypes();
        LuaReflection::Install(L_);
        for (Installer installer : Installers()) installer(L_);
    } catch (...) {
        gCurrent = nullptr;
        {
            std::lock_guard lock(queue_->mutex);
            queue_->L = nullptr;
        }
        lua_close(L_);
        throw;
    }
}

LuaState::~LuaState() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->L = nullptr;
        queue_->released.clear();
    }
    lua_close(L_);
    gCurrent = nullptr;
}

LuaState* LuaState::Current() {
    return gCurrent;
}

void LuaState::AddBinding(Installer installer) {
    auto& installers = Installers();
    if (std::find(installers.begin(), installers.end(), installer) != installers.end()) return;
    installers.push_back(installer);
    if (gCurrent != nullptr) installer(gCurrent->L_);
}

std::shared_ptr<detail::RefQueue> LuaState::QueueOf(lua_State* L) {
    if (gCurrent == nullptr || L == nullptr) return nullptr;
    // Threads of a state share its extra space contents at creation; compare the main thread.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main == gCurrent->L_ ? gCurrent->queue_ : nullptr;
}

void LuaState::OpenLibraries() {
    luaL_openlibs(L_);
    ConfineFileFunctions(L_);
    DoString(kSandbox, "=sandbox");
}

void LuaState::DoString(std::string_view code, const std::string& chunkName) {
    if (luaL_loadbufferx(L_, code.data(), code.size(), chunkName.c_str(), "t") != LUA_OK) {
        LuaException error = ExceptionFromStack(L_);
        lua_pop(L_, 1);
        throw error;
    }
    ProtectedCall(L_, 0, 0);
}

void LuaState::DoFile(const std::string& path) {
    if (luaL_loadfilex(L_, path.c_str(), "t") != LUA_OK) {
        LuaException error = ExceptionFromStack(L_);
        lua_pop(L_, 1);
        throw error;
    }
    ProtectedCall(L_, 0, 0);
}

LuaRef LuaState::GetGlobal(const char* name) {
    lua_getglobal(L_, name);
    LuaRef ref(L_, -1);
    lua_pop(L_, 1);
    return ref;
}

size_t LuaState::Tick() {
    return queue_->Drain();
}

void LuaState::FullGC() {
    lua_gc(L_, LUA_GCCOLLECT);
}

std::string LuaState::Traceback() {
    const int top = lua_gettop(L_);
    std::string text;
    if (lua_getglobal(L_, "debug") == LUA_TTABLE &&
        lua_getfield(L_, -1, "traceback") == LUA_TFUNCTION) {
        try {
            ProtectedCall(L_, 0, 1);
            if (const char* s = luaL_tolstring(L_, -1, nullptr)) text = s;
        } catch (const LuaException&) {
        }
    }
    lua_settop(L_, top);
    return text;
}

}  // namespace stalwyn::lua
