#pragma once
// The value types that batch fallback glyphs of a text field. A glyph that a text font finds in
// another font asset than its main one lives in that asset's atlas and is drawn by a sub text
// field of its own; glyphs share a sub text field when their batch keys are equal.
//
// TextFallbackBatchKey holds the atlas texture and every format value that changes geometry
// (from the glyph's own format) or material state (from the field's root format), never the
// vertex colour. TextFallbackFormatSnapshot freezes the same values as a restorable format, and
// TextFallbackVertexColorSnapshot carries one glyph's corner colours.
//
// Floats of a key compare equal when equal or both NaN (the shadow offset too, so a key always
// equals itself); the hash maps both zeros to 0 and every NaN to the bits of +infinity, so equal
// keys hash equally.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/ui/text/Color32.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn::ui {

struct TextFallbackBatchKey {
    int32_t textureInstanceId = 0;
    int32_t size = 0;
    bool bold = false;
    bool italic = false;
    TextFormat::SpecialStyle specialStyle = TextFormat::SpecialStyle::None;
    float fontSizeScale = 1;
    float shearAmount = 0;
    float outline = 0;
    Color outlineColor{0, 0, 0, 0};
    float outlineSoftness = 0;
    Vector2 shadowOffset{0.0f};
    Color shadowColor{0, 0, 0, 0};
    float underlaySoftness = 0;
    float faceDilate = 0;
    bool lineOverlay = false;

    TextFallbackBatchKey() = default;
    TextFallbackBatchKey(int32_t textureId, const TextFormat& format, float sizeScale, float shear, bool overlay)
        : TextFallbackBatchKey(textureId, format, format, sizeScale, shear, overlay) {}
    TextFallbackBatchKey(int32_t textureId, const TextFormat& geometry, const TextFormat& draw, float sizeScale,
                         float shear, bool overlay);

    bool Equals(const TextFallbackBatchKey& other) const;
    bool operator==(const TextFallbackBatchKey& other) const { return Equals(other); }
    int32_t GetHashCode() const;
};

struct TextFallbackBatchKeyHash {
    size_t operator()(const TextFallbackBatchKey& key) const { return size_t(uint32_t(key.GetHashCode())); }
};

struct TextFallbackFormatSnapshot {
    std::string font;
    int32_t size = 0;
    bool bold = false;
    bool italic = false;
    TextFormat::SpecialStyle specialStyle = TextFormat::SpecialStyle::None;
    float outline = 0;
    Color outlineColor{0, 0, 0, 0};
    float outlineSoftness = 0;
    Vector2 shadowOffset{0.0f};
    Color shadowColor{0, 0, 0, 0};
    float underlaySoftness = 0;
    float faceDilate = 0;
    float fontSizeScale = 1;
    float shearAmount = 0;

    TextFallbackFormatSnapshot() = default;
    TextFallbackFormatSnapshot(const TextFormat& format, float sizeScale, float shear)
        : TextFallbackFormatSnapshot(format, format, sizeScale, shear) {}
    TextFallbackFormatSnapshot(const TextFormat& geometry, const TextFormat& draw, float sizeScale, float shear);

    /// Writes the frozen values into `target`; its colour becomes opaque white without gradient,
    /// underline and strikethrough off. Spacing and alignment stay as they are.
    void Restore(TextFormat& target) const;
    bool operator==(const TextFallbackFormatSnapshot&) const = default;
};

struct TextFallbackVertexColorSnapshot {
    Color32 bottomLeft, topLeft, topRight, bottomRight;

    TextFallbackVertexColorSnapshot() = default;
    TextFallbackVertexColorSnapshot(Color32 bl, Color32 tl, Color32 tr, Color32 br)
        : bottomLeft(bl), topLeft(tl), topRight(tr), bottomRight(br) {}
    explicit TextFallbackVertexColorSnapshot(Color32 all) : bottomLeft(all), topLeft(all), topRight(all), bottomRight(all) {}

    /// The format's gradient corners, else its colour in all four.
    static TextFallbackVertexColorSnapshot Capture(const TextFormat& format);
    bool operator==(const TextFallbackVertexColorSnapshot&) const = default;
};

}  // namespace stalwyn::ui
