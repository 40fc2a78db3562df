#pragma once
// The module record of the Lua host and the script libraries over the engine.
#include "core/module/Module.h"

namespace stalwyn {

const Module& LuaModule();

}  // namespace stalwyn
