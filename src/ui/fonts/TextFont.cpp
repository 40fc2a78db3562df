/*
 * Turns the glyphs of a signed-distance font asset into quads for the text mesh and sets the
 * shader values that go with them. The calls build on each other: SetFormat fixes scale and style,
 * UpdateGraphics derives the paddings from that format, GetGlyph looks up a character and
 * remembers it, and DrawGlyph emits the remembered one. A character missing in the main asset is
 * sought in its fallbacks and finally swapped for the replacement character. Underlines and
 * strikethroughs are drawn by stretching the asset's own underscore glyph.
 */
#include "ui/fonts/TextFont.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackContract.h"
#include "ui/fonts/TextFontFallbackDiagnostics.h"

namespace stalwyn {

namespace {
// Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
float Nearest(float v) { return std::nearbyint(v); }
}  // namespace

TextFont::TextFont() {
    canTint = true;
    keepCrisp = true;
    shader = kSdfShader;
}

void TextFont::setFontAsset(std::shared_ptr<font::FontAsset> asset) {
    _fontAsset = std::move(asset);
    Init();
}

// Clears the cached pointers first, because they point into the previous asset's character table.
// With a dead asset it stops there and the metrics keep their former values.
void TextFont::Init() {
    mainTexture.reset();
    _char = _lineChar = nullptr;
    if (!engine::IsAlive(_fontAsset)) return;
    if (_fontAsset->atlasTextures && !_fontAsset->atlasTextures->empty())
        mainTexture = _fontAsset->atlasTextures->front();
    // The ascent is taken as the point size and the line height as 1.25 times that: 32 points give
    // 32 and 40. Both are in asset units and are multiplied by a scale at use.
    _ascent = _fontAsset->faceInfo.pointSize;
    _lineHeight = _ascent * 1.25f;
    _lineChar = _fontAsset->TryGetCharacter(u'_', false);
    // Remembers which state of the table the raw _lineChar pointer belongs to; DrawLineColored
    // looks the glyph up again once the version differs.
    _lineCharVersion = _fontAsset->characterTableVersion();
}

void TextFont::SetFormat(const ui::TextFormat& format, float fontSizeScale) {
    _format = format;
    float size = format.size * fontSizeScale;
    if (format.specialStyle != ui::TextFormat::SpecialStyle::None) size *= SupScale;
    const float point = _fontAsset ? _fontAsset->faceInfo.pointSize : 0;
    // Converts asset units to text units: size 24 over a 32 point asset with face scale 1 gives
    // 0.75. Without an asset or a positive point size the scale is 1, which avoids a division by
    // zero.
    _scale = point > 0 ? size / point * _fontAsset->faceInfo.scale : 1;
    _bold = format.bold;
    _italic = format.italic;
    if (_bold) {
        _fontWeight = 700;
        // boldSpacing is a percentage added to the advance: 7 makes each bold glyph 1.07 times as
        // wide in the line.
        _boldMultiplier = 1 + (_fontAsset ? _fontAsset->boldSpacing : 0) * 0.01f;
    } else {
        _fontWeight = _defaultFontWeight;
        _boldMultiplier = 1;
    }
    vertexColors_ = ui::TextFallbackVertexColorSnapshot::Capture(format);
}

namespace {
bool ContainsCharacter(const font::FontAsset* asset, uint32_t cp) {
    return engine::IsAlive(asset) && asset->HasCharacter(cp);
}
}  // namespace

// Measures a character and remembers it for DrawGlyph. The sizes start at zero and stay so on
// failure. A false result leaves _char at the last glyph that succeeded, so draw only after true.
// isFallback tells whether the glyph comes from another asset than the main one, which also holds
// for a replacement character.
bool TextFont::GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback) {
    isFallback = false;
    width = height = baseline = 0;
    if (!engine::IsAlive(_fontAsset)) return false;
    font::FontAsset* main = _fontAsset.get();
    const font::TextCharacter* c = main->TryGetCharacter(ch, false);
    if (!c) {
        font::FontAsset* dynamic = TextFontFallbackContract::FinalDynamicFallback(main);
        // Must be asked before the searching lookup below, since that lookup may add the glyph to
        // the dynamic asset. Comparing before and after limits the StaticMiss report to the call
        // that added it.
        const bool hadBefore = ContainsCharacter(dynamic, ch);
        c = main->TryGetCharacter(ch, true);
        if (c) {
            const font::FontAsset* source = c->fontAsset;
            isFallback = source != nullptr && source != main;
            if (!hadBefore && dynamic && source == dynamic && ContainsCharacter(dynamic, ch))
                TextFontFallbackDiagnostics::StaticMiss(main, ch, dynamic);
        } else {
            if (dynamic) {
                // Separates two reasons for the failure: the source font is gone or has no such
                // glyph, or it has the glyph and adding it to the atlas failed.
                const auto& sourceFont = dynamic->sourceFontFile;
                if (!engine::IsAlive(sourceFont) || !sourceFont->source().HasGlyph(ch))
                    TextFontFallbackDiagnostics::UnsupportedBySource(main, ch);
                else
                    TextFontFallbackDiagnostics::DynamicAddFailed(main, ch, dynamic);
            }
            // The replacement character itself was requested and is missing, so looking it up
            // again would gain nothing.
            if (ch == kReplacement) {
                TextFontFallbackDiagnostics::ReplacementMissing(main, ch);
                return false;
            }
            const bool hadReplacement = ContainsCharacter(dynamic, kReplacement);
            c = main->TryGetCharacter(kReplacement, true);
            if (!c) {
                TextFontFallbackDiagnostics::ReplacementMissing(main, ch);
                return false;
            }
            const font::FontAsset* source = c->fontAsset;
            isFallback = source != nullptr && source != main;
            if (!hadReplacement && dynamic && source == dynamic && ContainsCharacter(dynamic, kReplacement))
                TextFontFallbackDiagnostics::StaticMiss(main, kReplacement, dynamic);
        }
    }
    if (!c->glyph) {
        isFallback = false;
        return false;
    }
    _char = c;
    // With scale 0.75, an advance of 30 gives a width of 22.5, and a 32 point asset gives height
    // 30 and baseline 24. The width stays unrounded; height and baseline are rounded at the end.
    width = c->glyph->metrics.horizontalAdvance * _boldMultiplier * _scale;
    height = _lineHeight * _scale;
    baseline = _ascent * _scale;
    if (_format.specialStyle == ui::TextFormat::SpecialStyle::Subscript) {
        // _scale already contains SupScale for special styles, so dividing by it brings back the
        // full-size line height and baseline.
        height /= SupScale;
        baseline /= SupScale;
    } else if (_format.specialStyle == ui::TextFormat::SpecialStyle::Superscript) {
        // Uses the baseline before the next line enlarges it, so these two must keep their order.
        // The enlarged baseline is the plain one plus 1.0541380 times itself, which is the
        // distance DrawGlyph raises a superscript.
        height = height / SupScale + baseline * SupOffset;
        baseline *= 2.0541380f;
    }
    height = Nearest(height);
    baseline = Nearest(baseline);
    return true;
}

