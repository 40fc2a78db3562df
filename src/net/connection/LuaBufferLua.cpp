// A received protocol message for the scripts: its id and its payload (a Lua string of bytes).
#include "net/connection/LuaBuffer.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

void InstallLuaBufferLua(lua_State* L) {
    lua::LuaSharedClass<LuaBuffer>(L, "LuaBuffer")
        .Method<&LuaBuffer::GetMessageId>("GetMessageId")
        .Method<&LuaBuffer::GetBuffer>("GetBuffer");
}

}  // namespace stalwyn
