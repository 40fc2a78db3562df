#pragma once
// The one Lua state of the process, with everything the scripts can reach installed into it.
//
// Creating it opens the standard libraries as the script sandbox leaves them (ScriptSandbox.h:
// scripts arrive with downloaded content), the engine value types, every class and enum of the
// type registry, and every binding added with AddBinding. Only one may exist at a time.
#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "platform/lua/LuaClassRegistry.h"
#include "platform/lua/LuaRef.h"

namespace stalwyn::lua {

class LuaState {
public:
    using Installer = void (*)(lua_State* L);

    /// Throws std::logic_error when another state is alive.
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    /// The live state, or null.
    static LuaState* Current();
    /// Adds bindings installed into every state created from now on (and into the live one).
    /// Adding the same installer twice installs it once.
    static void AddBinding(Installer installer);

    lua_State* L() const { return L_; }
    LuaClassRegistry& classes() { return *classes_; }

    /// Runs a chunk. Throws LuaException (with the traceback) when it fails to load or run.
    void DoString(std::string_view code, const std::string& chunkName = "chunk");
    void DoFile(const std::string& path);
    /// The global `name`; empty when it is nil.
    LuaRef GetGlobal(const char* name);

    /// The per-frame tick: frees the registry slots of references C++ has dropped. Returns how
    /// many.
    size_t Tick();
    /// A full garbage collection.
    void FullGC();
    /// debug.traceback() of the running code, "" when there is none to take.
    std::string Traceback();

    /// Reference release queue of the state `L` belongs to; null for a foreign state.
    static std::shared_ptr<detail::RefQueue> QueueOf(lua_State* L);

private:
    void OpenLibraries();

    lua_State* L_ = nullptr;
    std::shared_ptr<detail::RefQueue> queue_;
    std::unique_ptr<LuaClassRegistry> classes_;
};

}  // namespace stalwyn::lua
