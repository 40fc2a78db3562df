#pragma once
// The process-wide font registry of the text path: fonts by registration name (one font may
// stand under several names), one TextFont per font-asset instance, the normalisation of
// configured font names and their engine dynamic fonts, and the fall-back order for a name that
// is not registered. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/font/FontAsset.h"
#include "platform/ui/text/BaseFont.h"
#include "ui/fonts/DynamicFont.h"
#include "ui/fonts/TextFont.h"

namespace stalwyn {

class FontManager {
public:
    static constexpr const char* SourceHanSansCnMediumFontName = "SourceHanSansCN_Medium";
    static constexpr const char* FontSongNewFontName = "Font_SongNew";
    static constexpr const char* DynamicFallbackSuffix = "_DynamicFallback";
    static constexpr const char* EngineDynamicSuffix = "_EngineDynamic";

    using PackageFontLookup = std::function<std::shared_ptr<ui::BaseFont>(const std::string& url)>;

    static void RegisterFont(const std::shared_ptr<ui::BaseFont>& font, const std::optional<std::string>& alias = {});
    static std::shared_ptr<TextFont> RegisterTextFont(const std::shared_ptr<font::FontAsset>& asset,
                                                      const std::string& alias);
    static std::shared_ptr<TextFont> GetOrCreateTextFont(const std::shared_ptr<font::FontAsset>& asset);
    static void UnregisterFont(const std::shared_ptr<ui::BaseFont>& font);
    static bool IsSdfFontName(const std::string& name);
    static bool TryGetEngineDynamicFontName(const std::string& fontName, std::optional<std::string>& dynamicName);
    static bool TryGetRegisteredDynamicFont(const std::string& name, std::shared_ptr<ui::BaseFont>& font);
    /// Always a font; throws std::runtime_error "Failed to load font '<name>'" when not even the
    /// built-in font is available.
    static std::shared_ptr<ui::BaseFont> GetFont(const std::string& name);
    static void Clear();

    /// The toolkit's package lookup for "ui://" names (none until the toolkit installs one).
    static void SetPackageFontLookup(PackageFontLookup lookup);

    /// Read-only views for the registration step and tests.
    static const std::map<std::string, std::shared_ptr<ui::BaseFont>>& registry();
    static size_t textFontCacheSize();
    static std::string NormalizeFontName(const std::string& name);

private:
    static bool IsTextDynamicFallbackBusinessName(const std::string& name);
    static std::shared_ptr<ui::BaseFont> GetDefaultFontWithoutAlias(const std::string& rejected);
    static std::shared_ptr<ui::BaseFont> Fallback(const std::string& name);
};

}  // namespace stalwyn
