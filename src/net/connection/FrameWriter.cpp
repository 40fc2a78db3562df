/*
 * Lays out a frame in one buffer sized up front, so that the length field is simply the buffer's
 * size.
 */
#include "net/connection/FrameWriter.h"

#include <cstring>
#include <stdexcept>

namespace stalwyn {
namespace {

void PutBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

}  // namespace

std::vector<uint8_t> FrameWriter::WriteMessage(int32_t messageId,
                                               std::span<const uint8_t> message) {
    const bool protocol = messageId > 0;
    // Four length bytes and the type make 5; a protocol id adds 4.
    const size_t header = protocol ? 9 : 5;
    // Subtracting on the limit's side keeps an enormous payload size from wrapping past the test.
    if (message.size() > 0x7FFFFFFFu - header)
        throw std::length_error("game-server frame too long");
    std::vector<uint8_t> frame(header + message.size());
    PutBigEndian32(frame.data(), static_cast<uint32_t>(frame.size()));
    frame[4] = protocol ? PROTOCOL_BUFF : JSON;
    if (protocol) PutBigEndian32(frame.data() + 5, static_cast<uint32_t>(messageId));
    if (!message.empty()) std::memcpy(frame.data() + header, message.data(), message.size());
    return frame;
}

}  // namespace stalwyn
