/*
 * Walks a UTF-8 text byte by byte, copies everything that is not a digit unchanged, and treats
 * each run starting with a digit as one number segment. The segment's end comes from
 * TryMatchSegment, and the code points touching its two sides are decoded to decide separately
 * whether the space tag goes before and after it. Bytes are only ever copied or added, so the
 * input survives intact between the tags.
 */
#include "ui/views/TextSpaceProcessor.h"

#include <algorithm>
#include <array>

namespace stalwyn {

namespace {

// Searched linearly by IsValidNeighbour, so the order is free. The ASCII double quote (0x0022) is
// in the set as well, and numbers in such quotes get no tag.
constexpr std::array<char32_t, 31> ChinesePunctSet = {
    0xFF0C, 0x3002, 0xFF01, 0xFF1F, 0x3001, 0xFF1B, 0xFF1A, 0x0022, 0x3010, 0x3011, 0x300A,
    0x300B, 0x2026, 0x2014, 0xFF5E, 0x00B7, 0x300C, 0x300D, 0x300E, 0x300F, 0xFF08, 0xFF09,
    0x3014, 0x3015, 0x3008, 0x3009, 0xFF5B, 0xFF5D, 0x203B, 0x2103, 0x2109};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// The code point starting at `i` (a lone or broken byte decodes as itself).
char32_t DecodeAt(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra == 0) return b;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes. E5 B9 B4 gives 5, then 0x179, then 0x5E74.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || !IsContinuation(static_cast<unsigned char>(s[i + k]))) return b;
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    return c;
}

/// The code point ending just before `i`.
char32_t DecodeBefore(std::string_view s, size_t i) {
    // Needs i > 0, which Process checks first. It steps back over at most three continuation bytes
    // to reach the lead byte.
    size_t start = i - 1;
    while (start > 0 && i - start < 4 && IsContinuation(static_cast<unsigned char>(s[start]))) --start;
    return DecodeAt(s, start);
}

// Returning `at` unchanged means no match. "12:30" gives 5, while "12:345" gives 2, so the segment
// ends before the colon.
size_t TwoDigitsAfterColon(std::string_view s, size_t at) {
    // s[at] is ':'; exactly two digits must follow (a third digit breaks the part).
    if (at + 2 < s.size() && IsDigit(s[at + 1]) && IsDigit(s[at + 2]) && (at + 3 >= s.size() || !IsDigit(s[at + 3])))
        return at + 3;
    return at;
}

}  // namespace

TextSpaceProcessor::TextSpaceProcessor(int size) : _spaceTag("<size=" + std::to_string(size) + "> </size>") {}

bool TextSpaceProcessor::IsValidNeighbour(char32_t c) {
    if (c >= U'0' && c <= U'9') return false;
    return std::find(ChinesePunctSet.begin(), ChinesePunctSet.end(), c) == ChinesePunctSet.end();
}

size_t TextSpaceProcessor::TryMatchSegment(std::string_view text, size_t start) {
    size_t i = start;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == start || i >= text.size()) return i;
    if (text[i] == ':') {
        const size_t first = TwoDigitsAfterColon(text, i);
        if (first == i) return i;
        i = first;
        // The seconds are optional: "12:30:45" ends at 8, but "12:30:4" ends at 5 and keeps only
        // the minutes.
        if (i < text.size() && text[i] == ':') i = TwoDigitsAfterColon(text, i);
        return i;
    }
    // A dot counts only with a digit behind it, so the full stop in "3." stays outside the number.
    if (text[i] == '.' && i + 1 < text.size() && IsDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    return i;
}

std::string TextSpaceProcessor::Process(std::string_view text) const {
    if (text.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size() + 64);
    size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            out += text[i];
            ++i;
            continue;
        }
        // text[i] is a digit here, so end is always greater than i and the loop advances.
        const size_t end = TryMatchSegment(text, i);
        // A number at the very start or end of the text has no neighbour there and gets no tag on
        // that side.
        if (i > 0 && IsValidNeighbour(DecodeBefore(text, i))) out += _spaceTag;
        out.append(text.substr(i, end - i));
        if (end < text.size() && IsValidNeighbour(DecodeAt(text, end))) out += _spaceTag;
        i = end;
    }
    return out;
}

}  // namespace stalwyn
