/*
 * Cuts a byte stream into length-prefixed frames and hands each to a handler as text or as a
 * protocol message. Feed accepts pieces of any size and keeps an incomplete tail in memStream_ for
 * the next call. The first malformed or oversized frame, or an exception from the handler, ends
 * the reader for good: later calls return false.
 */
#include "net/FrameReader.h"

#include <cstring>

namespace stalwyn {
namespace {

constexpr size_t kLengthBytes = 4;
constexpr size_t kIdBytes = 4;
// The body length is a signed 32-bit value on the wire contract, whatever the limit says.
constexpr uint32_t kLargestLength = 0x7FFFFFFFu + kLengthBytes;

uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

FrameReader::FrameReader(uint32_t maxFrameLength) : maxFrameLength_(maxFrameLength) {}

// A 10-byte frame arriving as 6 and 4 bytes is stored by the first call, then joined, delivered
// and erased by the second. Frames ahead of a bad one have already been delivered when this
// returns false.
bool FrameReader::Feed(std::span<const uint8_t> bytes, Handler& handler) {
    if (failed_) return false;
    try {
        if (memStream_.empty()) {
            // The common case: whole frames straight from the read buffer, no copy.
            const size_t used = Cut(bytes.data(), bytes.size(), handler);
            if (failed_) return false;
            memStream_.assign(bytes.begin() + used, bytes.end());
            return true;
        }
        memStream_.insert(memStream_.end(), bytes.begin(), bytes.end());
        const size_t used = Cut(memStream_.data(), memStream_.size(), handler);
        if (failed_) {
            memStream_.clear();
            return false;
        }
        memStream_.erase(memStream_.begin(), memStream_.begin() + used);
        return true;
    } catch (...) {
        Fail("frame handler failed");
        memStream_.clear();
        throw;
    }
}

size_t FrameReader::Cut(const uint8_t* data, size_t size, Handler& handler) {
    size_t pos = 0;
    while (size - pos >= kLengthBytes) {
        const uint32_t length = ReadBigEndian32(data + pos);
        // The length counts its own four bytes, so 4 means an empty body without even a type byte.
        if (length <= kLengthBytes || length > kLargestLength) {
            Fail(length == kLengthBytes ? "malformed frame: no type byte"
                                        : "malformed frame: length " + std::to_string(length));
            return pos;
        }
        // Checked before waiting for the body, so an oversized frame is refused without being
        // buffered.
        if (length > maxFrameLength_) {
            Fail("frame length " + std::to_string(length) + " exceeds the limit of " +
                 std::to_string(maxFrameLength_) + " bytes");
            return pos;
        }
        // Length 10 leaves a body of 6: one type byte, four id bytes and one byte of payload.
        const size_t body = length - kLengthBytes;
        if (size - pos - kLengthBytes < body) break;
        if (!OnReceivedMessage(data + pos + kLengthBytes, body, handler)) return pos;
        pos += length;
    }
    return pos;
}

// The handler gets views into the read buffer or memStream_, valid only during the call; it must
// copy what it keeps.
bool FrameReader::OnReceivedMessage(const uint8_t* body, size_t length, Handler& handler) {
    const uint8_t type = body[0];
    if (type == kTextType) {
        handler.OnText(std::string_view(reinterpret_cast<const char*>(body + 1), length - 1));
        return true;
    }
    if (length - 1 < kIdBytes) {
        Fail("malformed frame: protocol frame shorter than its message id");
        return false;
    }
    const auto id = static_cast<int32_t>(ReadBigEndian32(body + 1));
    handler.OnProtocol(id, std::span<const uint8_t>(body + 1 + kIdBytes, length - 1 - kIdBytes));
    return true;
}

void FrameReader::Fail(std::string error) {
    failed_ = true;
    error_ = std::move(error);
}

}  // namespace stalwyn
