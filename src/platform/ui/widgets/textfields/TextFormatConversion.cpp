/*
 * Unpacks the package's colours and text record into the text engine's types and packs colours
 * back. ToTextFormat builds on RgbaToColor, and a byte channel survives the trip to float and back
 * through ColorToRgba because packing rounds instead of truncating.
 */
#include "platform/ui/widgets/textfields/TextFormatConversion.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::ui {

Color RgbaToColor(Rgba c) {
    // Red is the highest byte and alpha the lowest: 0xFF800040 gives about (1, 0.502, 0, 0.251).
    return {float((c >> 24) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
            float(c & 0xFF) / 255.0f};
}

Rgba ColorToRgba(const Color& c) {
    auto channel = [](float v) -> Rgba {
        // Written as a negated comparison because every comparison with NaN is false; v <= 0 would
        // let it through to the rounding.
        if (!(v > 0)) return 0;  // NaN too
        // 0.5 becomes 127.5 and rounds to 128; anything above 1 gives 255, so a channel cannot
        // spill into its neighbour.
        return static_cast<Rgba>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
}

TextFormat ToTextFormat(const TextFormatData& d) {
    TextFormat f;
    f.font = d.font;
    f.size = d.size;
    f.color = RgbaToColor(d.color);
    // Values above 2 have no alignment to map to and fall back to Left, as the vertical ones do to
    // Top.
    f.align = d.align <= 2 ? AlignType(d.align) : AlignType::Left;
    f.verticalAlign = d.valign <= 2 ? VertAlignType(d.valign) : VertAlignType::Top;
    f.lineSpacing = d.lineSpacing;
    f.letterSpacing = d.letterSpacing;
    f.bold = d.bold;
    f.italic = d.italic;
    f.underline = d.underline;
    f.strikethrough = d.strikethrough;
    // Without the flag the outline fields keep the defaults of TextFormat, whatever width the
    // record carries.
    if (d.outline) {
        f.outline = d.outlineWidth;
        f.outlineColor = RgbaToColor(d.outlineColor);
    }
    if (d.shadow) {
        f.shadowColor = RgbaToColor(d.shadowColor);
        f.shadowOffset = Vector2{d.shadowX, d.shadowY};
    }
    f.faceDilate = d.faceDilate;
    f.outlineSoftness = d.outlineSoftness;
    f.underlaySoftness = d.underlaySoftness;
    return f;
}

}  // namespace stalwyn::ui
