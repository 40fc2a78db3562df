// The scripts' protocol functions. Each read gives two results, success and value; a nil buffer is
// a failed call (false), not an error.
#include "net/connection/ProtocolBufferStaticFunctions.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

// The buffers these functions take and return are of the class InstallProtocolBufferLua registers.
// The two sets differ in places: ReadProtocolBuffer here takes the buffer and a size, while the
// method also takes the head room, and NewReadProtocolBuffer exists only as a method.
void InstallProtocolBufferStaticFunctionsLua(lua_State* L) {
    using F = ProtocolBufferStaticFunctions;
    // No constructor or base is registered, since the class has only static functions. The quoted
    // names are what scripts call and the compiler does not check them, so renaming a C++ function
    // must leave its string alone. Each function also needs a unique name: an overload would make
    // its address ambiguous here.
    lua::LuaClass<F>(L, "ProtocolBufferStaticFunctions")
        .Function<&F::ReadByte>("ReadByte")
        .Function<&F::ReadInt16>("ReadInt16")
        .Function<&F::ReadUInt16>("ReadUInt16")
        .Function<&F::ReadInt32>("ReadInt32")
        .Function<&F::ReadUInt32>("ReadUInt32")
        .Function<&F::ReadInt64>("ReadInt64")
        .Function<&F::ReadUInt64>("ReadUInt64")
        .Function<&F::ReadCompactInt32>("ReadCompactInt32")
        .Function<&F::ReadCompactUInt32>("ReadCompactUInt32")
        .Function<&F::ReadProtocolString>("ReadProtocolString")
        .Function<&F::ReadProtocolOctets>("ReadProtocolOctets")
        .Function<&F::ReadProtocolBuffer>("ReadProtocolBuffer")
        .Function<&F::WriteByte>("WriteByte")
        .Function<&F::WriteInt16>("WriteInt16")
        .Function<&F::WriteUInt16>("WriteUInt16")
        .Function<&F::WriteInt32>("WriteInt32")
        .Function<&F::WriteUInt32>("WriteUInt32")
        .Function<&F::WriteInt64>("WriteInt64")
        .Function<&F::WriteUInt64>("WriteUInt64")
        .Function<&F::WriteCompactInt32>("WriteCompactInt32")
        .Function<&F::WriteCompactUInt32>("WriteCompactUInt32")
        .Function<&F::PrependCompactInt32>("PrependCompactInt32")
        .Function<&F::PrependCompactUInt32>("PrependCompactUInt32")
        .Function<&F::WriteProtocolString>("WriteProtocolString")
        .Function<&F::WriteProtocolBuffer>("WriteProtocolBuffer");
}

}  // namespace stalwyn
