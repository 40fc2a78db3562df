/*
 * Runs a script in a LuaState of its own, built inside the try so that a std::exception from setup
 * also returns 1.
 */
#include "platform/lua/RunScriptFile.h"

#include <cstdio>
#include <exception>

#include "platform/lua/LuaState.h"

namespace stalwyn::lua {

int RunScriptFile(const std::string& path) {
    try {
        LuaState state;
        state.DoFile(path);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

}  // namespace stalwyn::lua
