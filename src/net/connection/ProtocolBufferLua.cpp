// The scripts' protocol buffer: its own string, block and cut-out operations on top of the byte
// buffer's members, which its instances inherit. Buffer faults raise script errors here; the
// protocol functions are the non-raising form.
#include "net/connection/ProtocolBuffer.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

void InstallProtocolBufferLua(lua_State* L) {
    lua::LuaSharedClass<ProtocolBuffer>(L, "ProtocolBuffer")
        .Base<StalwynByteBuffer>()
        .Constructor<int32_t, int32_t>()
        .Function<&ProtocolBuffer::Create>("Create")
        .Method<&ProtocolBuffer::ReadProtocolString>("ReadProtocolString")
        .Method<&ProtocolBuffer::ReadProtocolOctets>("ReadProtocolOctets")
        .Method<&ProtocolBuffer::ReadProtocolBuffer>("ReadProtocolBuffer")
        .Method<&ProtocolBuffer::NewReadProtocolBuffer>("NewReadProtocolBuffer")
        .Method<&ProtocolBuffer::WriteProtocolString>("WriteProtocolString")
        .Method<&ProtocolBuffer::WriteProtocolBuffer>("WriteProtocolBuffer");
}

}  // namespace stalwyn
