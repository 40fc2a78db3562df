#pragma once
// Cuts a game-server byte stream into frames.
//
// A frame is a 4-byte big-endian total length L (counting itself), a type byte, and for every type
// but 1 (text) a 4-byte big-endian signed message id, then the payload. The reader knows nothing
// of sockets: it is fed the bytes of each read as they come, keeps an incomplete frame until the
// rest arrives, and raises each complete frame through a handler, so that any split of the same
// stream raises the same frames in the same order.
//
// A malformed frame (L below 5, a protocol frame too short for its id) ends the stream, and so does
// a length above the reader's limit: the peer decides L, and without a limit it could make the
// client buffer without bound. After the first failure the reader raises nothing more.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn {

class FrameReader {
public:
    /// Receives the frames as they are cut; the views are valid only during the call.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void OnText(std::string_view utf8) = 0;
        virtual void OnProtocol(int32_t messageId, std::span<const uint8_t> payload) = 0;
    };

    static constexpr uint8_t kTextType = 1;
    static constexpr uint32_t kDefaultMaxFrameLength = 16u * 1024u * 1024u;

    explicit FrameReader(uint32_t maxFrameLength = kDefaultMaxFrameLength);

    /// Raises the frames that `bytes` completes, in order, and keeps the rest. Returns false once
    /// the stream has failed (error() tells why); a failed reader ignores what it is fed. An
    /// exception from the handler fails the reader too and reaches the caller.
    bool Feed(std::span<const uint8_t> bytes, Handler& handler);

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    /// Bytes of an incomplete frame held back for the next Feed.
    size_t RemainingBytes() const { return memStream_.size(); }
    uint32_t maxFrameLength() const { return maxFrameLength_; }

private:
    // Raises the complete frames at the front of [data, data + size); returns the bytes they
    // took, or stops at the first malformed frame with failed_ set.
    size_t Cut(const uint8_t* data, size_t size, Handler& handler);
    // Adds to the held-back frame the bytes of [data, data + size) it lacks and raises it once
    // whole; returns the bytes taken. memStream_ is left empty once the frame is raised.
    size_t CompletePending(const uint8_t* data, size_t size, Handler& handler);
    [[gnu::always_inline]] inline bool OnReceivedMessage(const uint8_t* body, size_t length,
                                                  Handler& handler);
    void Fail(std::string error);
    [[gnu::cold, gnu::noinline]] void FailLength(uint32_t length);

    uint32_t maxFrameLength_;
    std::vector<uint8_t> memStream_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace stalwyn
