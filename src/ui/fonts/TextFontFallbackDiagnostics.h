#pragma once
// Run-time problems of the font-fallback layer, each written to the engine log once per run.
//
// TextFontFallbackDiagnostics reports glyph lookups of the text font that fail along a chain:
// one line per main font asset, code point and kind. WidgetDynamicFontDiagnostics reports a
// pair whose dynamic fallback has no source font when its engine dynamic font is registered:
// one line per kind, font name and detail. Both key sets live for the process and are emptied by
// Reset (the text module resets them at start-up). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/font/FontAsset.h"

namespace stalwyn {

class TextFontFallbackDiagnostics {
public:
    /// A glyph newly rasterised into the dynamic fallback: reports nothing.
    static void StaticMiss(const font::FontAsset* main, uint32_t codePoint, const font::FontAsset* dynamicFallback);
    static void UnsupportedBySource(const font::FontAsset* main, uint32_t codePoint);
    static void DynamicAddFailed(const font::FontAsset* main, uint32_t codePoint, const font::FontAsset* dynamicFallback);
    static void ReplacementMissing(const font::FontAsset* main, uint32_t codePoint);
    static void Reset();
    /// Distinct reports so far.
    static size_t reportedCount();
};

class WidgetDynamicFontDiagnostics {
public:
    static void SourceFontUnavailable(const std::string& fontName);
    static void InvalidRenderValue(const std::string& fontName, const std::string& renderValue);
    static void UnsupportedFont(const std::string& fontName);
    static void DynamicWrapperUnavailable(const std::string& fontName);
    static void Reset();
};

}  // namespace stalwyn
