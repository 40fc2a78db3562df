/*
 * Hashes memory or files with OpenSSL's EVP interface and returns the digest as text. Both paths
 * run init, update and final on one context and end in ToHex; memory goes through a single update,
 * a file through one per chunk. They report failure differently: Hex gives an empty string,
 * HexOfFile nullopt.
 */
#include "platform/pkg/manifest/Sha256.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

namespace stalwyn::pkg {

namespace {

// Writes the high nibble first: 0xa7 becomes 'a' (10), then '7', so 32 bytes give 64 characters.
std::string ToHex(const unsigned char* digest, unsigned int length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return hex;
}

struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

std::string Sha256::Hex(const void* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), data, size) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return {};  // never equal to a manifest digest, so the file counts as bad
    return ToHex(digest, length);
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
    return Hex(bytes.data(), bytes.size());
}

std::optional<std::string> Sha256::HexOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = in.gcount();
        // A short last read sets the fail bit yet still delivers bytes, so the count decides what
        // is hashed: 70000 bytes arrive as 65536, then 4464.
        if (got > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got)) != 1)
            return std::nullopt;
    }
    // Reaching the end sets eof and fail, not bad.
    if (in.bad()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    return ToHex(digest, length);
}

// Upper-case digits are refused, since ToHex never writes them.
bool Sha256::IsHexDigest(const std::string& text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace stalwyn::pkg
