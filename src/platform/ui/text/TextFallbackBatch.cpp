/*
 * Builds and compares the values that decide which sub text field draws a fallback glyph. Geometry
 * values come from the first format passed in and material values from the second, for the key as
 * well as for the snapshot. Equals and GetHashCode walk the same fields, so a field added to one
 * of them has to be weighed for the other.
 */
#include "platform/ui/text/TextFallbackBatch.h"

#include <bit>
#include <cmath>

namespace stalwyn::ui {

namespace {

bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool Same(const Color& a, const Color& b) { return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a); }

int32_t Hash(int32_t v) { return v; }
int32_t Hash(bool v) { return v ? 1 : 0; }
int32_t Hash(float v) {
    if (v == 0) return 0;
    if (std::isnan(v)) return 0x7F800000;
    return std::bit_cast<int32_t>(v);
}
// The channels are shifted by different amounts so that swapping two of them usually changes the
// result. Opaque white, four times 0x3F800000, gives 0xD1A00000. The left shift runs on unsigned
// bits, so high bits simply drop out.
int32_t Hash(const Color& c) {
    return Hash(c.r) ^ int32_t(uint32_t(Hash(c.g)) << 2) ^ (Hash(c.b) >> 2) ^ (Hash(c.a) >> 1);
}
int32_t Hash(const Vector2& v) { return Hash(v.x) ^ int32_t(uint32_t(Hash(v.y)) << 2); }

// Multiplying before the XOR makes the result depend on field order, so bold alone and italic
// alone hash differently. The product is unsigned because signed overflow is undefined.
int32_t Mix(int32_t h, int32_t field) { return int32_t(uint32_t(h) * 397u) ^ field; }

}  // namespace

TextFallbackBatchKey::TextFallbackBatchKey(int32_t textureId, const TextFormat& g, const TextFormat& d, float sizeScale,
                                           float shear, bool overlay)
    : textureInstanceId(textureId),
      size(g.size),
      bold(g.bold),
      italic(g.italic),
      specialStyle(g.specialStyle),
      fontSizeScale(sizeScale),
      shearAmount(shear),
      outline(d.outline),
      outlineColor(d.outlineColor),
      outlineSoftness(d.outlineSoftness),
      shadowOffset(d.shadowOffset),
      shadowColor(d.shadowColor),
      underlaySoftness(d.underlaySoftness),
      faceDilate(d.faceDilate),
      lineOverlay(overlay) {}

bool TextFallbackBatchKey::Equals(const TextFallbackBatchKey& o) const {
    return textureInstanceId == o.textureInstanceId && size == o.size && bold == o.bold && italic == o.italic &&
           specialStyle == o.specialStyle && Same(fontSizeScale, o.fontSizeScale) && Same(shearAmount, o.shearAmount) &&
           Same(outline, o.outline) && Same(outlineColor, o.outlineColor) && Same(outlineSoftness, o.outlineSoftness) &&
           Same(shadowOffset.x, o.shadowOffset.x) && Same(shadowOffset.y, o.shadowOffset.y) &&
           Same(shadowColor, o.shadowColor) && Same(underlaySoftness, o.underlaySoftness) &&
           Same(faceDilate, o.faceDilate) && lineOverlay == o.lineOverlay;
}

// A field hashed here must also be compared in Equals, or two equal keys could land in different
// buckets.
int32_t TextFallbackBatchKey::GetHashCode() const {
    int32_t h = textureInstanceId;
    h = Mix(h, Hash(size));
    h = Mix(h, Hash(bold));
    h = Mix(h, Hash(italic));
    h = Mix(h, Hash(int32_t(specialStyle)));
    h = Mix(h, Hash(fontSizeScale));
    h = Mix(h, Hash(shearAmount));
    h = Mix(h, Hash(outline));
    h = Mix(h, Hash(outlineColor));
    h = Mix(h, Hash(outlineSoftness));
    h = Mix(h, Hash(shadowOffset));
    h = Mix(h, Hash(shadowColor));
    h = Mix(h, Hash(underlaySoftness));
    h = Mix(h, Hash(faceDilate));
    h = Mix(h, Hash(lineOverlay));
    return h;
}

// Unlike the key, the snapshot keeps the font name and has no overlay flag.
TextFallbackFormatSnapshot::TextFallbackFormatSnapshot(const TextFormat& g, const TextFormat& d, float sizeScale,
                                                       float shear)
    : font(g.font),
      size(g.size),
      bold(g.bold),
      italic(g.italic),
      specialStyle(g.specialStyle),
      outline(d.outline),
      outlineColor(d.outlineColor),
      outlineSoftness(d.outlineSoftness),
      shadowOffset(d.shadowOffset),
      shadowColor(d.shadowColor),
      underlaySoftness(d.underlaySoftness),
      faceDilate(d.faceDilate),
      fontSizeScale(sizeScale),
      shearAmount(shear) {}

// The size scale and the shear are not written because TextFormat has no field for them; they have
// to be read from the snapshot itself.
void TextFallbackFormatSnapshot::Restore(TextFormat& t) const {
    t.font = font;
    t.size = size;
    t.bold = bold;
    t.italic = italic;
    t.specialStyle = specialStyle;
    t.outline = outline;
    t.outlineColor = outlineColor;
    t.outlineSoftness = outlineSoftness;
    t.shadowOffset = shadowOffset;
    t.shadowColor = shadowColor;
    t.underlaySoftness = underlaySoftness;
    t.faceDilate = faceDilate;
    t.color = Color{1, 1, 1, 1};
    t.gradientColor.reset();
    t.horizontalGradient = false;
    t.underline = false;
    t.strikethrough = false;
}

// A gradient is stored top-left first while the snapshot starts at bottom-left, so entries 0 and 1
// trade places and 2 and 3 stay.
TextFallbackVertexColorSnapshot TextFallbackVertexColorSnapshot::Capture(const TextFormat& format) {
    if (format.gradientColor) {
        const auto& g = *format.gradientColor;
        return {Color32::From(g[1]), Color32::From(g[0]), Color32::From(g[2]), Color32::From(g[3])};
    }
    return TextFallbackVertexColorSnapshot(Color32::From(format.color));
}

}  // namespace stalwyn::ui
