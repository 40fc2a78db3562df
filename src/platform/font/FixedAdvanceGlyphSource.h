#pragma once
// The project's own test face: every glyph is a solid box with a fixed advance, so layouts and
// quads come out as exact whole numbers. Narrow characters advance size / 2 (integer division),
// wide ones (CJK, full-width forms, U+25A1) advance size. The box spans the advance horizontally
// and from -size / 5 to size - size / 5 vertically.
//
// Covered: U+0020-U+007E, U+00A0-U+00FF, U+2010-U+2027, U+25A1, U+3000-U+303F, U+4E00-U+9FFF,
// U+FF00-U+FFEF. Everything else (control characters, private use) is missing.
#include "platform/font/GlyphSource.h"

namespace stalwyn::font {

class FixedAdvanceGlyphSource final : public GlyphSource {
public:
    static bool Covers(char32_t codePoint);
    static bool IsWide(char32_t codePoint);
    static int Advance(char32_t codePoint, int pixelSize) {
        return IsWide(codePoint) ? pixelSize : pixelSize / 2;
    }

    const std::string& familyName() const override { return family_; }
    bool HasGlyph(char32_t codePoint) const override { return Covers(codePoint); }
    bool Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) override;

private:
    std::string family_ = "Stalwyn Fixed";
};

}  // namespace stalwyn::font
