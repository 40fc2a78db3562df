#include "ui/fonts/TextFont.h"

#include <algorithm>
#include <cmath>

namespace stalwyn {

namespace {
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

void TextFont::Init() {
    mainTexture.reset();
    _char = _lineChar = nullptr;
    if (!engine::IsAlive(_fontAsset)) return;
    if (_fontAsset->atlasTextures && !_fontAsset->atlasTextures->empty())
        mainTexture = _fontAsset->atlasTextures->front();
    _ascent = _fontAsset->faceInfo.pointSize;
    _lineHeight = _ascent * 1.25f;
    _lineChar = _fontAsset->TryGetCharacter(u'_', false);
}

void TextFont::SetFormat(const ui::TextFormat& format, float fontSizeScale) {
    _format = format;
    float size = format.size * fontSizeScale;
    if (format.specialStyle != ui::TextFormat::SpecialStyle::None) size *= SupScale;
    const float point = _fontAsset ? _fontAsset->faceInfo.pointSize : 0;
    _scale = point > 0 ? size / point * _fontAsset->faceInfo.scale : 1;
    _bold = format.bold;
    _italic = format.italic;
    if (_bold) {
        _fontWeight = 700;
        _boldMultiplier = 1 + (_fontAsset ? _fontAsset->boldSpacing : 0) * 0.01f;
    } else {
        _fontWeight = _defaultFontWeight;
        _boldMultiplier = 1;
    }
    const auto corners = format.CornerColors();
    for (int k = 0; k < 4; ++k) vertexColors_[k] = ui::Color32::From(corners[size_t(k)]);
}

bool TextFont::GetGlyph(char16_t ch, float& width, float& height, float& baseline, bool& isFallback) {
    isFallback = false;
    width = height = baseline = 0;
    if (!engine::IsAlive(_fontAsset)) return false;
    const font::TextCharacter* c = _fontAsset->TryGetCharacter(ch, false);
    if (!c) c = _fontAsset->TryGetCharacter(ch, true);
    if (!c && ch != kReplacement) c = _fontAsset->TryGetCharacter(kReplacement, true);
    if (!c || !c->glyph) return false;
    isFallback = c->fontAsset != nullptr && c->fontAsset != _fontAsset.get();
    _char = c;
    width = c->glyph->metrics.horizontalAdvance * _boldMultiplier * _scale;
    height = _lineHeight * _scale;
    baseline = _ascent * _scale;
    if (_format.specialStyle == ui::TextFormat::SpecialStyle::Subscript) {
        height /= SupScale;
        baseline /= SupScale;
    } else if (_format.specialStyle == ui::TextFormat::SpecialStyle::Superscript) {
        height = height / SupScale + baseline * SupOffset;
        baseline *= (SupOffset + 1 / SupScale);
    }
    height = Nearest(height);
    baseline = Nearest(baseline);
    return true;
}

bool TextFont::CanDrawGlyph(const font::TextCharacter* c, const font::FontAsset* asset) {
    if (!c || !c->glyph || !asset) return false;
    return c->glyph->atlasIndex == 0 && asset->atlasTextures && asset->atlasTextures->size() == 1 &&
           asset->atlasTextures->front() != nullptr;
}

int TextFont::DrawGlyph(float x, float y, std::vector<Vector3>& vertList, std::vector<Vector2>& uvList,
                        std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList, float) {
    return DrawGlyph(_char, x, y, vertList, uvList, uv2List, colList, vertexColors_);
}

int TextFont::DrawGlyph(const font::TextCharacter* c, float x, float y, std::vector<Vector3>& vertList,
                        std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList,
                        const ui::Color32 (&colors)[4]) {
    if (!c || !c->glyph) return 0;
    const font::FontAsset* source = c->fontAsset ? c->fontAsset : _fontAsset.get();
    if (!CanDrawGlyph(c, source)) return 0;
    const font::Glyph& g = *c->glyph;
    if (_format.specialStyle == ui::TextFormat::SpecialStyle::Superscript)
        y += Nearest(_ascent * _scale * 1.0541380f);
    else if (_format.specialStyle == ui::TextFormat::SpecialStyle::Subscript)
        y -= Nearest(_ascent * _scale * 0.33f);
    const float pad = _padding + _stylePadding;
    const float left = x + (g.metrics.horizontalBearingX - pad) * _scale;
    const float top = y + (g.metrics.horizontalBearingY + _padding) * _scale;
    const float right = left + (g.metrics.width + 2 * pad) * _scale;
    const float bottom = top - (g.metrics.height + 2 * _padding) * _scale;
    Vector3 corners[4] = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    if (_shearAmountCorvane > 0) {
        const float offset = (top - bottom) * _shearAmountCorvane * 0.5f * 0.022f;
        corners[1].x += offset;
        corners[2].x += offset;
        corners[0].x -= offset;
        corners[3].x -= offset;
    } else if (_italic) {
        const float k = source->italicStyle * 0.01f;
        const float topShift = k * (g.metrics.horizontalBearingY + _padding + _stylePadding) * _scale;
        const float bottomShift = k * (g.metrics.horizontalBearingY - g.metrics.height - _padding - _stylePadding) * _scale;
        corners[1].x += topShift;
        corners[2].x += topShift;
        corners[0].x += bottomShift;
        corners[3].x += bottomShift;
    }
    const auto& atlas = source->atlasTextures->front();
    const float W = float(std::max(1, atlas->width)), H = float(std::max(1, atlas->height));
    const float uL = (float(g.glyphRect.x) - pad) / W;
    const float vB = (float(g.glyphRect.y) - pad) / H;
    const float uR = uL + (float(g.glyphRect.width) + 2 * pad) / W;
    const float vT = vB + (float(g.glyphRect.height) + 2 * pad) / H;
    const float s = _scale * 0.01f * (_bold ? -1.0f : 1.0f);
    const Vector2 uvs[4] = {{uL, vB}, {uL, vT}, {uR, vT}, {uR, vB}};
    const Vector2 uvs2[4] = {{0, s}, {511, s}, {2093567, s}, {2093056, s}};
    for (int k = 0; k < 4; ++k) {
        vertList.push_back(corners[k]);
        uvList.push_back(uvs[k]);
        uv2List.push_back(uvs2[k]);
        colList.push_back(colors[k]);
    }
    return 4;
}

int TextFont::DrawLine(float x, float y, float width, int fontSize, int type, std::vector<Vector3>& vertList,
                       std::vector<Vector2>& uvList, std::vector<Vector2>& uv2List, std::vector<ui::Color32>& colList) {
    if (!_lineChar || !_lineChar->glyph || !engine::IsAlive(_fontAsset)) return 0;
    const auto& face = _fontAsset->faceInfo;
    const float point = face.pointSize > 0 ? face.pointSize : 1;
    const float scale = float(fontSize) / point * face.scale;
    float thickness = type == 0 ? face.underlineThickness : face.strikethroughThickness;
    float offset = type == 0 ? face.underlineOffset : face.strikethroughOffset;
    thickness = std::max(1.0f, thickness * scale);
    offset = Nearest(offset * scale);
    const float yl = y + offset;
    const float lineW = _lineChar->glyph->metrics.width * scale;
    const float seg = lineW <= width ? lineW / 2 : width / 2;
    const float top = yl + _padding * scale, bottom = yl - thickness - _padding * scale;
    const float xs[4] = {x, x + seg, x + width - seg, x + width};
    const auto& rect = _lineChar->glyph->glyphRect;
    const auto& atlas = _fontAsset->atlasTextures && !_fontAsset->atlasTextures->empty() ? _fontAsset->atlasTextures->front() : nullptr;
    const float W = atlas ? float(std::max(1, atlas->width)) : 1, H = atlas ? float(std::max(1, atlas->height)) : 1;
    const float p = _padding;
    const float m = (float(rect.x) - p + float(rect.width) / 2) / W;
    const float us[3][2] = {{(float(rect.x) - p) / W, m}, {m * 0.999f, m * 1.001f},
                            {(float(rect.x) + p + float(rect.width) / 2) / W, (float(rect.x) + p + float(rect.width)) / W}};
    const float v0 = (float(rect.y) - p) / H, v1 = (float(rect.y) + p + float(rect.height)) / H;
    const float s = scale * 0.01f;
    const float r = width > 0 ? seg / width : 0;
    const float packed[3][4] = {{0, 511, float(int(r * 511) * 4096 + 511), float(int(r * 511) * 4096)},
                                {float(int(r * 511) * 4096), float(int(r * 511) * 4096 + 511),
                                 float(int((1 - r) * 511) * 4096 + 511), float(int((1 - r) * 511) * 4096)},
                                {float(int((1 - r) * 511) * 4096), float(int((1 - r) * 511) * 4096 + 511), 2093567, 2093056}};
    for (int q = 0; q < 3; ++q) {
        const float a = xs[q], b = xs[q + 1];
        vertList.insert(vertList.end(), {{a, bottom, 0}, {a, top, 0}, {b, top, 0}, {b, bottom, 0}});
        uvList.insert(uvList.end(), {{us[q][0], v0}, {us[q][0], v1}, {us[q][1], v1}, {us[q][1], v0}});
        for (int k = 0; k < 4; ++k) uv2List.push_back({packed[q][k], s});
        for (int k = 0; k < 4; ++k) colList.push_back(vertexColors_[0]);
    }
    return 12;
}

bool TextFont::HasCharacter(char16_t ch) {
    return engine::IsAlive(_fontAsset) && _fontAsset->TryGetCharacter(ch, true) != nullptr;
}

int TextFont::GetLineHeight(int size) {
    if (!engine::IsAlive(_fontAsset) || _fontAsset->faceInfo.pointSize <= 0) return 0;
    return int(Nearest(_lineHeight * float(size) / _fontAsset->faceInfo.pointSize * _fontAsset->faceInfo.scale));
}

void TextFont::Dispose() {
    mainTexture.reset();
    _char = _lineChar = nullptr;
}

}  // namespace stalwyn
