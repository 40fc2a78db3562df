#include "platform/lua/EngineTypesLua.h"

#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {

void InstallEngineTypes(lua_State* L) {
    LuaEnum<engine::Space>(L, "Space",
                           {{"World", engine::Space::World}, {"Self", engine::Space::Self}});
}

}  // namespace stalwyn::lua
