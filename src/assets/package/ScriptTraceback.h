#pragma once
// The scripts' call stack for error lines of the asset layer: the traceback of the live Lua state
// through the binding layer, "" while no state runs.
#include <string>

#include "platform/lua/LuaState.h"

namespace stalwyn {

inline std::string ScriptTraceback() {
    lua::LuaState* state = lua::LuaState::Current();
    return state ? state->Traceback() : std::string();
}

}  // namespace stalwyn
