/*
 * Produces box glyphs by arithmetic alone, without any font file: coverage is checked first, then
 * the advance and box are derived from the pixel size, and the style is ignored.
 */
#include "platform/font/FixedAdvanceGlyphSource.h"

namespace stalwyn::font {

bool FixedAdvanceGlyphSource::Covers(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) || (c >= 0x2010 && c <= 0x2027) ||
           c == 0x25A1 || (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool FixedAdvanceGlyphSource::IsWide(char32_t c) {
    return c == 0x25A1 || c >= 0x2E80;
}

bool FixedAdvanceGlyphSource::Render(char32_t codePoint, int pixelSize, FontStyle, GlyphBitmap& out) {
    if (!Covers(codePoint) || pixelSize < 1) return false;
    out.advance = Advance(codePoint, pixelSize);
    out.minX = 0;
    out.maxX = out.advance;
    // At size 16 the division gives 3, so the box runs from -3 to 13 and is exactly the pixel size
    // tall.
    out.minY = -(pixelSize / 5);
    out.maxY = pixelSize - pixelSize / 5;
    // Spaces are empty boxes; everything else is solid.
    const bool blank = codePoint == 0x20 || codePoint == 0xA0 || codePoint == 0x3000;
    out.alpha.assign(static_cast<size_t>(out.maxX - out.minX) * (out.maxY - out.minY), blank ? 0 : 255);
    return true;
}

}  // namespace stalwyn::font
