#pragma once
// The font interface of the text path. A text field selects a format, asks for the metrics of
// each UTF-16 code unit and then appends the quads of the glyph it asked for last. The base
// versions do nothing and report nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/ui/text/Color32.h"
#include "platform/ui/text/TextFallbackBatch.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn::engine {
class Object;
}
namespace stalwyn::font {
class FontAsset;
struct TextCharacter;
}

namespace stalwyn::ui {

class MeshGraphics;

class BaseFont {
public:
    /// Size factor and baseline offset factor of superscript and subscript.
    static constexpr float SupScale = 0.58f;
    static constexpr float SupOffset = 0.33f;
    /// Set when any dynamic font's atlas was rebuilt; the stage runs its update pass a second
    /// time in that frame and clears it.
    static inline bool textRebuildFlag = false;

    virtual ~BaseFont() = default;

    std::string name;
    /// The atlas texture the font's quads sample (an engine object with an instance id).
    std::shared_ptr<engine::Object> mainTexture;
    bool canTint = false;
    bool customBold = false;
    bool customBoldAndItalic = false;
    /// The text field draws outline and shadow as offset copies of its mesh.
    bool customOutline = false;
    std::string shader;
    bool keepCrisp = false;
    int32_t version = 0;

    virtual void UpdateGraphics(MeshGraphics& graphics);
    virtual void SetFormat(const TextFormat& format, float fontSizeScale);
    virtual void PrepareCharacters(std::u16string_view text);
    virtual bool GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback);
    virtual int DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                          std::vector<Vector2>& uv2List, std::vector<Color32>& colList, float gradientRate);
    virtual int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                         std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<Color32>& colList);
    virtual bool HasCharacter(char16_t ch);

    // ---- Glyphs kept from measuring a text to drawing it ----
    /// Starts a new set of kept glyphs (the previous set is dropped); its id, 0 for a font that
    /// keeps none.
    virtual uint32_t BeginKeptGlyphs() { return 0; }
    /// Keeps the glyph of the last successful GetGlyph in the current set; its number there, 0
    /// when the font keeps none.
    virtual uint32_t KeepGlyph() { return 0; }
    /// True while glyph `glyph` of set `set` draws what GetGlyph would find for it now (the set is
    /// the current one and the atlas it samples has not been rebuilt since).
    virtual bool IsKeptGlyphValid(uint32_t, uint32_t) const { return false; }
    /// Draws a valid kept glyph as DrawGlyph draws the glyph of a GetGlyph under the same format.
    virtual int DrawKeptGlyph(uint32_t set, uint32_t glyph, float x, float y, std::vector<Vector3>& vertList,
                              std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List,
                              std::vector<Color32>& colList, float gradientRate);
    virtual int GetLineHeight(int size);
    virtual void Dispose();
    virtual void SetShearAmount_Corvane(float shearAmount);

    // ---- Fonts over a text-package font asset, whose glyphs may come from fallback assets ----
    /// True for a font whose fallback glyphs a text field draws in sub text fields.
    virtual bool isTextFont() const { return false; }
    /// The character record of the last successful GetGlyph (with its owning asset), or null.
    virtual const font::TextCharacter* currentCharacter() const { return nullptr; }
    /// The font over `owner`, a fallback asset of this font's chain; null when there is none.
    virtual std::shared_ptr<BaseFont> FallbackFontFor(const font::FontAsset* owner);
    /// Draws a given character with explicit corner colours; the number of vertices appended.
    virtual int DrawGlyph(const font::TextCharacter* character, float x, float y, std::vector<Vector3>& vertList,
                          std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<Color32>& colList,
                          const TextFallbackVertexColorSnapshot& colors);
    /// Changes whenever glyph records this font handed out may draw differently (their table
    /// changed); 0 for fonts without such records.
    virtual uint64_t glyphDataVersion() const { return 0; }
    /// Draws a line with one colour for every vertex.
    virtual int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                         std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<Color32>& colList,
                         Color32 color);
};

}  // namespace stalwyn::ui