// Gives the wrapper for a fallback asset that supplied a glyph. Null means there is no separate
// font to use: the owner is this font's own asset, or one of the two is dead.
std::shared_ptr<ui::BaseFont> TextFont::FallbackFontFor(const font::FontAsset* owner) {
    if (!engine::IsAlive(owner) || !engine::IsAlive(_fontAsset) || owner == _fontAsset.get()) return nullptr;
    // Every engine object is shared-owned; take the owner's handle from the object itself.
    auto asset = std::const_pointer_cast<font::FontAsset>(
        std::static_pointer_cast<const font::FontAsset>(static_cast<const engine::Object*>(owner)->shared_from_this()));
    return FontManager::GetOrCreateTextFont(asset);
}

int TextFont::DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                        std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList, float) {
    return DrawGlyph(_char, x, y, vertList, uvList, uv2List, colList, vertexColors_);
}

// Draws a character that may belong to a fallback asset. Slant and atlas size come from the
// character's own asset, while scale and paddings come from this font. The texture coordinates
// refer to the first atlas page of that asset, so the quad has to be rendered with that page.
// Returns the number of vertices added, 0 if nothing was drawn.
int TextFont::DrawGlyph(const font::TextCharacter* c, float x, float y, std::vector<Vector3>& vertList,
                        std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                        const ui::TextFallbackVertexColorSnapshot& colors) {
    if (!c || !c->glyph) return 0;
    const font::FontAsset* source = c->fontAsset ? c->fontAsset : _fontAsset.get();
    // Has to stay ahead of the code below, which dereferences the source and its atlas list
    // directly.
    if (!TextFontFallbackContract::CanDrawGlyph(c, source)) return 0;
    const font::Glyph& g = *c->glyph;
    if (_format.specialStyle == ui::TextFormat::SpecialStyle::Superscript)
        y += Nearest(_ascent * _scale * 1.0541380f);
    else if (_format.specialStyle == ui::TextFormat::SpecialStyle::Subscript)
        y -= Nearest(_ascent * _scale * 0.33f);
    const float pad = _padding + _stylePadding;
    // The quad is wider than the glyph by the padding on both sides, leaving room for outline and
    // shadow. With x 100, scale 0.5, bearing 2, width 20 and pad 6, left is 98 and right is 114.
    const float left = x + (g.metrics.horizontalBearingX - pad) * _scale;
    const float top = y + (g.metrics.horizontalBearingY + _padding) * _scale;
    const float right = left + (g.metrics.width + 2 * pad) * _scale;
    const float bottom = top - (g.metrics.height + 2 * _padding) * _scale;
    // Corners run bottom left, top left, top right, bottom right. The texture coordinates, packed
    // values and colours below use the same order.
    Vector3 corners[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    // An explicit shear takes precedence over italic. It moves the top and bottom edges by equal
    // amounts in opposite directions: a quad 40 high with shear 10 shifts 4.4 each way, so its
    // middle stays in place.
    if (_shearAmountCorvane > 0) {
        const float offset = (top - bottom) * _shearAmountCorvane * 0.5f * 0.022f;
        corners[1].x += offset;
        corners[2].x += offset;
        corners[0].x -= offset;
        corners[3].x -= offset;
    } else if (_italic) {
        // Here the slant pivots on the baseline. With an italicStyle of 35, an edge 30 units above
        // the baseline moves right by 10.5 and one 10 units below moves left by 3.5, both times
        // the scale.
        const float k = source->italicStyle * 0.01f;
        const float topShift = k * (g.metrics.horizontalBearingY + _padding + _stylePadding) * _scale;
        const float bottomShift = k * (g.metrics.horizontalBearingY - g.metrics.height - _padding - _stylePadding) * _scale;
        corners[1].x += topShift;
        corners[2].x += topShift;
        corners[0].x += bottomShift;
        corners[3].x += bottomShift;
    }
    const auto& atlas = source->atlasTextures->front();
    // The lower bound of 1 keeps an atlas without a size from causing a division by zero.
    const float W = float(std::max(1, atlas->width)), H = float(std::max(1, atlas->height));
    const float uL = (float(g.glyphRect.x) - pad) / W;
    const float vB = (float(g.glyphRect.y) - pad) / H;
    const float uR = uL + (float(g.glyphRect.width) + 2 * pad) / W;
    const float vT = vB + (float(g.glyphRect.height) + 2 * pad) / H;
    // The sign carries the weight: scale 0.75 gives 0.0075 for normal text and -0.0075 for bold.
    const float s = _scale * 0.01f * (_bold ? -1.0f : 1.0f);
    const Vector2 uvs[4] = {{uL, vB}, {uL, vT}, {uR, vT}, {uR, vB}};
    // Each first value packs a corner position as x * 4096 + y with 511 as full extent, the form
    // DrawLineColored computes: 511 * 4096 is 2093056, and adding 511 gives 2093567.
    const Vector2 uvs2[4] = {{0, s}, {511, s}, {2093567, s}, {2093056, s}};
    const ui::Color32 cols[4] = {colors.bottomLeft, colors.topLeft, colors.topRight, colors.bottomRight};
    // The four lists run in parallel, one entry per vertex, so each must grow by four here.
    vertList.insert(vertList.end(), std::begin(corners), std::end(corners));
    uvList.insert(uvList.end(), std::begin(uvs), std::end(uvs));
    uv2List.insert(uv2List.end(), std::begin(uvs2), std::end(uvs2));
    colList.insert(colList.end(), std::begin(cols), std::end(cols));
    return 4;
}

int TextFont::DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                       std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList) {
    // A line has a single colour, so of the four captured corner colours the bottom left one
    // stands for all.
    return DrawLineColored(x, y, width, fontSize, type, vertList, uvList, uv2List, colList, vertexColors_.bottomLeft);
}

