/*
 * Turns the throwing reads and writes of ProtocolBuffer into calls that return true or false. Each
 * public function wraps one member call in a small lambda and hands it to TryRead or TryWrite,
 * which check the buffer for null, run the lambda and catch ByteBufferException. Nothing is kept
 * between calls: the only state is the buffer passed in, so fields have to be read in the order
 * they were written. Other exceptions pass through to the caller.
 */
#include "net/connection/ProtocolBufferStaticFunctions.h"

#include <utility>

namespace stalwyn {
namespace {

// Only the cut-outs made by ReadProtocolBuffer below get this room; ReadProtocolOctets returns a
// buffer without any.
constexpr int32_t kReadBufferHeadRoom = 10;

// Runs a read on the buffer; any buffer fault gives false and the failure value.
template <class T, class Op>
bool TryRead(ProtocolBuffer* buffer, T& value, T failure, Op&& op) {
    // Both failure paths overwrite value, so a variable reused over several reads never keeps the
    // result of the previous field.
    if (buffer == nullptr) {
        value = std::move(failure);
        return false;
    }
    try {
        value = op(*buffer);
        return true;
    } catch (const ByteBufferException&) {
        value = std::move(failure);
        return false;
    }
}

template <class Op>
bool TryWrite(ProtocolBuffer* buffer, Op&& op) {
    // Tested before op runs, so WriteProtocolBuffer with both buffer and value null gives false;
    // the std::invalid_argument for a null value needs a buffer that is present.
    if (buffer == nullptr) return false;
    try {
        op(*buffer);
        return true;
    } catch (const ByteBufferException&) {
        return false;
    }
}

}  // namespace

bool ProtocolBufferStaticFunctions::ReadByte(ProtocolBuffer* buffer, uint8_t& value) {
    // T is named because the literal 0 is an int and would clash with the uint8_t deduced from
    // value; Op is still deduced. The other numeric reads do the same.
    return TryRead<uint8_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadByte(); });
}
bool ProtocolBufferStaticFunctions::ReadInt16(ProtocolBuffer* buffer, int16_t& value) {
    return TryRead<int16_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadInt16(); });
}
bool ProtocolBufferStaticFunctions::ReadUInt16(ProtocolBuffer* buffer, uint16_t& value) {
    return TryRead<uint16_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadUInt16(); });
}
bool ProtocolBufferStaticFunctions::ReadInt32(ProtocolBuffer* buffer, int32_t& value) {
    return TryRead<int32_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadInt32(); });
}
bool ProtocolBufferStaticFunctions::ReadUInt32(ProtocolBuffer* buffer, uint32_t& value) {
    return TryRead<uint32_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadUInt32(); });
}
bool ProtocolBufferStaticFunctions::ReadInt64(ProtocolBuffer* buffer, int64_t& value) {
    return TryRead<int64_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadInt64(); });
}
bool ProtocolBufferStaticFunctions::ReadUInt64(ProtocolBuffer* buffer, uint64_t& value) {
    return TryRead<uint64_t>(buffer, value, 0, [](ProtocolBuffer& b) { return b.ReadUInt64(); });
}
bool ProtocolBufferStaticFunctions::ReadCompactInt32(ProtocolBuffer* buffer, int32_t& value) {
    return TryRead<int32_t>(buffer, value, 0,
                            [](ProtocolBuffer& b) { return b.ReadCompactInt32(); });
}
bool ProtocolBufferStaticFunctions::ReadCompactUInt32(ProtocolBuffer* buffer, uint32_t& value) {
    return TryRead<uint32_t>(buffer, value, 0,
                             [](ProtocolBuffer& b) { return b.ReadCompactUInt32(); });
}
bool ProtocolBufferStaticFunctions::ReadProtocolString(ProtocolBuffer* buffer, std::string& value) {
    // An empty string is also a valid field (one byte 00), so only the returned bool tells it from
    // a failed read.
    return TryRead<std::string>(buffer, value, {},
                                [](ProtocolBuffer& b) { return b.ReadProtocolString(); });
}
bool ProtocolBufferStaticFunctions::ReadProtocolOctets(ProtocolBuffer* buffer,
                                                       std::shared_ptr<ProtocolBuffer>& value) {
    // A false here can leave the buffer further on than before. With 05 01 02 unread, the count 5
    // is taken, two bytes remain, the read fails and a following ReadByte gives 1.
    // ReadProtocolString on the same bytes would leave all three unread.
    return TryRead<std::shared_ptr<ProtocolBuffer>>(
        buffer, value, nullptr, [](ProtocolBuffer& b) { return b.ReadProtocolOctets(); });
}
bool ProtocolBufferStaticFunctions::ReadProtocolBuffer(ProtocolBuffer* buffer, int32_t size,
                                                       std::shared_ptr<ProtocolBuffer>& value) {
    // No length is taken from the buffer: the caller has to know size beforehand, for example from
    // a count it has just read.
    return TryRead<std::shared_ptr<ProtocolBuffer>>(
        buffer, value, nullptr,
        [size](ProtocolBuffer& b) { return b.ReadProtocolBuffer(size, kReadBufferHeadRoom); });
}

