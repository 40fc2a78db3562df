// Script binding of the minimap area.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/minimap/MapAreaControl.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallMapAreaControlLua(lua_State* L) {
    using M = MapAreaControl;
    // Scripts read testPos as TestPos, with a capital T, while the reflected content field is
    // spelled testPos. The two names serve different readers, so changing one does not carry over
    // to the other.
    lua::LuaClass<M>(L, "MapAreaControl")
        .Base<engine::Component>()
        .Field<&M::cellSize>("cellSize")
        .Field<&M::offset>("offset")
        .Field<&M::testPos>("TestPos")
        .Method<&M::CellPoint>("CellPoint")
        .Method<&M::LeftTopPoint>("LeftTopPoint")
        .Method<&M::RightDownPoint>("RightDownPoint")
        .Method<&M::GetMapPosByVet3>("GetMapPosByVet3")
        .Method<&M::GetMapRate>("GetMapRate");
}

}  // namespace stalwyn
