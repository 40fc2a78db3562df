#pragma once
// The UI facade the scripts call. This part: the configured fonts at start (initFont), the
// dynamic text render option of text objects, and the custom data those read.
//
// initFont turns the configured font pairs of the font-fallback contract into fonts of the text
// path's registry: each pair's main and dynamic fallback font assets are loaded from the built-in
// resources, validated in the lightweight form (every issue logged), repaired when the pair has
// errors, and registered (the main font under its name, a font for each fallback asset, and an
// engine dynamic font "<main>_EngineDynamic" over the dynamic fallback's source font). When
// "Font_SongNew" was registered it becomes the default font. Start-up runs in release mode: every
// pair that can be registered is, and start-up never stops.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/font/FontAsset.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "ui/fonts/TextFontFallbackTypes.h"

namespace stalwyn {

class WidgetManager {
public:
    // ---- custom data ----
    static constexpr const char* kRenderKey = "render";
    /// True when `key` is present in the custom-data text `data` (key=value entries split at ';',
    /// LF and CR; keys compare without ASCII letter case; the first entry wins); `value` is its
    /// trimmed text, possibly empty.
    static bool TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value);

    // ---- fonts at start ----
    enum class FontPairRegistrationDecision : int { Reject = 0, RegisterMainAndFallback = 1, RegisterMainWithoutFallback = 2 };

    struct PreparedFontPair {
        TextFontFallbackPair Pair;
        std::shared_ptr<font::FontAsset> Main;
        std::shared_ptr<font::FontAsset> Fallback;
        FontPairRegistrationDecision Decision = FontPairRegistrationDecision::Reject;
        bool DynamicRetained = false;
    };

    static constexpr const char* kDefaultFontName = "Font_SongNew";

    /// Registers the configured fonts (synchronously), then runs the after-fonts step (the atlas
    /// map load, installed by the UI loader); the operation completes when that step has.
    static std::shared_ptr<engine::AsyncOperation> initFont();
    /// The step initFont runs after the fonts; none by default (the operation then completes at once).
    using AfterFontsStep = std::function<std::shared_ptr<engine::AsyncOperation>()>;
    static void SetAfterFontsStep(AfterFontsStep step);

    static bool InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError,
                                    bool& defaultFontRegistered);
    static bool InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError);
    static PreparedFontPair PrepareFontPair(const TextFontFallbackPair& pair, bool abortOnError);
    static bool ApplyFontPair(const PreparedFontPair& prepared);
    static bool CompleteFontInitialization(bool initialized, bool abortOnError, bool defaultFontRegistered);
    static bool ShouldAbortFontInitialization() { return false; }
    static FontPairRegistrationDecision DecideFontPairRegistration(bool hasErrors, bool fallbackOnlyErrors,
                                                                   bool abortOnError);
    static void RegisterTextFont(const std::shared_ptr<font::FontAsset>& asset, const std::string& name);
    static void PrecreateFallbackChainWrappers(const std::shared_ptr<font::FontAsset>& main);
    static bool RegisterEngineDynamicFont(const TextFontFallbackPair& pair,
                                          const std::shared_ptr<font::FontAsset>& dynamicFallback);

    /// Custom data "render=dynamic" (any letter case) switches `fontName` to its engine dynamic
    /// font when that font is registered; otherwise the name stays.
    static void ApplyDynamicTextRenderOption(const std::optional<std::string>& customData, std::string& fontName);
    static void ApplyDynamicTextRenderOption(const ui::TextObjectContext* textObject, std::string& fontName);

    /// Installs the text-object set-up step that applies the render option (the host calls it
    /// after the text module started).
    static void InstallTextSetupHooks();
};

}  // namespace stalwyn
