/*
 * Reads single values out of the custom data text of UI objects, which holds key=value pieces
 * separated by semicolons or line breaks. The text overload of TryGetCustomDataValue does the
 * parsing; the std::any overload unwraps a string for it, and the two Get functions turn its flag
 * and output into an optional. Nothing is cached, so each call scans the text again from the
 * start.
 */
#include "platform/ui/widgets/object/GObject.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// White space as the runtime's trim knows it (ASCII and the common Unicode spaces in UTF-8).
std::string_view Trim(std::string_view s) {
    auto isSpace = [](std::string_view t, size_t i, size_t& len) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            len = 1;
            return true;
        }
        // U+00A0, U+3000 and U+2000..U+200A, U+2028, U+2029, U+202F, U+205F.
        if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA0) {
            len = 2;
            return true;
        }
        if (c == 0xE3 && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x80 &&
            static_cast<unsigned char>(t[i + 2]) == 0x80) {
            len = 3;
            return true;
        }
        if (c == 0xE2 && i + 2 < t.size()) {
            const unsigned char b1 = static_cast<unsigned char>(t[i + 1]), b2 = static_cast<unsigned char>(t[i + 2]);
            if ((b1 == 0x80 && (b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) || (b1 == 0x81 && b2 == 0x9F)) {
                len = 3;
                return true;
            }
        }
        return false;
    };
    size_t len = 0;
    while (!s.empty() && isSpace(s, 0, len)) s.remove_prefix(len);
    // From the back: try each of the possible widths.
    for (bool again = true; again && !s.empty();) {
        again = false;
        // The width tried must equal the length isSpace reports. In " ab" the byte three from the
        // end is a space, but its length of 1 does not reach the end of the text, so nothing is
        // cut.
        for (size_t w = 1; w <= 3 && w <= s.size(); ++w)
            if (isSpace(s, s.size() - w, len) && len == w) {
                s.remove_suffix(w);
                again = true;
                break;
            }
    }
    return s;
}

// Folds only ASCII letters; other bytes, including those of UTF-8 sequences, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The first matching piece wins, and its first '=' splits it: for key "b", "a=1; B = x=y" gives
// "x=y". The key passed in is not trimmed. A match with nothing after '=' returns true with an
// empty value.
bool WidgetManager::TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value) {
    value.clear();
    if (data.empty() || key.empty()) return false;
    size_t start = 0;
    while (start <= data.size()) {
        size_t end = data.find_first_of(";\n\r", start);
        if (end == std::string_view::npos) end = data.size();
        const std::string_view piece = Trim(data.substr(start, end - start));
        // Advanced before the continue statements below, so a skipped piece cannot stall the loop.
        start = end + 1;
        if (piece.empty()) continue;
        const size_t eq = piece.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        if (EqualsIgnoreCase(Trim(piece.substr(0, eq)), key)) {
            value = std::string(Trim(piece.substr(eq + 1)));
            return true;
        }
    }
    return false;
}

bool WidgetManager::TryGetCustomDataValue(const std::any& data, std::string_view key, std::string& value) {
    value.clear();
    // The pointer form of any_cast yields null instead of throwing when the data is empty or holds
    // another type.
    const auto* text = std::any_cast<std::string>(&data);
    return text && TryGetCustomDataValue(std::string_view(*text), key, value);
}

// An empty value counts as missing here, unlike in TryGetCustomDataValue.
std::optional<std::string> WidgetManager::GetCustomDataValue(const std::any& data, std::string_view key) {
    std::string value;
    if (!TryGetCustomDataValue(data, key, value) || value.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> WidgetManager::GetCustomData(const ui::GObject* object, std::string_view key) {
    if (!object) return std::nullopt;
    return GetCustomDataValue(object->data, key);
}

}  // namespace stalwyn