int TextFont::DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                       std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                       ui::Color32 color) {
    return DrawLineColored(x, y, width, fontSize, type, vertList, uvList, uv2List, colList, color);
}

// Builds the line from three quads: the left half of the underscore glyph, a stretched middle and
// the right half, so the ends keep their shape at any length. The scale comes from fontSize and
// not from _scale, so the reduction for sub- and superscript does not apply. Type 0 is the
// underline, any other value the strikethrough.
int TextFont::DrawLineColored(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                              std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List,
                              std::vector<ui::Color32>& colList, ui::Color32 color) {
    if (!engine::IsAlive(_fontAsset)) return 0;
    // A change of the main table may have removed or replaced the line glyph.
    if (_fontAsset->characterTableVersion() != _lineCharVersion) {
        _lineChar = _fontAsset->TryGetCharacter(u'_', false);
        _lineCharVersion = _fontAsset->characterTableVersion();
    }
    if (!_lineChar || !_lineChar->glyph) return 0;
    const auto& face = _fontAsset->faceInfo;
    const float point = face.pointSize > 0 ? face.pointSize : 1;
    const float scale = float(fontSize) / point * face.scale;
    float thickness = type == 0 ? face.underlineThickness : face.strikethroughThickness;
    float offset = type == 0 ? face.underlineOffset : face.strikethroughOffset;
    // A small font would otherwise get a line thinner than one unit: thickness 1.5 at scale 0.5 is
    // 0.75 and becomes 1.
    thickness = std::max(1.0f, thickness * scale);
    offset = Nearest(offset * scale);
    const float yl = y + offset;
    const float lineW = _lineChar->glyph->metrics.width * scale;
    // For a glyph 20 wide and a line of 100 the ends take 10 each and the middle 80. For a line of
    // 12 the ends take 6 each and the middle quad has no width.
    const float seg = lineW <= width ? lineW / 2 : width / 2;
    const float top = yl + _padding * scale, bottom = yl - thickness - _padding * scale;
    const float xs[4] = {x, x + seg, x + width - seg, x + width};
    const auto& rect = _lineChar->glyph->glyphRect;
    const auto& atlas = _fontAsset->atlasTextures && !_fontAsset->atlasTextures->empty() ? _fontAsset->atlasTextures->front() : nullptr;
    const float W = atlas ? float(std::max(1, atlas->width)) : 1, H = atlas ? float(std::max(1, atlas->height)) : 1;
    const float p = _padding;
    // The texture position from which the middle quad is stretched; it samples just 0.1 percent to
    // either side, so the glyph's ends do not show in it.
    const float m = (float(rect.x) - p + float(rect.width) / 2) / W;
    const float us[3][2] = {{(float(rect.x) - p) / W, m}, {m * 0.999f, m * 1.001f},
                            {(float(rect.x) + p + float(rect.width) / 2) / W, (float(rect.x) + p + float(rect.width)) / W}};
    const float v0 = (float(rect.y) - p) / H, v1 = (float(rect.y) + p + float(rect.height)) / H;
    const float s = scale * 0.01f;
    const float r = width > 0 ? seg / width : 0;
    // Splits one packed 0 to 511 range over the three quads, so they join up as if the line were a
    // single rectangle. With r 0.1 the first seam lies at int(51.1) = 51 and the second at
    // int(459.9) = 459.
    const float packed[3][4] = {{0, 511, float(int(r * 511) * 4096 + 511), float(int(r * 511) * 4096)},
                                {float(int(r * 511) * 4096), float(int(r * 511) * 4096 + 511),
                                 float(int((1 - r) * 511) * 4096 + 511), float(int((1 - r) * 511) * 4096)},
                                {float(int((1 - r) * 511) * 4096), float(int((1 - r) * 511) * 4096 + 511), 2093567, 2093056}};
    for (int q = 0; q < 3; ++q) {
        const float a = xs[q], b = xs[q + 1];
        vertList.insert(vertList.end(), {{a, bottom, 0}, {a, top, 0}, {b, top, 0}, {b, bottom, 0}});
        uvList.insert(uvList.end(), {{us[q][0], v0}, {us[q][0], v1}, {us[q][1], v1}, {us[q][1], v0}});
        for (int k = 0; k < 4; ++k) uv2List.push_back({packed[q][k], s});
        for (int k = 0; k < 4; ++k) colList.push_back(color);
    }
    return 12;
}

