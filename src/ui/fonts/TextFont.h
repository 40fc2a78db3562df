#pragma once
// The text path's font over a font asset of the text-rendering package (a distance-field atlas).
// A glyph is looked up in the main asset, then through its fallback chain, then as U+25A1; a
// glyph that comes from another asset than the main one is reported as a fallback glyph, so the
// text field can batch it against that asset's atlas. Metrics always use the main asset's scale,
// so every glyph of a line shares one baseline.
//
// Each kind of miss along the chain is reported once (TextFontFallbackDiagnostics). A glyph is
// drawn only from atlas page 0 of a single-page asset, with UVs and italic slant of the asset
// that holds it. UpdateGraphics sets the per-draw material values (outline, underlay with its
// offset compensated for shear, italic and scale, dilation, softness) and the paddings.
#include <memory>

#include "platform/font/FontAsset.h"
#include "platform/ui/text/BaseFont.h"
#include "platform/ui/text/MeshGraphics.h"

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
    /// Draws a given character with explicit corner colours; 0 vertices for a glyph outside atlas
    /// page 0 of a single-page asset.
    int DrawGlyph(const font::TextCharacter* c, float x, float y, std::vector<Vector3>& vertList,
                  std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                  const ui::TextFallbackVertexColorSnapshot& colors) override;
    int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                 std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List,
                 std::vector<ui::Color32>& colList) override;
    int DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                 std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                 ui::Color32 color) override;
    void UpdateGraphics(ui::MeshGraphics& graphics) override;
    bool HasCharacter(char16_t ch) override;
    /// The package's own test on the main asset; with `searchFallbacks` through the chain. No
    /// glyph is added to a dynamic asset.
    bool HasCharacter(char16_t ch, bool searchFallbacks) const;
    bool isTextFont() const override { return true; }
    uint64_t glyphDataVersion() const override { return _fontAsset ? _fontAsset->characterTableVersion() : 0; }
    const font::TextCharacter* currentCharacter() const override { return _char; }
    std::shared_ptr<ui::BaseFont> FallbackFontFor(const font::FontAsset* owner) override;
    float padding() const { return _padding; }
    float stylePadding() const { return _stylePadding; }
    float scale() const { return _scale; }
    /// The multiplier of underlay offsets for shear, italic and font scale.
    float GetShadowOffsetAdapt() const;
    int GetLineHeight(int size) override;
    void Dispose() override;
    void SetShearAmount_Corvane(float shearAmount) override { _shearAmountCorvane = shearAmount; }

private:
    void Init();
    int DrawLineColored(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                        std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                        ui::Color32 color);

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
    /// The main asset's table version `_lineChar` was found in; another one finds it again.
    uint64_t _lineCharVersion = 0;
    ui::TextFallbackVertexColorSnapshot vertexColors_;
    /// The private copy of the asset's material (gradient scale, scale ratios, effect values).
    ui::MaterialPropertyBlock _material;
};

}  // namespace stalwyn
