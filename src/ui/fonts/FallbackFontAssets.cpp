/*
 * Builds font assets in code and registers them under the resource paths of the fallback contract.
 * Each pair gets two factories sharing one glyph source: one makes a static asset with a fixed
 * character set, the other a dynamic asset over an engine font. The static asset's factory loads
 * its partner by path and links it as fallback.
 */
#include "ui/fonts/FallbackFontAssets.h"

#include <algorithm>
#include <cmath>

#include "platform/font/BuiltinResources.h"
#include "platform/font/FontFiles.h"
#include "ui/fonts/TextFontFallbackContract.h"

namespace stalwyn {

namespace {

// All line metrics are fixed fractions of the point size. A size of 40 gives a line height of 50,
// an ascent of 32, a descent of -8 and an underline 2 thick; below size 20 the thickness stays at
// 1.
void SetFace(font::FontAsset& a, const std::string& family, const FontAssetParameters& p) {
    a.faceInfo.familyName = family;
    a.faceInfo.faceIndex = p.faceIndex;
    a.faceInfo.pointSize = p.pointSize;
    a.faceInfo.scale = 1;
    a.faceInfo.lineHeight = p.pointSize * 1.25f;
    a.faceInfo.ascentLine = p.pointSize * 0.8f;
    a.faceInfo.descentLine = -p.pointSize * 0.2f;
    a.faceInfo.underlineOffset = -p.pointSize * 0.1f;
    a.faceInfo.underlineThickness = std::max(1.0f, p.pointSize * 0.05f);
    a.faceInfo.strikethroughOffset = p.pointSize * 0.3f;
    a.faceInfo.strikethroughThickness = std::max(1.0f, p.pointSize * 0.05f);
    a.creationSettings.sourceFontFileGUID = p.sourceGuid;
    a.creationSettings.atlasWidth = p.atlasSide;
    a.creationSettings.atlasHeight = p.atlasSide;
    a.atlasPadding = p.padding;
    a.atlasRenderMode = p.renderMode;
    a.atlasTextureCount = 1;
}

}  // namespace

std::shared_ptr<font::FontAsset> MakeStaticFontAsset(const std::string& name, font::GlyphSource& source,
                                                     std::u32string_view characters, const FontAssetParameters& p) {
    auto a = std::make_shared<font::FontAsset>(name);
    a->atlasPopulationMode = font::AtlasPopulationMode::Static;
    SetFace(*a, source.familyName(), p);
    a->atlasTextures.emplace();
    a->atlasTextures->push_back(
        std::make_shared<font::AtlasTexture>(p.atlasSide, p.atlasSide, font::TextureFormat::Alpha8, false));
    a->ResetCharacterLookupTable();
    const int size = std::max(1, int(std::lround(p.pointSize)));
    int penX = 0, penY = 0, shelf = 0;
    // Glyph cells are placed left to right in rows, in the order of the characters, and each row
    // is as high as its tallest cell. Characters the source cannot render are left out and take no
    // space.
    for (char32_t cp : characters) {
        font::GlyphBitmap bitmap;
        if (!source.Render(cp, size, font::FontStyle::Normal, bitmap)) continue;
        const int w = bitmap.maxX - bitmap.minX, h = bitmap.maxY - bitmap.minY;
        // A cell is the glyph plus padding on both sides. On a page of 64 with padding 2, glyphs
        // 20 wide take 24 each: two fit, and the third would end at 72, so it opens the next row.
        if (penX + w + 2 * p.padding > p.atlasSide) {
            penX = 0;
            penY += shelf;
            shelf = 0;
        }
        // Ends the whole loop, so later characters are dropped too, even smaller ones; put the
        // important ones first.
        if (penY + h + 2 * p.padding > p.atlasSide) break;  // the page is full
        font::Glyph g;
        g.index = uint32_t(cp);
        g.metrics = {float(w), float(h), float(bitmap.minX), float(bitmap.maxY), float(bitmap.advance)};
        // The rectangle covers the glyph without its padding, while the pen moves on by the full
        // cell.
        g.glyphRect = {penX + p.padding, penY + p.padding, w, h};
        a->AddCharacter(uint32_t(cp), g);
        penX += w + 2 * p.padding;
        shelf = std::max(shelf, h + 2 * p.padding);
    }
    return a;
}

std::shared_ptr<font::FontAsset> MakeDynamicFontAsset(const std::string& name, std::shared_ptr<font::Font> sourceFont,
                                                      const FontAssetParameters& p) {
    auto a = std::make_shared<font::FontAsset>(name);
    a->atlasPopulationMode = font::AtlasPopulationMode::Dynamic;
    // Reads the family name from sourceFont, so it must stay ahead of the move below. A null font
    // gives an empty name.
    SetFace(*a, sourceFont ? sourceFont->source().familyName() : std::string(), p);
    a->sourceFontFile = std::move(sourceFont);
    a->atlasTextures.emplace();
    a->atlasTextures->push_back(
        std::make_shared<font::AtlasTexture>(p.atlasSide, p.atlasSide, font::TextureFormat::Alpha8, true));
    a->ResetCharacterLookupTable();
    return a;
}

void LinkFallback(const std::shared_ptr<font::FontAsset>& main, const std::shared_ptr<font::FontAsset>& dyn) {
    // Starts a new table, so any fallbacks linked before are replaced by this one.
    main->fallbackFontAssetTable.emplace();
    main->fallbackFontAssetTable->push_back(dyn);
}

bool RegisterConfiguredFontAssets() {
    const auto path = font::FontFiles::FindFile("wqy-microhei.ttc");
    if (!path) return false;
    std::u32string baked;
    // The 95 printable ASCII characters plus U+25A1, the replacement character, make 96 baked
    // characters; others are left to the dynamic fallback.
    for (char32_t c = 0x20; c <= 0x7E; ++c) baked += c;
    baked += U'\u25A1';
    for (const auto& pair : TextFontFallbackContract::Pairs()) {
        auto source = font::FontFiles::OpenSource(*path);
        if (!source) return false;
        FontAssetParameters p;
        p.sourceGuid = pair.ExpectedSourceGuid;
        const std::string mainName = pair.MainName(), fallbackName = pair.FallbackName();
        const std::string sourceName = pair.ExpectedSourceName;
        // The factories capture copies, not the loop's variables, because they are kept after this
        // function returns. The shared pointer keeps the glyph source alive for both.
        font::BuiltinResources::Register(pair.MainResourcePath, [mainName, fallbackPath = pair.FallbackResourcePath, source,
                                                                 baked, p]() -> std::shared_ptr<engine::Object> {
            auto main = MakeStaticFontAsset(mainName, *source, baked, p);
            // The main asset names its dynamic fallback as the package stores it: by reference.
            if (auto dyn = font::BuiltinResources::Load<font::FontAsset>(fallbackPath)) LinkFallback(main, dyn);
            return main;
        });
        font::BuiltinResources::Register(pair.FallbackResourcePath, [fallbackName, sourceName, source,
                                                                     p]() -> std::shared_ptr<engine::Object> {
            auto engineFont = std::make_shared<font::Font>(sourceName, source, font::BuiltinResources::kBuiltinFontSize);
            return MakeDynamicFontAsset(fallbackName, engineFont, p);
        });
    }
    return true;
}

}  // namespace stalwyn
