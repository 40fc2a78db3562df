#pragma once
// "stalwyn script FILE.lua": runs one Lua file in a state with the whole script surface, without
// the start-up sequence.
#include <string>

namespace stalwyn::lua {

/// Returns 0 when the chunk ran without error; otherwise prints the error and its traceback to
/// stderr and returns 1.
int RunScriptFile(const std::string& path);

}  // namespace stalwyn::lua
