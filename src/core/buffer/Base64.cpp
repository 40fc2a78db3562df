#include "core/buffer/Base64.h"

#include <array>

namespace stalwyn {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr uint8_t kBad = 0xFF;
constexpr uint8_t kPad = 0xFE;
constexpr uint8_t kSpace = 0xFD;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = kBad;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    table['='] = kPad;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<uint8_t>(c)] = kSpace;
    return table;
}
constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const uint8_t* in = bytes.data();
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> out(text.size() / 4 * 3);
    // Whole groups of four alphabet characters; the first group holding anything else (padding,
    // white space, a bad character) goes to the careful loop below.
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    uint8_t* o = out.data();
    size_t i = 0;
    for (; i + 4 <= text.size(); i += 4, o += 3) {
        const uint32_t a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]],
                       d = kDecode[in[i + 3]];
        if ((a | b | c | d) & 0xC0) break;
        const uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
        o[0] = static_cast<uint8_t>(n >> 16);
        o[1] = static_cast<uint8_t>(n >> 8);
        o[2] = static_cast<uint8_t>(n);
    }
    out.resize(static_cast<size_t>(o - out.data()));
    text.remove_prefix(i);
    uint32_t quad[4];
    int filled = 0;
    int pads = 0;
    for (const char ch : text) {
        const uint8_t v = kDecode[static_cast<uint8_t>(ch)];
        if (v == kSpace) continue;
        if (v == kBad) return std::nullopt;
        if (v == kPad) {
            // Padding only in the last two places of the last group.
            if (filled < 2) return std::nullopt;
            ++pads;
            quad[filled++] = 0;
        } else {
            if (pads > 0) return std::nullopt;
            quad[filled++] = v;
        }
        if (filled == 4) {
            const uint32_t n = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
            out.push_back(static_cast<uint8_t>(n >> 16));
            if (pads < 2) out.push_back(static_cast<uint8_t>(n >> 8));
            if (pads < 1) out.push_back(static_cast<uint8_t>(n));
            filled = 0;
            if (pads > 0) pads = -1;  // a group with padding must be the last one
        } else if (pads < 0) {
            return std::nullopt;
        }
    }
    if (filled != 0) return std::nullopt;
    return out;
}

}  // namespace stalwyn
