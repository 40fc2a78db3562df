// The byte buffer as the base of the scripts' protocol buffers: its properties, reads, writes and
// index moves, reached on every ProtocolBuffer the scripts hold. Byte arrays are Lua strings.
#include <span>
#include <stdexcept>
#include <string_view>

#include "core/buffer/Bindings.h"
#include "core/buffer/StalwynByteBuffer.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

using Buffer = StalwynByteBuffer;

// Views the string's bytes in place without copying, so the span is valid only while the string
// behind it lives. The length comes from the view, not from a terminator, so zero bytes inside a
// Lua string are kept.
std::span<const uint8_t> BytesOf(std::string_view bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// A copy: a Lua string cannot share the buffer's array.
std::vector<uint8_t> GetBuffer(const Buffer* self) {
    // The whole vector is copied, wherever the read and write indexes stand, and again on each
    // read of the property. Changing the returned bytes leaves the buffer as it was.
    return *self->Buffer();
}

std::shared_ptr<Buffer> ReadByteBuffer(Buffer* self, int32_t size, int32_t cheapPrepend) {
    // The member's result is put in a new shared object, so the script's handle can keep it alive
    // by itself.
    return std::make_shared<Buffer>(self->ReadByteBuffer(size, cheapPrepend));
}

void WriteBytes(Buffer* self, std::string_view bytes) {
    // The span borrows the argument's bytes for this call.
    self->WriteBytes(BytesOf(bytes));
}

void WriteByteBuffer(Buffer* self, const Buffer* other) {
    // The call below dereferences other, so null has to be stopped first; self is still untouched
    // when this throws.
    if (other == nullptr) throw std::invalid_argument("the buffer to write is nil");
    self->WriteByteBuffer(*other);
}

}  // namespace

void InstallStalwynByteBufferLua(lua_State* L) {
    // The quoted names are what scripts use, so renaming a C++ member must leave them as they are.
    // Buffer, ReadByteBuffer, WriteBytes and WriteByteBuffer bind to the adapters above, which
    // bridge Lua strings, shared objects and nullable pointers to the members; the rest bind
    // straight to members.
    lua::LuaSharedClass<Buffer>(L, "StalwynByteBuffer")
        .Property<&Buffer::Length>("Length")
        .Property<&Buffer::Capacity>("Capacity")
        .Property<&GetBuffer>("Buffer")
        .Property<&Buffer::ReadIndex>("ReadIndex")
        .Property<&Buffer::WriteIndex>("WriteIndex")
        .Method<&Buffer::TailSpace>("TailSpace")
        .Method<&Buffer::HeadSpace>("HeadSpace")
        .Method<&Buffer::MoveReadIndex>("MoveReadIndex")
        .Method<&Buffer::MoveWriteIndex>("MoveWriteIndex")
        .Method<&Buffer::ReadByte>("ReadByte")
        .Method<&Buffer::ReadUInt16>("ReadUInt16")
        .Method<&Buffer::ReadInt16>("ReadInt16")
        .Method<&Buffer::ReadUInt32>("ReadUInt32")
        .Method<&Buffer::ReadInt32>("ReadInt32")
        .Method<&Buffer::ReadUInt64>("ReadUInt64")
        .Method<&Buffer::ReadInt64>("ReadInt64")
        .Method<&Buffer::ReadCompactUInt32>("ReadCompactUInt32")
        .Method<&Buffer::ReadCompactInt32>("ReadCompactInt32")
        .Method<&Buffer::ReadString>("ReadString")
        .Method<&ReadByteBuffer>("ReadByteBuffer")
        .Method<&Buffer::TryReadCompactUInt32>("TryReadCompactUInt32")
        .Method<&Buffer::TryReadCompactInt32>("TryReadCompactInt32")
        .Method<&Buffer::TryReadUncompact_Uint32>("TryReadUncompact_Uint32")
        .Method<&Buffer::WriteByte>("WriteByte")
        .Method<&Buffer::WriteUInt16>("WriteUInt16")
        .Method<&Buffer::WriteInt16>("WriteInt16")
        .Method<&Buffer::WriteUInt32>("WriteUInt32")
        .Method<&Buffer::WriteUInt32B>("WriteUInt32B")
        .Method<&Buffer::WriteInt32>("WriteInt32")
        .Method<&Buffer::WriteUInt64>("WriteUInt64")
        .Method<&Buffer::WriteInt64>("WriteInt64")
        .Method<&Buffer::WriteCompactUInt32>("WriteCompactUInt32")
        .Method<&Buffer::WriteCompactInt32>("WriteCompactInt32")
        .Method<&Buffer::WriteString>("WriteString")
        .Method<&WriteBytes>("WriteBytes")
        .Method<&WriteByteBuffer>("WriteByteBuffer")
        .Method<&Buffer::PrependCompactUInt32>("PrependCompactUInt32")
        .Method<&Buffer::PrependCompactInt32>("PrependCompactInt32");
}

}  // namespace stalwyn
