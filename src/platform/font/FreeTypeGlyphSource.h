#pragma once
// Glyphs of a real font file through FreeType. Bold and italic are synthesised from the regular
// outline (emboldening and a slant), as engines do for a font file without those faces.
#include <memory>
#include <string>

#include "platform/font/GlyphSource.h"

namespace stalwyn::font {

class FreeTypeGlyphSource final : public GlyphSource {
public:
    /// Opens face `faceIndex` of the file; nullptr when the file is missing or no font.
    static std::unique_ptr<FreeTypeGlyphSource> Open(const std::string& path, int faceIndex = 0);
    ~FreeTypeGlyphSource() override;

    const std::string& familyName() const override { return family_; }
    bool HasGlyph(char32_t codePoint) const override;
    bool Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) override;

private:
    struct Handles;
    explicit FreeTypeGlyphSource(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> h_;
    std::string family_;
    int currentSize_ = 0;
};

}  // namespace stalwyn::font
