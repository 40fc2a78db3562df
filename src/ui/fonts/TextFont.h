#pragma once
// The text path's font over a font asset of the text-rendering package (a distance-field atlas).
// A glyph is looked up in the main asset, then through its fallback chain, then as U+25A1; a
// glyph that comes from another asset than the main one is reported as a fallback glyph, so the
// text field can batch it against that asset's atlas. Metrics always use the main asset's scale,
// so every glyph of a line shares one baseline.
//
// This is the base the fallback layer builds on: lookups, metrics, quads and lines. Material
// padding, outline and underlay values are not computed here (padding 0).
#include <memory>

#include "platform/font/FontAsset.h"
#include "platform/ui/text/BaseFont.h"

namespace stalwyn {

class TextFont : public ui::BaseFont {
public:
    static constexpr char16_t kReplacement = u'\u25A1';
    static constexpr const char* kSdfShader = "Widget/TextSDF";

    TextFont();
    ~TextFont() override = default;

    const std::shared_ptr<font::FontAsset>& fontAsset() const { return _fontAsset; }
    void setFontAsset(std::shared_ptr<font::FontAsset> asset);
    int fontWeight() const { return _defaultFontWeight; }
    void setFontWeight(int weight) { _defaultFontWeight = weight; }
    /// The character of the last successful GetGlyph.
    const font::TextCharacter* currentChar() const { return _char; }

    void SetFormat(const ui::TextFormat& format, float fontSizeScale) override;
    bool GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback) override;
    int DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                  std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList, float gradientRate) override;
    /// Draws a given character with explicit corner colours (bottom-left, top-left, top-right,
    /// bottom-right); 0 vertices for a glyph outside atlas page 0 of a single-page asset.
    int DrawGlyph(const font::TextCharacter* c, float x, float y, std::vector<Vector3>& vertList,
                  std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                  const ui::Color32 (&colors)[4]);
    int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                 std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List,
                 std::vector<ui::Color32>& colList) override;
    bool HasCharacter(char16_t ch) override;
    int GetLineHeight(int size) override;
    void Dispose() override;
    void SetShearAmount_Corvane(float shearAmount) override { _shearAmountCorvane = shearAmount; }

    /// Drawable only from atlas page 0 of an asset with exactly one atlas texture.
    static bool CanDrawGlyph(const font::TextCharacter* c, const font::FontAsset* asset);

private:
    void Init();

    std::shared_ptr<font::FontAsset> _fontAsset;
    bool _bold = false, _italic = false;
    float _scale = 1;
    float _padding = 0;
    float _stylePadding = 0;
    float _ascent = 0;
    float _lineHeight = 0;
    float _boldMultiplier = 1;
    float _shearAmountCorvane = 0;
    int _defaultFontWeight = 500;
    int _fontWeight = 500;
    ui::TextFormat _format;
    const font::TextCharacter* _char = nullptr;
    const font::TextCharacter* _lineChar = nullptr;
    ui::Color32 vertexColors_[4];
};

}  // namespace stalwyn
