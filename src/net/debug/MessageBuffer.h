#pragma once
// One protocol-test frame in memory: a 10-character zero-padded decimal body length, then the
// body bytes. The buffer grows for longer bodies and never shrinks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn::NetWork {

class MessageBuffer {
public:
    static constexpr int32_t header_length = 10;
    static constexpr int32_t default_body_length = 502;
    /// Longest body a peer may announce. The header allows ten digits, and a buffer of that size
    /// would be allocated before a single body byte arrived.
    static constexpr int32_t max_body_length = 64 * 1024 * 1024;

    MessageBuffer() { body_length(default_body_length); }
    /// A frame holding `body`.
    explicit MessageBuffer(std::string_view body);

    /// Sets the body length; a body that does not fit replaces the storage with a zero-filled
    /// one (the old bytes are not kept). Negative lengths are treated as 0.
    void body_length(int32_t new_length);
    int32_t body_length() const { return body_length_; }
    int32_t length() const { return body_length_ + header_length; }
    uint8_t* data() { return data_.data(); }
    const uint8_t* data() const { return data_.data(); }
    /// A copy of the body bytes.
    std::string body() const;
    uint8_t* body_data() { return data_.data() + header_length; }

    /// Writes the body length as the header.
    void encode_header();
    /// Reads the header: white space around it is ignored and a sign is accepted. Gives false,
    /// changing nothing, for a header that is no number. A number from 0 to max_body_length
    /// becomes the body length; any other number is only kept in decoded_length(), for the
    /// caller to refuse.
    bool decode_header();
    /// The number decode_header last parsed.
    int32_t decoded_length() const { return decoded_; }

private:
    std::vector<uint8_t> data_;
    int32_t body_length_ = 0;
    int32_t buffer_length_ = 0;
    int32_t decoded_ = 0;
};

}  // namespace stalwyn::NetWork
