// Font assets: baked characters, the fallback search, and dynamic assets adding glyphs from their
// source font within their atlas.
#include <gtest/gtest.h>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/FontAsset.h"

namespace stalwyn::test {
namespace {

using namespace font;

std::shared_ptr<FontAsset> Dynamic(int atlasSide) {
    auto asset = std::make_shared<FontAsset>("Dyn");
    asset->atlasPopulationMode = AtlasPopulationMode::Dynamic;
    asset->faceInfo.pointSize = 32;
    asset->sourceFontFile = std::make_shared<Font>("Src", std::make_shared<FixedAdvanceGlyphSource>(), 16);
    asset->atlasTextures.emplace();
    asset->atlasTextures->push_back(std::make_shared<AtlasTexture>(atlasSide, atlasSide, TextureFormat::Alpha8, true));
    asset->atlasTextureCount = 1;
    return asset;
}

TEST(FontAssetTest, LookupSearchesTheChainInOrder) {
    auto main = std::make_shared<FontAsset>("Main");
    main->AddCharacter('M', Glyph{});
    auto second = std::make_shared<FontAsset>("Second");
    second->AddCharacter('S', Glyph{});
    auto dynamic = Dynamic(256);
    main->fallbackFontAssetTable.emplace();
    main->fallbackFontAssetTable->push_back(nullptr);
    main->fallbackFontAssetTable->push_back(second);
    main->fallbackFontAssetTable->push_back(dynamic);

    EXPECT_EQ(main->TryGetCharacter('M', true)->fontAsset, main.get());
    EXPECT_EQ(main->TryGetCharacter('S', true)->fontAsset, second.get());
    EXPECT_EQ(main->TryGetCharacter('S', false), nullptr);
    EXPECT_FALSE(dynamic->HasCharacter('A'));
    const TextCharacter* a = main->TryGetCharacter('A', true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fontAsset, dynamic.get());
    EXPECT_FLOAT_EQ(a->glyph->metrics.horizontalAdvance, 16);
    EXPECT_EQ(dynamic->characterLookupTable->size(), 1u);
    main->TryGetCharacter('A', true);
    EXPECT_EQ(dynamic->characterLookupTable->size(), 1u);
    EXPECT_EQ(main->TryGetCharacter(0xE000, true), nullptr);  // the source lacks it
}

TEST(FontAssetTest, AChainThatRefersToItselfEnds) {
    auto a = std::make_shared<FontAsset>("A");
    auto b = std::make_shared<FontAsset>("B");
    a->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{b, a});
    b->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{a});
    EXPECT_EQ(a->TryGetCharacter('x', true), nullptr);
    a->fallbackFontAssetTable.reset();
    b->fallbackFontAssetTable.reset();
}

TEST(FontAssetTest, ATinyOrFullAtlasAddsNothing) {
    auto tiny = Dynamic(1);
    EXPECT_EQ(tiny->TryGetCharacter('A', false), nullptr);
    // 64 x 64 holds four 32-pixel ideographs.
    auto small = Dynamic(64);
    int added = 0;
    for (char32_t c = 0x4E00; c < 0x4E00 + 10; ++c)
        if (small->TryGetCharacter(c, false)) ++added;
    EXPECT_EQ(added, 4);
    auto unreadable = Dynamic(256);
    unreadable->atlasTextures->front()->isReadable = false;
    EXPECT_EQ(unreadable->TryGetCharacter('A', false), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