bool TextFont::HasCharacter(char16_t ch) { return HasCharacter(ch, true); }

// The loop asks the direct entries of the fallback table and does not follow tables those entries
// may have. A false answer does not mean GetGlyph fails, since that can still supply the
// replacement character.
bool TextFont::HasCharacter(char16_t ch, bool searchFallbacks) const {
    if (!engine::IsAlive(_fontAsset)) return false;
    if (_fontAsset->HasCharacter(ch)) return true;
    if (!searchFallbacks || !_fontAsset->fallbackFontAssetTable) return false;
    for (const auto& f : *_fontAsset->fallbackFontAssetTable)
        if (engine::IsAlive(f) && f->HasCharacter(ch)) return true;
    return false;
}

float TextFont::GetShadowOffsetAdapt() const {
    if (!engine::IsAlive(_fontAsset)) return 1;
    const float f = _fontAsset->faceInfo.scale;
    if (f <= 0) return 1;
    // With scale 0.75, size 24, face scale 1, atlas padding 5 and 32 points, k is 18 and the
    // result is (10 + 32) / (18 * 6), about 0.39. The guards return 1, leaving offsets unscaled,
    // where a factor would be zero or negative.
    const float k = _scale * float(_format.size) / f;
    if (k <= 0) return 1;
    const float g = float(_fontAsset->atlasPadding + 1);
    if (g < 1) return 1;
    return (2.0f * float(_fontAsset->atlasPadding) + _fontAsset->faceInfo.pointSize) / (k * g);
}

