/*
 * Connects the font registry to the UI toolkit and takes the connection down again. Init installs
 * the font resolver, the outline-width function, the package-font lookup and the layout hook,
 * through which the toolkit then calls back into this layer. Shutdown withdraws the layout hook
 * and the package lookup before it clears the fonts, and drops the built-in resources last.
 */
#include "ui/fonts/TextModule.h"

#include <algorithm>

#include "platform/font/BuiltinResources.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/package/PackageItem.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/text/TextSettings.h"
#include "ui/fonts/FontManager.h"
#include "ui/fonts/TextFontFallbackDiagnostics.h"
#include "ui/fonts/TextEngineLayoutHook.h"

namespace stalwyn::text_module {

float ConvertOutlineWidth(const std::string& fontName, int size, float authoredWidth) {
    if (!FontManager::IsSdfFontName(fontName)) return authoredWidth;
    float factor = 0.15f;
    auto it = FontManager::registry().find(fontName);
    if (it != FontManager::registry().end()) {
        if (auto text = std::dynamic_pointer_cast<TextFont>(it->second); text && engine::IsAlive(text->fontAsset())) {
            const auto& asset = *text->fontAsset();
            // A size below 1 or a negative padding keeps the 0.15 factor, so the divisor below is
            // never zero. Point size 90, size 30 and padding 9 give 90 / (2 x 30 x 10) = 0.15; an
            // authored width of 2 then becomes 0.3, and a width of 4, at 0.6, is cut to 0.45.
            if (size >= 1 && asset.atlasPadding + 1 >= 1)
                factor = asset.faceInfo.pointSize / (2.0f * float(size) * float(asset.atlasPadding + 1));
        }
    }
    return std::clamp(factor * authoredWidth, 0.0f, 0.45f);
}

std::shared_ptr<ui::BaseFont> FindPackageFont(const std::string& url) {
    const ui::PackageItem* item = ui::UIPackage::GetItemByURL(url);
    if (!item || item->type != ui::PackageItemType::Font) return nullptr;
    const auto& registry = FontManager::registry();
    // The item's name wins over its file name. For a file without a dot, rfind returns npos and
    // substr keeps the whole name.
    for (const std::string& name : {item->name, item->file.substr(0, item->file.rfind('.'))}) {
        if (name.empty()) continue;
        if (auto it = registry.find(name); it != registry.end()) return it->second;
    }
    return nullptr;
}

void Init() {
    // Each run reports every fallback problem once.
    TextFontFallbackDiagnostics::Reset();
    WidgetDynamicFontDiagnostics::Reset();
    ui::TextSettings::SetFontResolver([](const std::string& name) { return FontManager::GetFont(name); });
    ui::TextObjectSetup::hooks().outlineWidth = &ConvertOutlineWidth;
    FontManager::SetPackageFontLookup(&FindPackageFont);
    ui::SetTextLayoutHook(std::make_shared<TextEngineLayoutHook>());
}

void Shutdown() {
    ui::SetTextLayoutHook(nullptr);
    FontManager::SetPackageFontLookup(nullptr);
    FontManager::Clear();
    DynamicFont::ResetReplacementErrors();
    TextFontFallbackDiagnostics::Reset();
    WidgetDynamicFontDiagnostics::Reset();
    ui::TextObjectSetup::hooks() = {};
    ui::TextSettings::Reset();
    font::BuiltinResources::Clear();
}

}  // namespace stalwyn::text_module

namespace stalwyn {

const Module& UiTextModule() {
    static const Module module{
        .name = "ui/fonts",
        .init = &text_module::Init,
        .shutdown = &text_module::Shutdown,
    };
    return module;
}

}  // namespace stalwyn
