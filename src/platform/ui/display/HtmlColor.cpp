/*
 * Parses a colour written as # and hex digits or as a known name, ignoring case. Both forms end in
 * one packed 0xRRGGBBAA number, which is split into float channels. Nothing is trimmed, so a name
 * with a leading space fails.
 */
#include "platform/ui/display/HtmlColor.h"

#include <array>
#include <cctype>
#include <string>

namespace stalwyn::ui {

namespace {

struct Named {
    const char* name;
    uint32_t rgba;
};

constexpr std::array<Named, 22> kNamed{{{"red", 0xFF0000FF},       {"cyan", 0x00FFFFFF},   {"blue", 0x0000FFFF},
                                        {"darkblue", 0x0000A0FF},  {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF},
                                        {"yellow", 0xFFFF00FF},    {"lime", 0x00FF00FF},   {"fuchsia", 0xFF00FFFF},
                                        {"white", 0xFFFFFFFF},     {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
                                        {"black", 0x000000FF},     {"orange", 0xFFA500FF}, {"brown", 0xA52A2AFF},
                                        {"maroon", 0x800000FF},    {"green", 0x008000FF},  {"olive", 0x808000FF},
                                        {"navy", 0x000080FF},      {"teal", 0x008080FF},   {"aqua", 0x00FFFFFF},
                                        {"magenta", 0xFF00FFFF}}};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no hex digit; the parser rejects the whole text on it.
    return -1;
}

Color FromRgba(uint32_t v) {
    // Red sits in the top byte and alpha in the lowest: 0xFFA500FF gives 1, 165/255 (about 0.647),
    // 0 and 1.
    return {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

}  // namespace

bool TryParseHtmlString(std::string_view text, Color& color) {
    // Cleared first, so each failing return leaves the caller with all channels 0, not the earlier
    // colour.
    color = Color{0, 0, 0, 0};
    if (text.empty()) return false;
    if (text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const size_t n = digits.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        uint32_t value = 0;
        for (char c : digits) {
            const int h = Hex(c);
            if (h < 0) return false;
            value = value * 16 + static_cast<uint32_t>(h);
            if (n <= 4) value = value * 16 + static_cast<uint32_t>(h);  // each short digit doubles
        }
        // Without alpha digits the colour is opaque: "#f80" has become 0xFF8800 by now and turns
        // into 0xFF8800FF.
        if (n == 3 || n == 6) value = (value << 8) | 0xFF;
        color = FromRgba(value);
        return true;
    }
    // No table name is this long, so longer text is rejected before it is copied.
    if (text.size() > 16) return false;
    std::string lower(text);
    // The cast to unsigned char matters because tolower is undefined for negative char values,
    // which non-ASCII bytes can have.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& named : kNamed) {
        if (lower == named.name) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

}  // namespace stalwyn::ui
