#pragma once
// Builds one outgoing game-server frame. The message id picks the type: 1 or more gives a protocol
// frame (type 2 with the id), 0 or below a text frame (type 1, no id), whatever the payload holds.
#include <cstdint>
#include <span>
#include <vector>

namespace stalwyn {

class FrameWriter {
public:
    static constexpr uint8_t JSON = 1;
    static constexpr uint8_t PROTOCOL_BUFF = 2;

    /// The whole frame, length first. Throws std::length_error for a payload whose frame length
    /// would not fit the 4-byte length field.
    static std::vector<uint8_t> WriteMessage(int32_t messageId, std::span<const uint8_t> message);
};

}  // namespace stalwyn
