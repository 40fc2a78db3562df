#include "platform/font/FontAsset.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::font {

const char* ToString(AtlasPopulationMode mode) { return mode == AtlasPopulationMode::Static ? "Static" : "Dynamic"; }
const char* ToString(TextureFormat format) { return format == TextureFormat::Alpha8 ? "Alpha8" : "RGBA32"; }

TextCharacter& FontAsset::AddCharacter(uint32_t unicode, const Glyph& glyph) {
    if (!characterLookupTable) characterLookupTable.emplace();
    TextCharacter& c = (*characterLookupTable)[unicode];
    c.unicode = unicode;
    c.glyph = glyph;
    c.fontAsset = this;
    return c;
}

bool FontAsset::HasCharacter(uint32_t unicode) const {
    return characterLookupTable && characterLookupTable->count(unicode) != 0;
}

const TextCharacter* FontAsset::TryGetCharacter(uint32_t unicode, bool searchFallbacks) {
    Searched seen;
    return FindIn(unicode, searchFallbacks, seen);
}

const TextCharacter* FontAsset::FindIn(uint32_t unicode, bool searchFallbacks, Searched& seen) {
    if (std::find(seen.items, seen.items + seen.count, this) != seen.items + seen.count) return nullptr;
    if (seen.count == Searched::kMaxSearched) return nullptr;
    seen.items[seen.count++] = this;
    if (characterLookupTable) {
        auto it = characterLookupTable->find(unicode);
        if (it != characterLookupTable->end()) return &it->second;
    }
    if (atlasPopulationMode == AtlasPopulationMode::Dynamic && TryAddFromSource(unicode))
        return &characterLookupTable->at(unicode);
    if (searchFallbacks && fallbackFontAssetTable) {
        for (const auto& fallback : *fallbackFontAssetTable) {
            if (!engine::IsAlive(fallback)) continue;
            if (const TextCharacter* c = fallback->FindIn(unicode, true, seen)) return c;
        }
    }
    return nullptr;
}

bool FontAsset::TryAddFromSource(uint32_t unicode) {
    if (!engine::IsAlive(sourceFontFile) || !atlasTextures || atlasTextures->empty()) return false;
    const auto& atlas = atlasTextures->front();
    if (!atlas || !atlas->isReadable || atlas->width < 2 || atlas->height < 2) return false;
    if (unicode > 0xFFFF || !sourceFontFile->HasCharacter(char16_t(unicode))) return false;
    const int size = std::max(1, int(std::lround(faceInfo.pointSize)));
    GlyphBitmap bitmap;
    if (!const_cast<GlyphSource&>(sourceFontFile->source()).Render(unicode, size, FontStyle::Normal, bitmap)) return false;
    const int w = bitmap.maxX - bitmap.minX, h = bitmap.maxY - bitmap.minY;
    const int pad = atlasPadding;
    if (penX_ + w + 2 * pad > atlas->width) {
        penX_ = 0;
        penY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (w + 2 * pad > atlas->width || penY_ + h + 2 * pad > atlas->height) return false;
    Glyph glyph;
    glyph.index = unicode;
    glyph.metrics = {float(w), float(h), float(bitmap.minX), float(bitmap.maxY), float(bitmap.advance)};
    glyph.glyphRect = {penX_ + pad, penY_ + pad, w, h};
    glyph.atlasIndex = 0;
    penX_ += w + 2 * pad;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * pad);
    AddCharacter(unicode, glyph);
    return true;
}

}  // namespace stalwyn::font
