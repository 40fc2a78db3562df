#pragma once
// The byte buffer the scripts build and parse protocol message bodies in: the core byte buffer
// plus strings and byte blocks with a varint length, and buffers cut out of a buffer.
//
// Buffer faults are ByteBufferExceptions and consume nothing, with two exceptions inherited from
// the length reader of ReadProtocolOctets: a length cut off in the middle keeps the bytes read so
// far consumed, and a length whose bytes are missing stays consumed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/buffer/StalwynByteBuffer.h"

namespace stalwyn {

class ProtocolBuffer : public StalwynByteBuffer {
public:
    ProtocolBuffer(int32_t size, int32_t cheapPrepend) : StalwynByteBuffer(size, cheapPrepend) {}
    explicit ProtocolBuffer(StalwynByteBuffer&& bytes) : StalwynByteBuffer(std::move(bytes)) {}

    static std::shared_ptr<ProtocolBuffer> Create(int32_t size, int32_t cheapPrepend);

    /// A varint byte count, then that many UTF-8 bytes (ill-formed sequences become U+FFFD).
    /// A count larger than the unread bytes (also one of 2^31 or more) is TruncatedMessage.
    std::string ReadProtocolString();
    /// A varint byte count, then the bytes, as a new buffer without head room.
    std::shared_ptr<ProtocolBuffer> ReadProtocolOctets();
    /// Moves the next size unread bytes into a new buffer with the given head room.
    std::shared_ptr<ProtocolBuffer> ReadProtocolBuffer(int32_t size, int32_t cheapPrepend);
    /// The same, into a plain byte buffer.
    std::shared_ptr<StalwynByteBuffer> NewReadProtocolBuffer(int32_t size, int32_t cheapPrepend);

    /// An absent value writes the empty string (one byte 00).
    void WriteProtocolString(std::optional<std::string_view> value);
    /// Appends value's unread bytes without a length and leaves value as it was. An absent value
    /// is a bad call: std::invalid_argument.
    void WriteProtocolBuffer(const ProtocolBuffer* value);
};

}  // namespace stalwyn