// Run this after SetFormat, whose values it reads, and before DrawGlyph or DrawLine, which use the
// paddings it computes.
void TextFont::UpdateGraphics(ui::MeshGraphics& graphics) {
    auto& p = graphics.properties;
    const float adapt = GetShadowOffsetAdapt();
    const ui::TextFormat& f = _format;
    if (f.outline > 0) {
        p.SetKeyword("OUTLINE_ON", true);
        p.floats["_OutlineWidth"] = f.outline;
        p.colors["_OutlineColor"] = f.outlineColor;
    } else {
        // The properties outlive this call, so a switched-off effect is written out as off and
        // zero; otherwise the values of an earlier format would remain.
        p.SetKeyword("OUTLINE_ON", false);
        p.floats["_OutlineWidth"] = 0;
    }
    const bool underlay = f.shadowOffset != Vector2(0.0f);
    if (!underlay) {
        p.SetKeyword("UNDERLAY_ON", false);
        p.floats["_UnderlayOffsetX"] = 0;
        p.floats["_UnderlayOffsetY"] = 0;
        p.floats["_UnderlaySoftness"] = 0;
    } else {
        p.SetKeyword("UNDERLAY_ON", true);
        p.colors["_UnderlayColor"] = f.shadowColor;
        float ox = f.shadowOffset.x;
        float t = 0;
        if (_shearAmountCorvane > 0) t = _shearAmountCorvane * 0.5f * 0.022f;
        else if (_italic && engine::IsAlive(_fontAsset)) t = _fontAsset->italicStyle * 0.01f;
        // A slanted glyph slants its shadow offset too: with t 0.35 and an offset of (1, 2), x
        // becomes 1 + 2 * 0.35 * 2 = 2.4.
        if (t > 0) ox += 2 * t * f.shadowOffset.y;
        p.floats["_UnderlayOffsetX"] = adapt * ox;
        p.floats["_UnderlayOffsetY"] = adapt * -f.shadowOffset.y;
        p.floats["_UnderlaySoftness"] = f.underlaySoftness;
    }
    p.floats["_FaceDilate"] = f.faceDilate;
    p.floats["_OutlineSoftness"] = f.outlineSoftness;

    // The private material: its padding follows the effects it draws (in units of the gradient
    // scale), and its scale ratios go back to the graphics object.
    const float gradientScale = engine::IsAlive(_fontAsset) ? float(_fontAsset->atlasPadding + 1) : 1;
    _material.floats["_GradientScale"] = gradientScale;
    // Both branches of each effect above have written these six values, so the material receives
    // the current ones.
    for (const char* name : {"_OutlineWidth", "_UnderlayOffsetX", "_UnderlayOffsetY", "_UnderlaySoftness", "_FaceDilate",
                             "_OutlineSoftness"})
        _material.floats[name] = p.floats[name];
    _material.SetKeyword("UNDERLAY_ON", underlay);
    const float ratioA = 1, ratioB = 1, ratioC = 1;
    _material.floats["_ScaleRatioA"] = ratioA;
    _material.floats["_ScaleRatioB"] = ratioB;
    _material.floats["_ScaleRatioC"] = ratioC;
    // A negative dilation shrinks the face and needs no extra room, so it counts as zero.
    const float face = (std::max(0.0f, f.faceDilate) + f.outline + f.outlineSoftness) * ratioA;
    float under = 0;
    if (underlay)
        under = (std::max(std::fabs(p.floats["_UnderlayOffsetX"]), std::fabs(p.floats["_UnderlayOffsetY"])) +
                 f.underlaySoftness) *
                ratioC;
    // The larger of the two demands decides, capped at the full gradient scale. Outline 0.2 plus
    // softness 0.1 with gradient scale 6 gives a padding of 1.8.
    _padding = std::min(1.0f, std::max(face, under)) * gradientScale;
    p.floats["_ScaleRatioA"] = ratioA;
    p.floats["_ScaleRatioB"] = ratioB;
    p.floats["_ScaleRatioC"] = ratioC;
    const float w = engine::IsAlive(_fontAsset) ? (_bold ? _fontAsset->boldStyle : _fontAsset->normalStyle) : 0;
    _stylePadding = w / 4 * gradientScale * ratioA;
    // Keeps the sum of both paddings within the gradient scale, giving the style padding priority:
    // with 6 and 1.125 at scale 6, _padding drops to 4.875.
    if (_stylePadding + _padding > gradientScale) _padding = gradientScale - _stylePadding;
}

int TextFont::GetLineHeight(int size) {
    if (!engine::IsAlive(_fontAsset) || _fontAsset->faceInfo.pointSize <= 0) return 0;
    // Rounds before the cast, which alone would cut the fraction off. Size 24 on a 32 point asset
    // with face scale 1 gives 40 * 24 / 32 = 30.
    return int(Nearest(_lineHeight * float(size) / _fontAsset->faceInfo.pointSize * _fontAsset->faceInfo.scale));
}

// Drops the texture and the pointers into the character table but keeps the asset; setFontAsset
// fills them again through Init.
void TextFont::Dispose() {
    mainTexture.reset();
    _char = _lineChar = nullptr;
}

}  // namespace stalwyn
