/*
 * Wraps one FreeType face and turns code points into coverage bitmaps with whole-pixel metrics.
 * Rendering changes the face's size and its single glyph slot, so results are copied out before
 * the next call, and one source must not render on two threads at once.
 */
#include "platform/font/FreeTypeGlyphSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H

#include <algorithm>

namespace stalwyn::font {

struct FreeTypeGlyphSource::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library that owns it. The null checks let a half-finished open
    // simply return.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FreeTypeGlyphSource::FreeTypeGlyphSource(std::unique_ptr<Handles> handles) : h_(std::move(handles)) {
    if (h_->face->family_name) family_ = h_->face->family_name;
}

// Defined here because the handle struct is incomplete in the header.
FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

std::unique_ptr<FreeTypeGlyphSource> FreeTypeGlyphSource::Open(const std::string& path, int faceIndex) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Face(handles->library, path.c_str(), faceIndex, &handles->face) != 0) return nullptr;
    if (FT_Select_Charmap(handles->face, FT_ENCODING_UNICODE) != 0) return nullptr;
    return std::unique_ptr<FreeTypeGlyphSource>(new FreeTypeGlyphSource(std::move(handles)));
}

bool FreeTypeGlyphSource::HasGlyph(char32_t codePoint) const {
    // Index 0 is FreeType's answer for a character the face lacks.
    return FT_Get_Char_Index(h_->face, codePoint) != 0;
}

bool FreeTypeGlyphSource::Render(char32_t codePoint, int pixelSize, FontStyle style, GlyphBitmap& out) {
    FT_Face face = h_->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 || pixelSize < 1) return false;
    if (pixelSize != currentSize_) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        // Recorded only after success, so a refused size is tried again next time.
        currentSize_ = pixelSize;
    }
    // Embedded bitmaps are skipped because the synthetic styles below need an outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold) FT_GlyphSlot_Embolden(slot);
        if (italic) FT_GlyphSlot_Oblique(slot);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Advances are in 1/64 pixel, and adding 32 rounds to nearest: 610 gives 642 >> 6 = 10. It is
    // read after emboldening, which can widen it.
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.minX = slot->bitmap_left;
    out.maxX = slot->bitmap_left + static_cast<int>(bitmap.width);
    out.maxY = slot->bitmap_top;
    out.minY = slot->bitmap_top - static_cast<int>(bitmap.rows);
    out.alpha.assign(static_cast<size_t>(bitmap.width) * bitmap.rows, 0);
    // Rows are copied singly because the pitch may exceed the width, while the output is tightly
    // packed.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + bitmap.width, out.alpha.begin() + static_cast<ptrdiff_t>(row) * bitmap.width);
    }
    return true;
}

}  // namespace stalwyn::font
