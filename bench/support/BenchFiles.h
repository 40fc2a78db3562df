#pragma once
// Scratch folders and file contents the benchmarks share: a per-process folder under the temporary
// directory, deterministic pseudo-random bytes, whole-file reads and hex SHA-256 digests.
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace stalwyn::bench {

/// A fresh folder "stalwyn-bench-<name>-<pid>" under the temporary directory, emptied on first use.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("stalwyn-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

/// `size` bytes from a linear congruential sequence seeded by `seed`: the same for the same seed.
inline std::string Bytes(size_t size, unsigned seed) {
    std::string text(size, '\0');
    uint32_t x = seed * 2654435761u + 7;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        text[i] = static_cast<char>(x >> 24);
    }
    return text;
}

inline std::string HexSha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace stalwyn::bench
