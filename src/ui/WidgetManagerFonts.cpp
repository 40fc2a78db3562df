/*
 * Registers the configured font pairs at start and later picks the font and material of single
 * text objects from their custom data. Each pair is first prepared, which loads and validates its
 * assets and settles a decision, and then applied, which registers the main font and, where it was
 * kept, a dynamic font built from the fallback's source file. The text setup hooks depend on those
 * registrations: a text object that asks for dynamic rendering is switched to the dynamic font
 * only if FontManager already knows it.
 */
#include <algorithm>

#include "platform/device/Console.h"
#include "platform/font/BuiltinResources.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/text/TextSettings.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/materials/WidgetTextMaterialHelper.h"
#include "ui/WidgetManager.h"
#include "ui/fonts/DynamicFont.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackContract.h"
#include "ui/fonts/TextFontFallbackDiagnostics.h"

namespace stalwyn {

namespace {

using Decision = WidgetManager::FontPairRegistrationDecision;

// Holds the one optional step that initFont runs after the fonts; an empty function means there is
// none.
WidgetManager::AfterFontsStep& AfterFonts() {
    static WidgetManager::AfterFontsStep step;
    return step;
}

// With asWarning set, even an issue of Error severity is logged as a warning; PrepareFontPair uses
// this for problems it is repairing.
void LogIssue(const TextFontFallbackIssue& issue, bool asWarning = false) {
    if (!asWarning && issue.Severity == TextFontFallbackIssueSeverity::Error) engine::Console::LogError(issue.ToString());
    else engine::Console::LogWarning(issue.ToString());
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

void WidgetManager::SetAfterFontsStep(AfterFontsStep step) { AfterFonts() = std::move(step); }

// The returned operation carries the result of the font pairs, not that of the after-fonts step,
// which only delays completion. Without a step, or when initialization has to stop, the operation
// is already complete on return.
std::shared_ptr<engine::AsyncOperation> WidgetManager::initFont() {
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    bool defaultFontRegistered = false;
    const bool abort = ShouldAbortFontInitialization();
    const bool initialized = InitializeFontPairs(TextFontFallbackContract::Pairs(), abort, defaultFontRegistered);
    if (!CompleteFontInitialization(initialized, abort, defaultFontRegistered) || !AfterFonts()) {
        done->SetResult(initialized);
        return done;
    }
    auto step = AfterFonts()();
    if (!step) {
        done->SetResult(initialized);
        return done;
    }
    // The callback holds its own reference to the completion source, so the source outlives this
    // call until the step has finished.
    step->OnCompleted([done, initialized] { done->SetResult(initialized); });
    return done;
}

bool WidgetManager::InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError) {
    bool unused = false;
    return InitializeFontPairs(pairs, abortOnError, unused);
}

// Works in two passes so that, with abortOnError, one rejected pair stops the whole set before any
// font is registered. Without it, rejected pairs are passed over and make the result false while
// the others are still registered. An empty list returns true with defaultFontRegistered false.
bool WidgetManager::InitializeFontPairs(const std::vector<TextFontFallbackPair>& pairs, bool abortOnError,
                                        bool& defaultFontRegistered) {
    defaultFontRegistered = false;
    std::vector<PreparedFontPair> prepared;
    prepared.reserve(pairs.size());
    for (const auto& pair : pairs) prepared.push_back(PrepareFontPair(pair, abortOnError));
    if (abortOnError)
        for (const auto& p : prepared)
            if (p.Decision == Decision::Reject) return false;
    bool all = true;
    for (const auto& p : prepared) {
        // Called before the result is combined, because all && ApplyFontPair(p) would skip the
        // remaining pairs after the first failure.
        const bool ok = ApplyFontPair(p);
        all = all && ok;
        if (ok && p.Pair.MainName() == kDefaultFontName) defaultFontRegistered = true;
    }
    return all;
}

// The decision starts as Reject, so each early return that does not raise it rejects the pair.
// Validation errors are final with abortOnError; otherwise SanitizeFallbackChain gets one chance
// to repair the chain, and its retained flag decides whether the dynamic font is registered too.
WidgetManager::PreparedFontPair WidgetManager::PrepareFontPair(const TextFontFallbackPair& pair, bool abortOnError) {
    PreparedFontPair p{pair, font::BuiltinResources::Load<font::FontAsset>(pair.MainResourcePath),
                       font::BuiltinResources::Load<font::FontAsset>(pair.FallbackResourcePath), Decision::Reject, false};
    const auto issues = TextFontFallbackContract::ValidatePairLightweight(pair, p.Main, p.Fallback);
    for (const auto& issue : issues) LogIssue(issue);
    if (!TextFontFallbackContract::HasErrors(issues)) {
        p.Decision = Decision::RegisterMainAndFallback;
        p.DynamicRetained = true;
        return p;
    }
    if (abortOnError) return p;
    TextFontFallbackContract::Issues repairs;
    bool retained = false;
    const bool sanitized = TextFontFallbackContract::SanitizeFallbackChain(pair, p.Main, p.Fallback, retained, &repairs);
    for (const auto& issue : repairs) LogIssue(issue, true);
    if (sanitized) {
        p.DynamicRetained = retained;
        p.Decision = retained ? Decision::RegisterMainAndFallback : Decision::RegisterMainWithoutFallback;
    }
    return p;
}

// Once the main font is registered it stays so, even if the dynamic font then fails and the pair
// counts as failed.
bool WidgetManager::ApplyFontPair(const PreparedFontPair& p) {
    if (p.Decision == Decision::Reject || !engine::IsAlive(p.Main)) return false;
    RegisterTextFont(p.Main, p.Pair.MainName());
    PrecreateFallbackChainWrappers(p.Main);
    if (p.DynamicRetained && engine::IsAlive(p.Fallback)) return RegisterEngineDynamicFont(p.Pair, p.Fallback);
    return true;
}

// Returns whether start may go on. A failed pair stops it only with abortOnError; otherwise the
// default font is still set, provided its own pair was applied successfully.
bool WidgetManager::CompleteFontInitialization(bool initialized, bool abortOnError, bool defaultFontRegistered) {
    const bool stop = abortOnError && !initialized;
    if (!stop && defaultFontRegistered) {
        ui::TextSettings::defaultFont() = kDefaultFontName;
    }
    return !stop;
}

// No errors wins over the other two flags. With errors, the main font survives alone only if they
// concern just the fallback and abortOnError is off.
WidgetManager::FontPairRegistrationDecision WidgetManager::DecideFontPairRegistration(bool hasErrors,
                                                                                      bool fallbackOnlyErrors,
                                                                                      bool abortOnError) {
    if (!hasErrors) return Decision::RegisterMainAndFallback;
    if (fallbackOnlyErrors && !abortOnError) return Decision::RegisterMainWithoutFallback;
    return Decision::Reject;
}

void WidgetManager::RegisterTextFont(const std::shared_ptr<font::FontAsset>& asset, const std::string& name) {
    FontManager::RegisterTextFont(asset, name);
}

// Called for its side effect of creating the wrappers. Only the main font's direct fallbacks are
// visited, not the fallbacks' own tables.
void WidgetManager::PrecreateFallbackChainWrappers(const std::shared_ptr<font::FontAsset>& main) {
    if (!engine::IsAlive(main) || !main->fallbackFontAssetTable) return;
    for (const auto& entry : *main->fallbackFontAssetTable)
        if (engine::IsAlive(entry)) FontManager::GetOrCreateTextFont(entry);
}

bool WidgetManager::RegisterEngineDynamicFont(const TextFontFallbackPair& pair,
                                              const std::shared_ptr<font::FontAsset>& fallback) {
    std::shared_ptr<font::Font> source = engine::IsAlive(fallback) ? fallback->sourceFontFile : nullptr;
    if (!engine::IsAlive(source)) {
        WidgetDynamicFontDiagnostics::SourceFontUnavailable(pair.MainName());
        return false;
    }
    // The font is created and registered under the same name, the one ApplyDynamicTextRenderOption
    // later puts into fontName.
    auto font = std::make_shared<DynamicFont>(pair.EngineDynamicName(), source);
    font->setReplacementCharacter(char16_t(TextFontFallbackContract::ReplacementUnicode));
    FontManager::RegisterFont(font, pair.EngineDynamicName());
    return true;
}

// fontName is both input and output and changes only in the last statement, so a text object whose
// request fails at any check keeps its font. A missing render key is silent, while a value other
// than "dynamic" in any letter case, even an empty one, is reported.
void WidgetManager::ApplyDynamicTextRenderOption(const std::optional<std::string>& customData, std::string& fontName) {
    if (!customData) return;
    std::string value;
    if (!TryGetCustomDataValue(std::string_view(*customData), kRenderKey, value)) return;
    if (!EqualsIgnoreAsciiCase(value, "dynamic")) {
        WidgetDynamicFontDiagnostics::InvalidRenderValue(fontName, value);
        return;
    }
    std::optional<std::string> dynamicName;
    if (!FontManager::TryGetEngineDynamicFontName(fontName, dynamicName) || !dynamicName) {
        WidgetDynamicFontDiagnostics::UnsupportedFont(fontName);
        return;
    }
    // The lookup only proves that the dynamic font is registered; the font object itself is not
    // used here.
    std::shared_ptr<ui::BaseFont> found;
    if (!FontManager::TryGetRegisteredDynamicFont(*dynamicName, found)) {
        WidgetDynamicFontDiagnostics::DynamicWrapperUnavailable(*dynamicName);
        return;
    }
    fontName = *dynamicName;
}

void WidgetManager::ApplyDynamicTextRenderOption(const ui::TextObjectContext* textObject, std::string& fontName) {
    if (!textObject) return;
    ApplyDynamicTextRenderOption(textObject->userData, fontName);
}

// Assigns both hooks, so calling it again replaces them and does not stack them.
void WidgetManager::InstallTextSetupHooks() {
    ui::TextObjectSetup::hooks().fontName = [](const ui::TextObjectContext& context, const std::string& name) {
        std::string fontName = name;
        ApplyDynamicTextRenderOption(&context, fontName);
        return fontName;
    };
    // After a text object built from a package got its text: its material from custom data.
    ui::TextObjectSetup::hooks().afterAdded = [](const ui::TextObjectContext& context) {
        auto* field = static_cast<ui::GTextField*>(context.object);
        if (!field) return;
        // Null when no shared pointer owns the field or it is not a GTextField; the material step
        // is then skipped.
        auto shared = std::dynamic_pointer_cast<ui::GTextField>(field->weak_from_this().lock());
        if (shared) WidgetTextMaterialHelper::ApplyTextMaterialFromData(shared);
    };
}

}  // namespace stalwyn
