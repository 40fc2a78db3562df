/*
 * Keeps a font asset's characters in an ordered table that owns the entries, with pages of
 * pointers into it for code points below U+10000, and stamps a new version on each change. A
 * lookup tries the asset's own entries, then in dynamic mode renders the glyph from the source
 * font and reserves an atlas cell for it, then walks the fallbacks depth first. Glyphs added on
 * demand go through the same insertion as baked ones, so index and version follow.
 */
#include "platform/font/FontAsset.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace stalwyn::font {

const char* ToString(AtlasPopulationMode mode) { return mode == AtlasPopulationMode::Static ? "Static" : "Dynamic"; }
const char* ToString(TextureFormat format) { return format == TextureFormat::Alpha8 ? "Alpha8" : "RGBA32"; }

void FontAsset::TableChanged() {
    // The counter is shared by all assets and incremented before use, so stamps start at 1 and 0
    // stays with an asset whose table was never changed.
    static std::atomic<uint64_t> versions{0};
    characterTableVersion_ = ++versions;
}

TextCharacter& FontAsset::AddCharacter(uint32_t unicode, const Glyph& glyph) {
    if (!characterLookupTable_) characterLookupTable_.emplace();
    TextCharacter& c = (*characterLookupTable_)[unicode];
    c.unicode = unicode;
    c.glyph = glyph;
    c.fontAsset = this;
    IndexCharacter(unicode, &c);
    TableChanged();
    return c;
}

bool FontAsset::RemoveCharacter(uint32_t unicode) {
    if (!characterLookupTable_ || characterLookupTable_->erase(unicode) == 0) return false;
    IndexCharacter(unicode, nullptr);
    TableChanged();
    return true;
}

void FontAsset::ResetCharacterLookupTable() {
    characterLookupTable_.emplace();
    // The pages point into the entries just destroyed, so they must go too, or lookups would
    // follow dangling pointers.
    pages_.clear();
    TableChanged();
}

void FontAsset::DropCharacterLookupTable() {
    characterLookupTable_.reset();
    pages_.clear();
    TableChanged();
}

TextCharacter* FontAsset::EditCharacter(uint32_t unicode) {
    if (!characterLookupTable_) return nullptr;
    auto it = characterLookupTable_->find(unicode);
    if (it == characterLookupTable_->end()) return nullptr;
    // The version moves when the pointer is handed out, not when it is written through, so each
    // later edit needs a fresh call.
    TableChanged();
    return &it->second;
}

void FontAsset::IndexCharacter(uint32_t unicode, TextCharacter* character) {
    if (unicode >= kPagedLimit) return;
    // U+0416, for example, lands in page 4, slot 0x16.
    const size_t page = unicode >> 8;
    if (pages_.size() <= page) {
        if (!character) return;
        pages_.resize(page + 1);
    }
    if (!pages_[page]) {
        if (!character) return;
        pages_[page] = std::make_unique<Page>();
        pages_[page]->fill(nullptr);
    }
    (*pages_[page])[unicode & 0xFF] = character;
}

const TextCharacter* FontAsset::FindCharacter(uint32_t unicode) const {
    if (unicode < kPagedLimit) {
        const size_t page = unicode >> 8;
        return page < pages_.size() && pages_[page] ? (*pages_[page])[unicode & 0xFF] : nullptr;
    }
    if (!characterLookupTable_) return nullptr;
    auto it = characterLookupTable_->find(unicode);
    return it == characterLookupTable_->end() ? nullptr : &it->second;
}

const TextCharacter* FontAsset::TryGetCharacter(uint32_t unicode, bool searchFallbacks) {
    if (const TextCharacter* own = FindCharacter(unicode)) return own;
    Searched seen;
    return FindIn(unicode, searchFallbacks, seen);
}

const TextCharacter* FontAsset::FindIn(uint32_t unicode, bool searchFallbacks, Searched& seen) {
    // The list is shared by the whole recursion, so fallbacks that form a loop, A to B to A, end
    // at the second visit of A.
    if (std::find(seen.items, seen.items + seen.count, this) != seen.items + seen.count) return nullptr;
    if (seen.count == Searched::kMaxSearched) return nullptr;
    seen.items[seen.count++] = this;
    if (const TextCharacter* own = FindCharacter(unicode)) return own;
    if (atlasPopulationMode == AtlasPopulationMode::Dynamic && TryAddFromSource(unicode)) return FindCharacter(unicode);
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
    // The range test must come first because the cast keeps 16 bits: U+10041 would otherwise be
    // looked up as U+0041.
    if (unicode > 0xFFFF || !sourceFontFile->HasCharacter(char16_t(unicode))) return false;
    const int size = std::max(1, int(std::lround(faceInfo.pointSize)));
    GlyphBitmap bitmap;
    if (!const_cast<GlyphSource&>(sourceFontFile->source()).Render(unicode, size, FontStyle::Normal, bitmap)) return false;
    const int w = bitmap.maxX - bitmap.minX, h = bitmap.maxY - bitmap.minY;
    const int pad = atlasPadding;
    // Cells fill a shelf from left to right. With padding 2, a glyph 10 wide takes 14 pixels, so
    // an atlas 64 wide holds four and the fifth starts a new shelf below the tallest cell.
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
