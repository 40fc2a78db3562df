// The asset layer and the Lua host's own classes join the surface the test checks before any
// test runs.
#include "lua/RegisterLuaLua.h"

namespace {

const bool registered = [] {
    stalwyn::RegisterLuaLua();
    return true;
}();

}  // namespace
