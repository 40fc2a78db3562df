#pragma once
// The three type lists that say what the binding covers beside the system's own classes: engine
// types, UI-toolkit types the scripts call, and toolkit callback types that script functions
// become. Names are the ones the scripts use.
#include <string>
#include <vector>

namespace stalwyn::lua {

class LuaExport {
public:
    static const std::vector<std::string> luaExportTypes;
    static const std::vector<std::string> LuaCall;
    static const std::vector<std::string> CallLua;
};

}  // namespace stalwyn::lua
