#pragma once
// Font assets of the text-rendering package made on this machine: a static asset baked from a
// glyph source over a fixed set of characters, and a dynamic asset that rasterises missing glyphs
// from its source font into a readable Alpha8 atlas. The host builds the configured pairs from the
// installed Chinese face (its Latin, punctuation and U+25A1 baked into the main, everything else
// added by the dynamic fallback at run time) and registers them as built-in resources.
#include <memory>
#include <string>
#include <string_view>

#include "platform/font/Font.h"
#include "platform/font/FontAsset.h"
#include "platform/font/GlyphSource.h"

namespace stalwyn {

struct FontAssetParameters {
    std::string sourceGuid;
    float pointSize = 32;
    int padding = 5;
    int renderMode = 4165;
    int atlasSide = 1024;
    int faceIndex = 0;
};

/// A static asset with one non-readable atlas page holding `characters` as `source` renders them.
std::shared_ptr<font::FontAsset> MakeStaticFontAsset(const std::string& name, font::GlyphSource& source,
                                                     std::u32string_view characters, const FontAssetParameters& p);
/// A dynamic asset over `sourceFont` with an empty readable Alpha8 atlas of p.atlasSide squared.
std::shared_ptr<font::FontAsset> MakeDynamicFontAsset(const std::string& name, std::shared_ptr<font::Font> sourceFont,
                                                      const FontAssetParameters& p);
/// Main -> [dynamic]: the main's fallback list becomes exactly the dynamic asset.
void LinkFallback(const std::shared_ptr<font::FontAsset>& main, const std::shared_ptr<font::FontAsset>& dynamicFallback);

/// Registers the configured pairs' main and dynamic fallback assets as built-in resources, made
/// from the installed Chinese face; false (nothing registered) when that face is not installed.
bool RegisterConfiguredFontAssets();

}  // namespace stalwyn
