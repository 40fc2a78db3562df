#pragma once
// The text path's font over an engine dynamic font. Glyphs are rasterised into the engine font's
// shared atlas on request; quads sample that atlas. Bold without a bold face is drawn as offset
// copies; outline and shadow are left to the text field (customOutline).
//
// A replacement character (U+25A1 for the configured fonts; none by default) is drawn in place
// of any non-control character the font cannot supply. It is requested together with each text,
// so an atlas rebuild caused by the text cannot drop it, and a missing replacement is reported
// once per font and character.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/font/Font.h"
#include "platform/ui/text/BaseFont.h"

namespace stalwyn {

class DynamicFont : public ui::BaseFont {
public:
    /// The toolkit's text shader.
    static constexpr const char* kTextShader = "Widget/Text";
    /// Offsets of the four bold copies.
    static constexpr Vector2 BOLD_OFFSET[4] = {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -0.5f}, {0.0f, 0.5f}};

    DynamicFont();
    DynamicFont(std::string name, std::shared_ptr<font::Font> font);
    ~DynamicFont() override;

    const std::shared_ptr<font::Font>& nativeFont() const { return _font; }
    void setNativeFont(std::shared_ptr<font::Font> font);
    char16_t replacementCharacter() const { return _replacementCharacter; }
    void setReplacementCharacter(char16_t c) { _replacementCharacter = c; }

    /// The request text: `text`, followed by the replacement when there is one.
    static std::u16string BuildCharacterRequest(std::u16string_view text, char16_t replacement);
    /// Keys of the replacement errors reported so far.
    static const std::set<std::string>& ReplacementErrors();
    static void ResetReplacementErrors();
    /// Not a control character (U+0000-U+001F, U+007F-U+009F).
    static bool CanUseReplacement(char16_t c) { return !(c < 0x20 || (c >= 0x7F && c <= 0x9F)); }

    void SetFormat(const ui::TextFormat& format, float fontSizeScale) override;
    void PrepareCharacters(std::u16string_view text) override;
    bool GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback) override;
    int DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                  std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList, float gradientRate) override;
    int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                 std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List,
                 std::vector<ui::Color32>& colList) override;
    bool HasCharacter(char16_t ch) override;
    uint32_t BeginKeptGlyphs() override;
    uint32_t KeepGlyph() override;
    bool IsKeptGlyphValid(uint32_t set, uint32_t glyph) const override;
    int DrawKeptGlyph(uint32_t set, uint32_t glyph, float x, float y, std::vector<Vector3>& vertList,
                      std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                      float gradientRate) override;
    int GetLineHeight(int size) override;
    void Dispose() override;
    void SetShearAmount_Corvane(float shearAmount) override { _shearAmount = shearAmount; }

    /// The engine's atlas-rebuilt notification for `font`.
    void textureRebuildCallback(font::Font* font);

    /// The pixel size and style of the current format (for tests and diagnostics).
    int requestSize() const { return _size; }
    font::FontStyle requestStyle() const { return _style; }

private:
    bool TryGetReplacementGlyph(char16_t requested, font::CharacterInfo& info);
    void ReportReplacementMissing(char16_t requested);
    /// The line height and baseline every glyph of the current format reports.
    void UpdateLineMetrics();
    void Listen();
    void StopListening();
    int DrawCharacter(const font::CharacterInfo& info, float x, float y, std::vector<Vector3>& vertList,
                      std::vector<Vector2>& uvList, std::vector<ui::Color32>& colList, float gradientRate);
    int AppendBoldCopies(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], std::vector<Vector3>& vertList,
                         std::vector<Vector2>& uvList, std::vector<ui::Color32>& colList);

    std::shared_ptr<font::Font> _font;
    int _size = 1;
    float _ascent = 0;
    float _lineHeight = 0;
    float _scale = 1;
    ui::TextFormat::SpecialStyle _specialStyle = ui::TextFormat::SpecialStyle::None;
    float _glyphHeight = 0, _glyphBaseline = 0;
    font::FontStyle _style = font::FontStyle::Normal;
    bool _boldVertice = false;
    bool gradientHorizontal = false;
    font::CharacterInfo _char;
    font::CharacterInfo _lineChar;
    bool _gotLineChar = false;
    char16_t _replacementCharacter = 0;
    float _shearAmount = 0;
    /// The content scale factor when the format was set.
    float _contentScale = 1;
    font::Font::ListenerId listener_ = 0;
    ui::Color32 vertexColors_[4];
    /// Glyphs kept by the current set, each with the font version (atlas rebuilds) it was found in.
    struct KeptGlyph {
        font::CharacterInfo info;
        int32_t version;
    };
    std::vector<KeptGlyph> kept_;
    uint32_t keptSet_ = 0;
    /// The character request being built (kept so that a request allocates nothing).
    std::u16string request_;
};

}  // namespace stalwyn
