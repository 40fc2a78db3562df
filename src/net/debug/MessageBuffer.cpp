/*
 * Builds and parses length-prefixed frames held in one byte vector. For sending, the body is
 * copied in behind the header space and encode_header then writes its length. For receiving, the
 * caller fills the first ten bytes, calls decode_header and reads the body into the space that
 * call has sized.
 */
#include "net/debug/MessageBuffer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace stalwyn::NetWork {

MessageBuffer::MessageBuffer(std::string_view body) {
    body_length(static_cast<int32_t>(body.size()));
    if (!body.empty()) std::memcpy(body_data(), body.data(), body.size());
}

void MessageBuffer::body_length(int32_t new_length) {
    if (new_length < 0) new_length = 0;
    // An exact fit also gets new storage: with 512 bytes held, a length of 501 keeps them and 502
    // replaces them.
    if (new_length + header_length >= buffer_length_) {
        data_.assign(static_cast<size_t>(new_length) + header_length, 0);
        buffer_length_ = new_length + header_length;
    }
    body_length_ = new_length;
}

std::string MessageBuffer::body() const {
    return std::string(reinterpret_cast<const char*>(data_.data()) + header_length,
                       static_cast<size_t>(body_length_));
}

void MessageBuffer::encode_header() {
    char header[header_length + 1];
    // snprintf adds a terminating zero, which must not be copied because it would overwrite the
    // first body byte.
    std::snprintf(header, sizeof header, "%010d", body_length_);
    std::memcpy(data_.data(), header, header_length);
}

bool MessageBuffer::decode_header() {
    std::string_view text(reinterpret_cast<const char*>(data_.data()), header_length);
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus but no plus, so the plus is stripped here; "+-5" is refused instead
    // of being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    decoded_ = value;
    if (value >= 0 && value <= max_body_length) body_length(value);
    return true;
}

}  // namespace stalwyn::NetWork
