#pragma once
// The UI facade the scripts call. These parts: custom data, the key=value entries a UI object's
// user-data text carries (keys compare without letter case; the first entry of a key wins); the
// configured fonts at start (initFont) and the dynamic text render option of text objects.
//
// initFont turns the configured font pairs of the font-fallback contract into fonts of the text
// path's registry: each pair's main and dynamic fallback font assets are loaded from the built-in
// resources, validated in the lightweight form (every issue logged), repaired when the pair has
// errors, and registered (the main font under its name, a font for each fallback asset, and an
// engine dynamic font "<main>_EngineDynamic" over the dynamic fallback's source font). When
// "Font_SongNew" was registered it becomes the default font. Start-up runs in release mode: every
// pair that can be registered is, and start-up never stops.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/font/FontAsset.h"
#include "ui/fonts/TextFontFallbackTypes.h"

namespace stalwyn::ui {
class GObject;
struct TextObjectContext;
}

namespace stalwyn {

class WidgetManager {
public:
    // ---- custom data ----
    /// Keys the system reads.
    static constexpr const char* kRenderKey = "render";
    static constexpr const char* kMatKey = "mat";
    static constexpr const char* kAutoResizeKey = "autoResize";
    static constexpr const char* kNumSpaceKey = "numspace";

    /// True when `key` is present in the custom-data text `data`; `value` is its trimmed text,
    /// possibly empty. Not a text, an empty text or an empty key: false.
    static bool TryGetCustomDataValue(const std::any& data, std::string_view key, std::string& value);
    static bool TryGetCustomDataValue(std::string_view data, std::string_view key, std::string& value);
    /// The key's value; none when absent, not custom data, or empty.
    static std::optional<std::string> GetCustomDataValue(const std::any& data, std::string_view key);
    /// GetCustomDataValue of the object's user data; none for a null object.
    static std::optional<std::string> GetCustomData(const ui::GObject* object, std::string_view key);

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
