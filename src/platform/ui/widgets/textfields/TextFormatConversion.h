#pragma once
// Conversions between the package's text record and the text engine's format, and between the
// package's packed colours (0xRRGGBBAA) and engine colours.
#include "platform/math/MathTypes.h"
#include "platform/ui/package/PackageModel.h"
#include "platform/ui/text/TextFormat.h"

namespace stalwyn::ui {

Color RgbaToColor(Rgba rgba);
/// Channels are clamped to 0..1 and rounded to the nearest of 256 steps.
Rgba ColorToRgba(const Color& color);

/// The format part of a package's text record: font, size, colours, alignments, spacing, styles,
/// outline (its width when the outline flag is set, else none), shadow offset and colour (when
/// the shadow flag is set) and the distance-field extras. The field options of the record
/// (auto-size, single line, markup, template variables, input settings) stay with the text object.
TextFormat ToTextFormat(const TextFormatData& data);

}  // namespace stalwyn::ui
