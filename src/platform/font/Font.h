#pragma once
// The engine's dynamic font: glyphs are rasterised on request into one shared atlas texture.
//
// Callers request the characters of a text at a pixel size and style, then read each character's
// information (advance, glyph box, atlas UV corners). Only requested characters have information.
// When a request does not fit, the atlas is rebuilt (grown, or at its largest size cleared down to
// the characters of that request) and every subscriber hears "font texture rebuilt" for the font:
// information read before that is stale.
//
// Text is given in UTF-16 code units, as the UI text path counts it; a surrogate pair in a request
// is one character, and a lone surrogate or a code unit lookup of half a pair finds nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/font/FontStyle.h"
#include "platform/font/FontTexture.h"
#include "platform/font/GlyphSource.h"

namespace stalwyn::font {

struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft{0.0f}, uvBottomRight{0.0f}, uvTopLeft{0.0f}, uvTopRight{0.0f};
};

class Font final : public engine::Object {
public:
    using RebuildListener = std::function<void(Font*)>;
    using ListenerId = uint64_t;

    static constexpr int kInitialAtlasSide = 256;
    static constexpr int kMaxAtlasSide = 4096;

    /// A font over `source` whose native size is `fontSize` pixels.
    Font(std::string name, std::shared_ptr<GlyphSource> source, int fontSize);

    int fontSize() const { return fontSize_; }
    const std::shared_ptr<FontTexture>& texture() const { return texture_; }
    const GlyphSource& source() const { return *source_; }

    /// Rasterises the characters of `text` that are not yet in the atlas.
    void RequestCharactersInTexture(std::u16string_view text, int size, FontStyle style = FontStyle::Normal);
    /// Information of one requested character; false when it was not requested (or the font lacks it).
    bool GetCharacterInfo(char16_t ch, CharacterInfo& info, int size, FontStyle style = FontStyle::Normal) const;
    /// The same without a copy; nullptr when not requested. Valid until the next request.
    const CharacterInfo* FindCharacterInfo(char16_t ch, int size, FontStyle style = FontStyle::Normal) const {
        if (ch >= 0xD800 && ch <= 0xDFFF) return nullptr;
        const SizeIndex* index = IndexFor(size < 1 ? 1 : size, style);
        if (!index) return nullptr;
        const size_t page = size_t(ch) >> 8;
        if (page >= index->pages.size() || !index->pages[page]) return nullptr;
        const uint32_t slot = (*index->pages[page])[ch & 0xFF];
        return slot == 0 ? nullptr : &index->infos[slot - 1];
    }
    bool HasCharacter(char16_t ch) const;
    /// Number of atlas rebuilds so far.
    int rebuildCount() const { return rebuildCount_; }

    /// The global "font texture rebuilt" notification.
    static ListenerId AddTextureRebuiltListener(RebuildListener listener);
    static void RemoveTextureRebuiltListener(ListenerId id);

    /// An engine font over operating-system fonts: the first of `names` that matches an installed
    /// font file by family or file name; nullptr when none does.
    static std::shared_ptr<Font> CreateDynamicFontFromOSFont(const std::vector<std::string>& names, int size);

private:
    struct Key {
        char32_t codePoint;
        int size;
        FontStyle style;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (size_t(k.codePoint) * 1315423911u) ^ (size_t(k.size) << 3) ^ size_t(k.style);
        }
    };
    struct Entry {
        CharacterInfo info;
        int x = 0, y = 0;
        GlyphBitmap bitmap;
    };

    // The information of placed characters of one size and style below U+10000, found by code
    // unit without hashing: pages of 256 slots (0 = not placed, else position + 1) over one
    // dense array in the order the characters arrived, so a text's characters sit together.
    struct SizeIndex {
        using Page = std::array<uint32_t, 256>;
        int size;
        FontStyle style;
        std::vector<std::unique_ptr<Page>> pages;
        std::vector<CharacterInfo> infos;
    };

    /// The index of one size and style; the one found last is tried first (a text asks for one
    /// size and style many times in a row).
    const SizeIndex* IndexFor(int size, FontStyle style) const {
        if (lastIndex_ < indexes_.size() && indexes_[lastIndex_].size == size && indexes_[lastIndex_].style == style)
            return &indexes_[lastIndex_];
        for (size_t k = 0; k < indexes_.size(); ++k) {
            if (indexes_[k].size != size || indexes_[k].style != style) continue;
            lastIndex_ = k;
            return &indexes_[k];
        }
        return nullptr;
    }

    bool Place(Entry& entry);
    void Blit(const Entry& entry);
    void Repack(int side, const std::vector<Key>& keep);
    void NotifyRebuilt();
    void Store(const Key& key, Entry&& entry);


    std::shared_ptr<GlyphSource> source_;
    int fontSize_;
    std::shared_ptr<FontTexture> texture_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::vector<SizeIndex> indexes_;
    mutable size_t lastIndex_ = 0;
    int penX_ = 1, penY_ = 1, shelfHeight_ = 0;
    int rebuildCount_ = 0;
};

}  // namespace stalwyn::font
