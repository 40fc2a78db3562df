#pragma once
// SHA-256 digests as lower-case hex text, the form manifests store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace stalwyn::pkg {

class Sha256 {
public:
    static std::string Hex(std::span<const uint8_t> bytes);
    static std::string Hex(const void* data, size_t size);
    /// The digest of a file's content, or nullopt when it cannot be read.
    static std::optional<std::string> HexOfFile(const std::filesystem::path& file);
    /// True for 64 lower-case hex digits.
    static bool IsHexDigest(const std::string& text);
};

}  // namespace stalwyn::pkg
