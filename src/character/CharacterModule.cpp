#include "character/CharacterModule.h"

#include "character/RegisterCharacterLua.h"
#include "lua/LuaModule.h"

namespace stalwyn {

const Module& CharacterModule() {
    static const Module module{
        .name = "character",
        // Above the Lua host: its members join the host's template library.
        .needs = {&LuaModule()},
        .bindings = {&InstallCharacterEffectFunctionsLua},
    };
    return module;
}

}  // namespace stalwyn
