#pragma once
// The text-rendering package's font asset: a glyph atlas with face metrics, a character table and
// a fallback list. A static asset only knows the characters baked into it; a dynamic asset adds
// glyphs from its source font to its atlas when a lookup asks for one, as long as the atlas has
// room (a 1 x 1 atlas has none).
//
// The character table is the asset's own: it is read through `characterLookupTable()` and
// changed only through the operations below, which keep the lookup index in step with it. A
// lookup below U+10000 reads a page of 256 slots that point at the table's entries (entries of
// the ordered table never move), so the per-glyph path walks no tree.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/font/Font.h"

namespace stalwyn::font {

enum class AtlasPopulationMode : int { Static = 0, Dynamic = 1 };
enum class TextureFormat : int { Alpha8 = 1, RGBA32 = 4 };
const char* ToString(AtlasPopulationMode mode);
const char* ToString(TextureFormat format);

/// An atlas texture as the package sees it: size, pixel format, whether its pixels stay readable.
class AtlasTexture final : public engine::Object {
public:
    AtlasTexture(int width, int height, TextureFormat format, bool readable)
        : width(width), height(height), format(format), isReadable(readable) {}
    int width, height;
    TextureFormat format;
    bool isReadable;
};

struct GlyphMetrics {
    float width = 0, height = 0, horizontalBearingX = 0, horizontalBearingY = 0, horizontalAdvance = 0;
};
struct GlyphRect {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Glyph {
    uint32_t index = 0;
    GlyphMetrics metrics;
    GlyphRect glyphRect;
    float scale = 1;
    int atlasIndex = 0;
};

class FontAsset;

enum class TextElementType : int { Character = 1, Sprite = 2 };

/// One entry of a character table: the code point, its glyph and the asset that holds it.
struct TextCharacter {
    uint32_t unicode = 0;
    TextElementType elementType = TextElementType::Character;
    std::optional<Glyph> glyph;
    FontAsset* fontAsset = nullptr;
};

struct FaceInfo {
    std::string familyName;
    int faceIndex = 0;
    float pointSize = 0;
    float scale = 1;
    float lineHeight = 0;
    float ascentLine = 0;
    float descentLine = 0;
    float underlineOffset = 0;
    float underlineThickness = 0;
    float strikethroughOffset = 0;
    float strikethroughThickness = 0;
};

struct FontAssetCreationSettings {
    std::string sourceFontFileGUID;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

class FontAsset final : public engine::Object {
public:
    explicit FontAsset(std::string name) : engine::Object(std::move(name)) {}

    AtlasPopulationMode atlasPopulationMode = AtlasPopulationMode::Static;
    /// The fallback list; absent when the package never created one. Entries may be absent.
    std::optional<std::vector<std::shared_ptr<FontAsset>>> fallbackFontAssetTable;
    std::shared_ptr<Font> sourceFontFile;
    FontAssetCreationSettings creationSettings;
    FaceInfo faceInfo;
    int atlasPadding = 0;
    int atlasRenderMode = 0;
    std::optional<std::vector<std::shared_ptr<AtlasTexture>>> atlasTextures;
    int atlasTextureCount = 0;
    bool isMultiAtlasTexturesEnabled = false;
    bool clearDynamicDataOnBuild = false;
    float italicStyle = 35;
    float boldSpacing = 7;
    float normalStyle = 0;
    float boldStyle = 0.75f;
    using CharacterTable = std::map<uint32_t, TextCharacter>;

    /// The character table in code-point order; absent when the asset has no table at all.
    const std::optional<CharacterTable>& characterLookupTable() const { return characterLookupTable_; }
    /// Adds a baked character, or replaces the one of that code point (static assets, fixtures).
    /// Creates the table when absent.
    TextCharacter& AddCharacter(uint32_t unicode, const Glyph& glyph);
    /// Removes one character; false when the table does not hold it.
    bool RemoveCharacter(uint32_t unicode);
    /// Gives the asset an empty table (every character dropped).
    void ResetCharacterLookupTable();
    /// Leaves the asset without a table.
    void DropCharacterLookupTable();
    /// A character of this asset's own table to change in place (its glyph, its element kind);
    /// nullptr when the table does not hold it. Counts as a change of the table.
    TextCharacter* EditCharacter(uint32_t unicode);
    /// This asset's own character for a code point (no glyph is added, no fallback searched).
    const TextCharacter* FindCharacter(uint32_t unicode) const;
    /// Changes with every change of the character table (characters added, removed or edited);
    /// no two tables, of this asset or another, ever share a value, so a caller holding
    /// characters of an asset can tell that they may be stale.
    uint64_t characterTableVersion() const { return characterTableVersion_; }

    /// The character for a code point: this asset's own table, a glyph added from the source font
    /// when this asset is dynamic, and with `searchFallbacks` the fallback list in order (each
    /// entry searched the same way, every asset at most once). nullptr when none has it.
    const TextCharacter* TryGetCharacter(uint32_t unicode, bool searchFallbacks);
    bool HasCharacter(uint32_t unicode) const { return FindCharacter(unicode) != nullptr; }

private:
    /// Assets already searched by one lookup; a lookup never allocates. A chain deeper than
    /// kMaxSearched assets is searched to that depth.
    struct Searched {
        static constexpr size_t kMaxSearched = 32;
        const FontAsset* items[kMaxSearched];
        size_t count = 0;
    };
    const TextCharacter* FindIn(uint32_t unicode, bool searchFallbacks, Searched& seen);
    bool TryAddFromSource(uint32_t unicode);
    void IndexCharacter(uint32_t unicode, TextCharacter* character);

    static constexpr uint32_t kPagedLimit = 0x10000;
    using Page = std::array<TextCharacter*, 256>;

    std::optional<CharacterTable> characterLookupTable_;
    /// Page p holds the entries of code points p * 256 .. p * 256 + 255 (null: none there).
    std::vector<std::unique_ptr<Page>> pages_;
    void TableChanged();

    uint64_t characterTableVersion_ = 0;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
};

}  // namespace stalwyn::font
