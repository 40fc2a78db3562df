#include "net/connection/ProtocolBuffer.h"

#include <stdexcept>

namespace stalwyn {

std::shared_ptr<ProtocolBuffer> ProtocolBuffer::Create(int32_t size, int32_t cheapPrepend) {
    return std::make_shared<ProtocolBuffer>(size, cheapPrepend);
}

std::string ProtocolBuffer::ReadProtocolString() {
    int32_t lengthBytes = 0;
    const uint32_t length = TryReadCompactUInt32(lengthBytes, 0);
    // A length of 2^31 or more comes from the peer like any other; no buffer holds that many
    // bytes, so it is a truncated message, never an error of the call.
    if (int64_t(Length()) < int64_t(lengthBytes) + int64_t(length))
        throw ByteBufferException::TruncatedMessage();
    MoveReadIndex(lengthBytes);
    return ReadString(static_cast<int32_t>(length));
}

std::shared_ptr<ProtocolBuffer> ProtocolBuffer::ReadProtocolOctets() {
    int32_t lengthBytes = 0;
    const uint32_t length = TryReadUncompact_Uint32(lengthBytes, 0);
    if (uint64_t(Length()) < length) throw ByteBufferException::TruncatedMessage();
    return ReadProtocolBuffer(static_cast<int32_t>(length), 0);
}

std::shared_ptr<ProtocolBuffer> ProtocolBuffer::ReadProtocolBuffer(int32_t size,
                                                                   int32_t cheapPrepend) {
    return std::make_shared<ProtocolBuffer>(ReadByteBuffer(size, cheapPrepend));
}

std::shared_ptr<StalwynByteBuffer> ProtocolBuffer::NewReadProtocolBuffer(int32_t size,
                                                                         int32_t cheapPrepend) {
    return std::make_shared<StalwynByteBuffer>(ReadByteBuffer(size, cheapPrepend));
}

void ProtocolBuffer::WriteProtocolString(std::optional<std::string_view> value) {
    const std::string_view text = value.value_or(std::string_view());
    // Refused before the count is written, so a text too large for any buffer leaves no stray
    // length behind.
    if (text.size() > 0x7FFFFFFFu - 5u) throw ByteBufferException::SizeLimitExceeded();
    WriteCompactUInt32(static_cast<uint32_t>(text.size()));
    WriteString(text);
}

void ProtocolBuffer::WriteProtocolBuffer(const ProtocolBuffer* value) {
    if (value == nullptr) throw std::invalid_argument("WriteProtocolBuffer: value is absent");
    if (value->Length() > 0) WriteByteBuffer(*value);
}

}  // namespace stalwyn
