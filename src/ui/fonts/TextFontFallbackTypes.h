#pragma once
// The records of the font-fallback contract: a configured font pair, an issue found while
// checking a pair's assets, and the chain a main asset forms with its fallbacks.
#include <memory>
#include <string>
#include <vector>

#include "platform/font/FontAsset.h"

namespace stalwyn {

enum class TextFontFallbackIssueSeverity : int { Warning = 0, Error = 1 };

/// One deviation from the chain rules. Only the contract creates issues.
class TextFontFallbackIssue {
public:
    TextFontFallbackIssue(TextFontFallbackIssueSeverity severity, std::string code, std::string fontName,
                          std::string detail)
        : Severity(severity), Code(std::move(code)), FontName(std::move(fontName)), Detail(std::move(detail)) {}

    TextFontFallbackIssueSeverity Severity;
    std::string Code;
    /// Always the main name of the pair being examined.
    std::string FontName;
    std::string Detail;

    /// "[TextStaticFallback][<code>] Font=<font> <detail>", as every log line prints an issue.
    std::string ToString() const { return "[TextStaticFallback][" + Code + "] Font=" + FontName + " " + Detail; }
    bool operator==(const TextFontFallbackIssue&) const = default;
};

/// One configured UI font: a static main asset and its dynamic fallback asset, both built-in
/// resources, generated from one source font file.
class TextFontFallbackPair {
public:
    TextFontFallbackPair(std::string mainResourcePath, std::string fallbackResourcePath)
        : MainResourcePath(std::move(mainResourcePath)), FallbackResourcePath(std::move(fallbackResourcePath)) {}
    TextFontFallbackPair(std::string mainResourcePath, std::string fallbackResourcePath, std::string expectedSourceGuid,
                         std::string expectedSourceName)
        : MainResourcePath(std::move(mainResourcePath)),
          FallbackResourcePath(std::move(fallbackResourcePath)),
          ExpectedSourceGuid(std::move(expectedSourceGuid)),
          ExpectedSourceName(std::move(expectedSourceName)) {}

    std::string MainResourcePath;
    std::string FallbackResourcePath;
    /// 32 lower-case hexadecimal digits; empty for a pair built from its paths alone.
    std::string ExpectedSourceGuid;
    std::string ExpectedSourceName;

    std::string MainName() const { return LastSegment(MainResourcePath); }
    std::string FallbackName() const { return LastSegment(FallbackResourcePath); }
    const std::string& DynamicResourcePath() const { return FallbackResourcePath; }
    std::string DynamicName() const { return FallbackName(); }
    /// The registration name of the pair's engine dynamic font.
    std::string EngineDynamicName() const { return MainName() + "_EngineDynamic"; }

private:
    static std::string LastSegment(const std::string& path) {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

struct TextFontFallbackChain {
    std::shared_ptr<font::FontAsset> Main;
    std::shared_ptr<font::FontAsset> DynamicFallback;
    std::vector<std::shared_ptr<font::FontAsset>> StaticFallbacks;
};

}  // namespace stalwyn
