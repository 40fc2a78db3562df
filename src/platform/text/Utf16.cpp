#include "platform/text/Utf16.h"

#include <cstdint>
#include <stdexcept>

namespace stalwyn::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character at `pos` and advances past it. An ill-formed sequence yields U+FFFD and
// consumes only its maximal valid prefix, so the byte that broke it starts the next character.
char32_t DecodeNext(std::string_view s, size_t& pos) {
    const uint8_t b0 = static_cast<uint8_t>(s[pos++]);
    if (b0 < 0x80) return b0;
    int need;
    uint8_t lo = 0x80, hi = 0xBF;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < need; ++k) {
        if (pos >= s.size()) return kReplacement;
        const uint8_t b = static_cast<uint8_t>(s[pos]);
        if (b < lo || b > hi) return kReplacement;
        cp = (cp << 6) | (b & 0x3F);
        ++pos;
        lo = 0x80;
        hi = 0xBF;
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = DecodeNext(utf8, pos);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        if (static_cast<uint8_t>(utf8[pos]) < 0x80) {
            ++pos;
            ++units;
            continue;
        }
        units += DecodeNext(utf8, pos) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string Utf16Substring(std::string_view utf8, size_t startIndex, size_t length) {
    const size_t total = Utf16Length(utf8);
    if (startIndex > total || length > total - startIndex) {
        throw std::out_of_range("Utf16Substring: range outside the text");
    }
    const size_t end = startIndex + length;
    std::string out;
    size_t unit = 0;
    size_t pos = 0;
    while (pos < utf8.size() && unit < end) {
        const char32_t cp = DecodeNext(utf8, pos);
        const size_t width = cp >= 0x10000 ? 2 : 1;
        const size_t first = unit;
        unit += width;
        if (unit <= startIndex) continue;
        if (first >= startIndex && unit <= end) {
            AppendUtf8(out, cp);
        } else {
            AppendUtf8(out, kReplacement);  // half of a surrogate pair
        }
    }
    return out;
}

std::string Utf16Substring(std::string_view utf8, size_t startIndex) {
    const size_t total = Utf16Length(utf8);
    if (startIndex > total) throw std::out_of_range("Utf16Substring: range outside the text");
    return Utf16Substring(utf8, startIndex, total - startIndex);
}

}  // namespace stalwyn::text
