#pragma once
// One received protocol message as the scripts get it: the message id and its payload bytes.
// Immutable once built, so a buffer queued on an I/O thread can be read on the main thread without
// a lock.
#include <cstdint>
#include <span>
#include <vector>

namespace stalwyn {

class LuaBuffer {
public:
    LuaBuffer(int32_t messageId, std::vector<uint8_t> buffer)
        : _messageId(messageId), _buffer(std::move(buffer)) {}
    LuaBuffer(int32_t messageId, std::span<const uint8_t> buffer)
        : _messageId(messageId), _buffer(buffer.begin(), buffer.end()) {}

    int32_t GetMessageId() const { return _messageId; }
    const std::vector<uint8_t>& GetBuffer() const { return _buffer; }

private:
    const int32_t _messageId;
    const std::vector<uint8_t> _buffer;
};

}  // namespace stalwyn