bool ProtocolBufferStaticFunctions::WriteByte(ProtocolBuffer* buffer, uint8_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteByte(value); });
}
bool ProtocolBufferStaticFunctions::WriteInt16(ProtocolBuffer* buffer, int16_t value) {
    // The value 1 goes out as 01 00, which ReadInt16 takes as 256, so the two are not a matching
    // pair. The same holds for the unsigned 16-bit and 32-bit forms.
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteInt16(value); });
}
bool ProtocolBufferStaticFunctions::WriteUInt16(ProtocolBuffer* buffer, uint16_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteUInt16(value); });
}
bool ProtocolBufferStaticFunctions::WriteInt32(ProtocolBuffer* buffer, int32_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteInt32(value); });
}
bool ProtocolBufferStaticFunctions::WriteUInt32(ProtocolBuffer* buffer, uint32_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteUInt32(value); });
}
bool ProtocolBufferStaticFunctions::WriteInt64(ProtocolBuffer* buffer, int64_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteInt64(value); });
}
bool ProtocolBufferStaticFunctions::WriteUInt64(ProtocolBuffer* buffer, uint64_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteUInt64(value); });
}
bool ProtocolBufferStaticFunctions::WriteCompactInt32(ProtocolBuffer* buffer, int32_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteCompactInt32(value); });
}
bool ProtocolBufferStaticFunctions::WriteCompactUInt32(ProtocolBuffer* buffer, uint32_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteCompactUInt32(value); });
}
bool ProtocolBufferStaticFunctions::PrependCompactInt32(ProtocolBuffer* buffer, int32_t value) {
    // Goes in front of the unread bytes, so a length can be added once the body has been written
    // and measured.
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.PrependCompactInt32(value); });
}
bool ProtocolBufferStaticFunctions::PrependCompactUInt32(ProtocolBuffer* buffer, uint32_t value) {
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.PrependCompactUInt32(value); });
}
bool ProtocolBufferStaticFunctions::WriteProtocolString(ProtocolBuffer* buffer,
                                                        std::optional<std::string_view> value) {
    // The capture copies the view, not the text; that is enough because the lambda runs before
    // this call returns. An absent value reads back as a successful "", so absence does not
    // survive the trip.
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteProtocolString(value); });
}
bool ProtocolBufferStaticFunctions::WriteProtocolBuffer(ProtocolBuffer* buffer,
                                                        const ProtocolBuffer* value) {
    // For the other side to use ReadProtocolOctets, the varint count of value's unread bytes has
    // to be written first.
    return TryWrite(buffer, [value](ProtocolBuffer& b) { b.WriteProtocolBuffer(value); });
}

}  // namespace stalwyn
