#pragma once
// The scripts' protocol functions: one per field kind, each taking the buffer first and reporting
// success instead of raising, so a script can parse a body field by field and stop at the first
// short or malformed one. Reads give the value through `value` (0, "" or none on failure).
//
// Only buffer faults (ByteBufferException) become false; an absent buffer is false too. No bytes
// a server sends make a read raise; only bad calls (an absent value for WriteProtocolBuffer)
// still do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/connection/ProtocolBuffer.h"

namespace stalwyn {

class ProtocolBufferStaticFunctions {
public:
    static bool ReadByte(ProtocolBuffer* buffer, uint8_t& value);
    static bool ReadInt16(ProtocolBuffer* buffer, int16_t& value);
    static bool ReadUInt16(ProtocolBuffer* buffer, uint16_t& value);
    static bool ReadInt32(ProtocolBuffer* buffer, int32_t& value);
    static bool ReadUInt32(ProtocolBuffer* buffer, uint32_t& value);
    static bool ReadInt64(ProtocolBuffer* buffer, int64_t& value);
    static bool ReadUInt64(ProtocolBuffer* buffer, uint64_t& value);
    static bool ReadCompactInt32(ProtocolBuffer* buffer, int32_t& value);
    static bool ReadCompactUInt32(ProtocolBuffer* buffer, uint32_t& value);
    static bool ReadProtocolString(ProtocolBuffer* buffer, std::string& value);
    static bool ReadProtocolOctets(ProtocolBuffer* buffer, std::shared_ptr<ProtocolBuffer>& value);
    /// The result has head room 10, enough to prepend any 32-bit varint without moving the body.
    static bool ReadProtocolBuffer(ProtocolBuffer* buffer, int32_t size,
                                   std::shared_ptr<ProtocolBuffer>& value);

    // 16-bit and unsigned 32-bit writes put the low byte first; the reads are all big-endian.
    static bool WriteByte(ProtocolBuffer* buffer, uint8_t value);
    static bool WriteInt16(ProtocolBuffer* buffer, int16_t value);
    static bool WriteUInt16(ProtocolBuffer* buffer, uint16_t value);
    static bool WriteInt32(ProtocolBuffer* buffer, int32_t value);
    static bool WriteUInt32(ProtocolBuffer* buffer, uint32_t value);
    static bool WriteInt64(ProtocolBuffer* buffer, int64_t value);
    static bool WriteUInt64(ProtocolBuffer* buffer, uint64_t value);
    static bool WriteCompactInt32(ProtocolBuffer* buffer, int32_t value);
    static bool WriteCompactUInt32(ProtocolBuffer* buffer, uint32_t value);
    static bool PrependCompactInt32(ProtocolBuffer* buffer, int32_t value);
    static bool PrependCompactUInt32(ProtocolBuffer* buffer, uint32_t value);
    static bool WriteProtocolString(ProtocolBuffer* buffer, std::optional<std::string_view> value);
    static bool WriteProtocolBuffer(ProtocolBuffer* buffer, const ProtocolBuffer* value);
};

}  // namespace stalwyn
