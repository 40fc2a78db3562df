#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks: the form of the local
// key/value files and of the scripts' Base64 texts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace stalwyn {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    /// The bytes of `text`, or nullopt when it is not Base64: a character outside the alphabet,
    /// a length (without white space, which is skipped) that is not a multiple of 4, or padding
    /// anywhere but the last one or two places.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace stalwyn
