/*
 * Turns font-fallback failures into log lines and writes each distinct one a single time. A report
 * goes through one of two helpers, which insert a key into a process-wide set and stop if the key
 * is already there; the message is built after that. Glyph misses use a small value key, widget
 * font problems a joined string. Nothing locks the sets, so calls must stay on one thread, and
 * clearing a set lets its problems be logged again.
 */
#include "ui/fonts/TextFontFallbackDiagnostics.h"

#include <cstdio>
#include <string_view>
#include <unordered_set>

#include "platform/device/Console.h"
#include "platform/text/Utf16.h"
#include "ui/fonts/TextFontFallbackContract.h"

namespace stalwyn {

namespace {

// A report key of the text font's misses: which main asset, which code point, which kind. The
// kinds are a closed set, so the key is a small value instead of a formatted string.
struct MissKey {
    int32_t instanceId;
    // Keeps a null or dead main asset, which is stored with id 0, apart from a live asset whose id
    // is 0.
    bool hasMain;
    uint32_t codePoint;
    uint8_t kind;
    bool operator==(const MissKey&) const = default;
};
struct MissKeyHash {
    // Equal keys must hash alike, so the hash reads the same four fields that operator== compares.
    size_t operator()(const MissKey& k) const {
        return (size_t(uint32_t(k.instanceId)) * 0x9E3779B1u) ^ (size_t(k.codePoint) << 3) ^ (size_t(k.kind) << 1) ^
               size_t(k.hasMain);
    }
};

std::unordered_set<MissKey, MissKeyHash>& MissKeys() {
    static std::unordered_set<MissKey, MissKeyHash> keys;
    return keys;
}
std::unordered_set<std::string>& WidgetKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

enum Kind : uint8_t { kUnsupportedBySource = 1, kDynamicAddFailed = 2, kReplacementMissing = 3 };
const char* KindName(uint8_t kind) {
    switch (kind) {
        case kUnsupportedBySource: return "UnsupportedBySource";
        case kDynamicAddFailed: return "DynamicAddFailed";
        default: return "ReplacementMissing";
    }
}

bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string CharacterText(uint32_t cp) {
    if (cp < 32 || cp > 0xFFFF || IsControl(cp)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(cp));
        return buffer;
    }
    const std::u16string unit(1, char16_t(cp));
    return text::Utf16ToUtf8(unit);
}

template <class DetailFn>
void ReportMiss(const font::FontAsset* main, uint32_t cp, uint8_t kind, DetailFn detail) {
    const bool hasMain = engine::IsAlive(main);
    // insert().second is false for a key already present. Dead mains share one key per code point
    // and kind, so they are reported together, once.
    if (!MissKeys().insert(MissKey{hasMain ? main->GetInstanceID() : 0, hasMain, cp, kind}).second) return;
    std::string message = "[TextStaticFallback][";
    message += KindName(kind);
    message += "] Main=" + (hasMain ? main->name() : std::string());
    message += " Unicode=" + FormatUnicode(cp) + " Character=" + CharacterText(cp) + " " + detail();
    engine::Console::LogError(message);
}

void ReportWidget(const std::string& kind, const std::string& fontName, const std::string& detail, bool error) {
    // The severity is not part of the key, so a repeat stays silent even if it comes with the
    // other severity.
    if (!WidgetKeys().insert(kind + "|" + fontName + "|" + detail).second) return;
    std::string message = "[WidgetDynamicFont][" + kind + "] Font=" + fontName;
    if (!detail.empty()) message += " Value=" + detail;
    if (error) engine::Console::LogError(message);
    else engine::Console::LogWarning(message);
}

}  // namespace

void TextFontFallbackDiagnostics::StaticMiss(const font::FontAsset*, uint32_t, const font::FontAsset*) {}

void TextFontFallbackDiagnostics::UnsupportedBySource(const font::FontAsset* main, uint32_t cp) {
    ReportMiss(main, cp, kUnsupportedBySource, [] { return std::string(); });
}

void TextFontFallbackDiagnostics::DynamicAddFailed(const font::FontAsset* main, uint32_t cp,
                                                   const font::FontAsset* dyn) {
    ReportMiss(main, cp, kDynamicAddFailed, [dyn] {
        std::string w, h, readable, index;
        if (engine::IsAlive(dyn)) {
            // The configured size holds until a first atlas texture exists; then the real size
            // replaces it and Readable is filled in. With a dead dyn all four values stay empty
            // and the line reads "Atlas=x".
            w = std::to_string(dyn->creationSettings.atlasWidth);
            h = std::to_string(dyn->creationSettings.atlasHeight);
            if (dyn->atlasTextures && !dyn->atlasTextures->empty() && dyn->atlasTextures->front()) {
                const auto& t = *dyn->atlasTextures->front();
                w = std::to_string(t.width);
                h = std::to_string(t.height);
                readable = t.isReadable ? "True" : "False";
            }
            // Zero-based index of the last atlas texture: a count of 3 prints 2.
            index = std::to_string(dyn->atlasTextureCount - 1);
        }
        return "Atlas=" + w + "x" + h + " Readable=" + readable + " AtlasIndex=" + index;
    });
}

void TextFontFallbackDiagnostics::ReplacementMissing(const font::FontAsset* main, uint32_t cp) {
    ReportMiss(main, cp, kReplacementMissing, [] { return "Replacement=" + FormatUnicode(0x25A1); });
}

void TextFontFallbackDiagnostics::Reset() { MissKeys().clear(); }
size_t TextFontFallbackDiagnostics::reportedCount() { return MissKeys().size(); }

void WidgetDynamicFontDiagnostics::SourceFontUnavailable(const std::string& fontName) {
    ReportWidget("SourceFontUnavailable", fontName, "", true);
}
void WidgetDynamicFontDiagnostics::InvalidRenderValue(const std::string&, const std::string&) {}
void WidgetDynamicFontDiagnostics::UnsupportedFont(const std::string&) {}
void WidgetDynamicFontDiagnostics::DynamicWrapperUnavailable(const std::string&) {}
void WidgetDynamicFontDiagnostics::Reset() { WidgetKeys().clear(); }

}  // namespace stalwyn
