#pragma once
// The one definition of a UI font's fallback chain: a static main font asset with exactly one
// non-readable atlas page, whose fallback list holds zero or more intermediate static assets from
// the same source font and ends with one dynamic asset that keeps its source font and a readable
// Alpha8 atlas. The contract names the configured pairs, validates a pair's assets (issues in a
// fixed order, in a full form and in a lightweight form without character scans), repairs a
// main's fallback list in place, and answers the text font's run-time questions. No mutable
// state; validation never changes an asset, only the sanitiser does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font/FontAsset.h"
#include "ui/fonts/TextFontFallbackTypes.h"

namespace stalwyn {

class TextFontFallbackContract {
public:
    using Asset = std::shared_ptr<font::FontAsset>;
    using Issues = std::vector<TextFontFallbackIssue>;

    static constexpr const char* DynamicFallbackSuffix = "_DynamicFallback";
    static constexpr const char* EngineDynamicSuffix = "_EngineDynamic";
    static constexpr uint32_t ReplacementUnicode = 0x25A1;
    static const std::vector<uint32_t>& DynamicPresetWarningCharacters();

    static const std::vector<TextFontFallbackPair>& Pairs();

    static Issues ValidateConfiguredResources();
    static Issues ValidatePair(const TextFontFallbackPair& pair, const Asset& main, const Asset& dynamicFallback);
    static Issues ValidatePairLightweight(const TextFontFallbackPair& pair, const Asset& main,
                                          const Asset& dynamicFallback);
    static bool HasErrors(const Issues& issues);
    static bool HasOnlyFallbackErrors(const Issues& issues);

    /// Rewrites the main's fallback list: the valid intermediate statics in first-seen order, then
    /// the dynamic fallback when it qualifies. False (and nothing changed) when the main is absent,
    /// has no fallback list or is not valid for registration.
    static bool SanitizeFallbackChain(const TextFontFallbackPair& pair, const Asset& main, const Asset& dynamicFallback,
                                      bool& dynamicRetained, Issues* issues);

    static bool IsValidMainForRegistration(const TextFontFallbackPair& pair, const Asset& main);
    static bool IsValidIntermediateStaticForRegistration(const Asset& main, const Asset& candidate);
    static bool IsValidDynamicForRegistration(const TextFontFallbackPair& pair, const Asset& main,
                                              const Asset& dynamicFallback);
    static bool HasMatchingGenerationParameters(const Asset& main, const Asset& fallback);
    static bool SourceGuidsMatchExpected(const TextFontFallbackPair& pair, const std::string& mainSourceGuid,
                                         const std::string& fallbackSourceGuid);
    static bool SourceIdentityMatchesExpected(const TextFontFallbackPair& pair, const std::string& mainSourceGuid,
                                              const std::string& fallbackSourceGuid,
                                              const std::string& fallbackSourceName);
    static void ValidateActualFallbackSourceGuid(const TextFontFallbackPair& pair, const std::string& actualSourceGuid,
                                                 Issues* issues);

    /// The last entry of the main's fallback list when it is a dynamic asset.
    static bool TryGetFinalDynamicFallback(const font::FontAsset* main, Asset& dynamicFallback);
    static bool TryGetFinalDynamicFallback(const Asset& main, Asset& dynamicFallback) {
        return TryGetFinalDynamicFallback(main.get(), dynamicFallback);
    }
    /// The same asset without taking a share of it (the per-glyph path); nullptr when there is none.
    static font::FontAsset* FinalDynamicFallback(const font::FontAsset* main);
    /// A glyph is drawn only from atlas page 0 of an asset with exactly one atlas texture.
    static bool CanDrawGlyph(const font::TextCharacter* character, const font::FontAsset* asset);
    static bool CanDrawGlyphAtAtlasIndex(const font::FontAsset* asset, int atlasIndex);
    static TextFontFallbackChain BuildChain(const Asset& main, const Asset& dynamicFallback);
    static bool HasDirectChildFallback(const Asset& asset);
    static bool IsLegacyDynamicWithoutFallback(const Asset& main, const Asset& fallback);
    static void RemoveInvalidFallbackReferences(const Asset& main);

    /// The package's clear-dynamic-data-on-build flag and face index, read the way the package
    /// keeps them (false and 0 for every asset when the package does not expose them).
    static bool ClearDynamicDataOnBuild(const font::FontAsset* asset);
    static int FaceIndex(const font::FontAsset* asset);
    /// Tests: behave as if the package's fields could not be found.
    static void SimulateUnresolvedPackageFields(bool unresolved);

private:
    static Issues Validate(const TextFontFallbackPair& pair, const Asset& main, const Asset& dynamicFallback, bool full);
};

/// "U+" with upper-case hexadecimal of at least four digits.
std::string FormatUnicode(uint32_t codePoint);

}  // namespace stalwyn
