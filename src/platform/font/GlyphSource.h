#pragma once
// Where an engine font gets its glyph shapes: a font file read by FreeType, or the project's own
// fixed-advance test face. A source answers in whole pixels at a pixel size.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font/FontStyle.h"

namespace stalwyn::font {

/// One rendered glyph. Coordinates are pixels relative to the pen on the baseline, y up.
struct GlyphBitmap {
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    /// (maxX - minX) x (maxY - minY) coverage values, rows from the top.
    std::vector<uint8_t> alpha;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual const std::string& familyName() const = 0;
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    /// Renders one glyph; false when the source has no glyph for the code point.
    virtual bool Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) = 0;
};

}  // namespace stalwyn::font
