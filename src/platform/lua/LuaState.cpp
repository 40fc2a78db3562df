/*
 * Builds, serves and tears down the process's single Lua state. The constructor opens the
 * libraries, then installs value types, engine types, reflection and finally the registered
 * bindings, and closes the state again if a step throws. gCurrent lets static callers reach the
 * live state. The release queue is shared and can outlive the state, so both teardown paths set
 * its L to null under its mutex before lua_close.
 */
#include "platform/lua/LuaState.h"

#include <algorithm>
#include <string_view>
#include <stdexcept>
#include <vector>

#include "platform/lua/EngineTypesLua.h"
#include "platform/lua/LuaReflection.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/lua/ProtectedCall.h"
#include "platform/lua/ScriptSandbox.h"
#include "platform/lua/ScriptStop.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/pipeline/PipelineTypes.h"

namespace stalwyn::lua {

namespace {

LuaState* gCurrent = nullptr;

std::vector<LuaState::Installer>& Installers() {
    static std::vector<LuaState::Installer> installers;
    return installers;
}

}  // namespace

LuaState::LuaState() {
    if (gCurrent != nullptr) throw std::logic_error("LuaState: a Lua state already exists");
    L_ = luaL_newstate();
    if (L_ == nullptr) throw std::runtime_error("LuaState: out of memory");
    queue_ = std::make_shared<detail::RefQueue>();
    queue_->L = L_;
    // Set before the install steps so that Current and QueueOf already answer for this state while
    // they run.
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
    // Cleared after lua_close, so finalizers that run during the close still find this state
    // through Current.
    gCurrent = nullptr;
}

LuaState* LuaState::Current() {
    return gCurrent;
}

void LuaState::AddBinding(Installer installer) {
    auto& installers = Installers();
    // Compares function pointers, so a repeated call neither stores the installer again nor reruns
    // it on the live state.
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
    // A coroutine reaches the same main thread as its parent and gets the same queue; a thread of
    // another state gets null.
    return main == gCurrent->L_ ? gCurrent->queue_ : nullptr;
}

void LuaState::OpenLibraries() {
    luaL_openlibs(L_);
    InstallScriptSandbox(L_);
    InstallStopHook(L_);
}

void LuaState::DoString(std::string_view code, const std::string& chunkName) {
    // Mode "t" accepts source text only, so precompiled chunks fail to load. The error is read
    // from the stack before the pop removes it.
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
    // The exits leave different numbers of values behind (one if debug is not a table, two if
    // traceback is not a function), so the saved top is restored instead of popping a fixed count.
    lua_settop(L_, top);
    return text;
}

}  // namespace stalwyn::lua
