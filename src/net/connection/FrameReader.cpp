/*
 * Turns reads of any size into whole frames, copying only the bytes of frames that straddle two
 * reads. Feed lets CompletePending finish the frame held in memStream_, then runs Cut over the
 * caller's buffer and stores the leftover tail. Cut checks each length and passes the body to
 * OnReceivedMessage, which picks the handler call by type byte. Errors end in Fail, whose flag is
 * never reset. Nothing here locks, so calls on one reader must not overlap.
 */
#include "net/connection/FrameReader.h"

#include <algorithm>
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

bool FrameReader::Feed(std::span<const uint8_t> bytes, Handler& handler) {
    if (failed_) return false;
    try {
        const uint8_t* data = bytes.data();
        size_t size = bytes.size();
        if (!memStream_.empty()) {
            // Finish the pending frame with just the bytes it lacks; the frames after it are cut
            // straight from the read buffer.
            const size_t taken = CompletePending(data, size, handler);
            if (failed_) {
                memStream_.clear();
                return false;
            }
            data += taken;
            size -= taken;
            if (!memStream_.empty()) return true;  // still incomplete: everything was taken
        }
        const size_t used = Cut(data, size, handler);
        if (failed_) return false;
        // With no tail this assigns an empty range. Fed 12 bytes that start with a 10-byte frame,
        // Cut returns 10 and 2 bytes are kept.
        memStream_.assign(data + used, data + size);
        return true;
    } catch (...) {
        // A throw leaves the position in the stream unknown, since Cut's count is lost; failing
        // the reader stops a later Feed from resuming at a wrong offset.
        Fail("frame handler failed");
        memStream_.clear();
        throw;
    }
}

// Example: 2 bytes of a 10-byte frame are held and 20 arrive. Two complete the length, min(10 - 4,
// 18) = 6 complete the frame, and 8 is returned, leaving 12 for Feed to cut.
size_t FrameReader::CompletePending(const uint8_t* data, size_t size, Handler& handler) {
    size_t taken = 0;
    if (memStream_.size() < kLengthBytes) {
        taken = std::min(kLengthBytes - memStream_.size(), size);
        memStream_.insert(memStream_.end(), data, data + taken);
        if (memStream_.size() < kLengthBytes) return taken;
    }
    // Cut checks the length; a valid one tells how many bytes the frame still needs.
    const uint32_t length = ReadBigEndian32(memStream_.data());
    // A bad length skips the buffering and goes straight to Cut, which reports it.
    if (length > kLengthBytes && length <= kLargestLength && length <= maxFrameLength_) {
        const size_t more = std::min<size_t>(length - memStream_.size(), size - taken);
        memStream_.insert(memStream_.end(), data + taken, data + taken + more);
        taken += more;
        if (memStream_.size() < length) return taken;
    }
    Cut(memStream_.data(), memStream_.size(), handler);
    // Cleared only after the handler returns, because its views point into this buffer.
    if (!failed_) memStream_.clear();
    return taken;
}

size_t FrameReader::Cut(const uint8_t* data, size_t size, Handler& handler) {
    size_t pos = 0;
    while (size - pos >= kLengthBytes) {
        const uint32_t length = ReadBigEndian32(data + pos);
        // One test for the three ways a length can be wrong; the cold path tells them apart.
        if (length <= kLengthBytes || length > kLargestLength || length > maxFrameLength_)
            [[unlikely]] {
            FailLength(length);
            return pos;
        }
        // The length test above guarantees at least one body byte, so the type byte can be read.
        // Comparing what remains, rather than adding to pos, avoids overflow.
        const size_t body = length - kLengthBytes;
        if (size - pos - kLengthBytes < body) break;
        if (!OnReceivedMessage(data + pos + kLengthBytes, body, handler)) [[unlikely]]
            return pos;
        pos += length;
    }
    return pos;
}

void FrameReader::FailLength(uint32_t length) {
    if (length <= kLengthBytes || length > kLargestLength) {
        Fail(length == kLengthBytes ? "malformed frame: no type byte"
                                    : "malformed frame: length " + std::to_string(length));
    } else {
        Fail("frame length " + std::to_string(length) + " exceeds the limit of " +
             std::to_string(maxFrameLength_) + " bytes");
    }
}

bool FrameReader::OnReceivedMessage(const uint8_t* body, size_t length, Handler& handler) {
    const uint8_t type = body[0];
    if (type == kTextType) {
        handler.OnText(std::string_view(reinterpret_cast<const char*>(body + 1), length - 1));
        return true;
    }
    // The smallest protocol frame is therefore 9 bytes long in total and raises an empty payload;
    // a text frame may be as short as 5.
    if (length - 1 < kIdBytes) [[unlikely]] {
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
