// Font assets: baked characters, the fallback search, and dynamic assets adding glyphs from their
// source font within their atlas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/FontAsset.h"

namespace stalwyn::test {
namespace {

using namespace font;

// Checks how font assets find characters: in their own table, along the fallback chain, and by
// adding glyphs from a source font. This helper builds an empty dynamic asset with one readable
// square atlas of the given side and a fixed-advance source, so glyph sizes are known: at point
// size 32, 'A' advances 16 and an ideograph fills 32 pixels. The tests vary the atlas side to
// control how much fits. Others use plain assets filled by hand and compare the lookup with the
// table after each change.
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
    // An empty slot in the fallback table must be skipped without ending the search.
    main->fallbackFontAssetTable->push_back(nullptr);
    main->fallbackFontAssetTable->push_back(second);
    main->fallbackFontAssetTable->push_back(dynamic);

    EXPECT_EQ(main->TryGetCharacter('M', true)->fontAsset, main.get());
    // The dynamic asset comes later in the chain and must not be asked; the table size of 1
    // checked below shows that it added only 'A'.
    EXPECT_EQ(main->TryGetCharacter('S', true)->fontAsset, second.get());
    EXPECT_EQ(main->TryGetCharacter('S', false), nullptr);
    // Asking HasCharacter adds nothing. The glyph is created by the TryGetCharacter call that
    // follows.
    EXPECT_FALSE(dynamic->HasCharacter('A'));
    const TextCharacter* a = main->TryGetCharacter('A', true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->fontAsset, dynamic.get());
    EXPECT_FLOAT_EQ(a->glyph->metrics.horizontalAdvance, 16);
    EXPECT_EQ(dynamic->characterLookupTable()->size(), 1u);
    // The second search finds the entry made by the first and adds no duplicate.
    main->TryGetCharacter('A', true);
    EXPECT_EQ(dynamic->characterLookupTable()->size(), 1u);
    EXPECT_EQ(main->TryGetCharacter(0xE000, true), nullptr);  // the source lacks it
}

TEST(FontAssetTest, AChainThatRefersToItselfEnds) {
    auto a = std::make_shared<FontAsset>("A");
    auto b = std::make_shared<FontAsset>("B");
    // The first asset lists both the other one and itself, and the other points back, so a search
    // that did not remember where it had been would run forever.
    a->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{b, a});
    b->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{a});
    EXPECT_EQ(a->TryGetCharacter('x', true), nullptr);
    // The two assets own each other through shared pointers; emptying the tables breaks the cycle,
    // without which neither would be freed.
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
    // Two rows of two 32-pixel glyphs fill the atlas. The other six requests return null and leave
    // the first four in place.
    EXPECT_EQ(added, 4);
    auto unreadable = Dynamic(256);
    // There is plenty of room in this atlas, but a texture that is not readable takes no new
    // glyphs.
    unreadable->atlasTextures->front()->isReadable = false;
    EXPECT_EQ(unreadable->TryGetCharacter('A', false), nullptr);
}

// Every way the table changes must reach the lookup: a stale index would still find a removed
// character, miss an added one, or point into a dropped table.
TEST(FontAssetTest, LookupFollowsEveryChangeOfTheTable) {
    // One way of changing the table, with the code points to look up afterwards. The change may
    // carry checks of its own, such as the return value of a removal.
    struct Case {
        const char* name;
        std::function<void(FontAsset&)> change;
        std::vector<std::pair<uint32_t, bool>> expect;  // code point, found
    };
    Glyph wide{};
    wide.metrics.horizontalAdvance = 40;
    const std::vector<Case> cases = {
        {"add", [](FontAsset& a) { a.AddCharacter('N', Glyph{}); }, {{'M', true}, {'N', true}, {0x4E00, true}}},
        {"remove", [](FontAsset& a) { EXPECT_TRUE(a.RemoveCharacter('M')); }, {{'M', false}, {0x4E00, true}}},
        {"remove a missing one", [](FontAsset& a) { EXPECT_FALSE(a.RemoveCharacter('Q')); }, {{'M', true}, {'Q', false}}},
        {"remove above the pages", [](FontAsset& a) { a.RemoveCharacter(0x1F600); }, {{0x1F600, false}, {'M', true}}},
        {"reset", [](FontAsset& a) { a.ResetCharacterLookupTable(); }, {{'M', false}, {0x4E00, false}, {0x1F600, false}}},
        {"reset, then add", [](FontAsset& a) { a.ResetCharacterLookupTable(); a.AddCharacter(0x4E00, Glyph{}); },
         {{'M', false}, {0x4E00, true}}},
        {"drop", [](FontAsset& a) { a.DropCharacterLookupTable(); }, {{'M', false}, {0x1F600, false}}},
        {"drop, then add", [](FontAsset& a) { a.DropCharacterLookupTable(); a.AddCharacter('M', Glyph{}); },
         {{'M', true}, {0x4E00, false}}},
        {"replace", [wide](FontAsset& a) { a.AddCharacter('M', wide); }, {{'M', true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontAsset asset("Main");
        // The three code points lie far apart: a Latin letter, an ideograph, and one above 0xFFFF
        // that does not fit in 16 bits.
        asset.AddCharacter('M', Glyph{});
        asset.AddCharacter(0x4E00, Glyph{});
        asset.AddCharacter(0x1F600, Glyph{});
        // Looked up once before the change, so an index exists to go stale.
        ASSERT_NE(asset.TryGetCharacter('M', false), nullptr);
        const uint64_t version = asset.characterTableVersion();
        c.change(asset);
        // A removal that finds nothing need not raise the version; every other change has to, even
        // one that replaces an entry.
        if (std::string(c.name) != "remove a missing one") {
            EXPECT_GT(asset.characterTableVersion(), version);
        }
        for (const auto& [cp, found] : c.expect) {
            SCOPED_TRACE(cp);
            const TextCharacter* viaLookup = asset.TryGetCharacter(cp, false);
            EXPECT_EQ(viaLookup != nullptr, found);
            EXPECT_EQ(asset.HasCharacter(cp), found);
            // The table is optional and may be absent after a drop, so it is tested before it is
            // searched.
            const auto& table = asset.characterLookupTable();
            const bool inTable = table && table->count(cp) != 0;
            EXPECT_EQ(inTable, found);
            // The index hands out the table's own entry.
            if (viaLookup && inTable) {
                // Comparing addresses catches an index that returns a copy or an entry of an
                // earlier table, which a comparison of values could miss.
                EXPECT_EQ(viaLookup, &table->at(cp));
            }
        }
    }
    FontAsset asset("Main");
    asset.AddCharacter('M', wide);
    // The edit goes straight to the stored entry: the advance of 40 becomes 7 for the next lookup,
    // without adding the character again.
    asset.EditCharacter('M')->glyph->metrics.horizontalAdvance = 7;
    EXPECT_FLOAT_EQ(asset.TryGetCharacter('M', false)->glyph->metrics.horizontalAdvance, 7);
    EXPECT_EQ(asset.EditCharacter('Q'), nullptr);
}

TEST(FontAssetTest, GlyphsAddedFromTheSourceAreFoundAfterAReset) {
    auto dynamic = Dynamic(256);
    const TextCharacter* first = dynamic->TryGetCharacter('A', false);
    ASSERT_NE(first, nullptr);
    // The reset empties the table, so the first pointer must not be read from here on. The next
    // lookup has to make the glyph anew from the source and return the new table entry.
    dynamic->ResetCharacterLookupTable();
    EXPECT_FALSE(dynamic->HasCharacter('A'));
    const TextCharacter* again = dynamic->TryGetCharacter('A', false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, &dynamic->characterLookupTable()->at('A'));
    EXPECT_EQ(dynamic->characterLookupTable()->size(), 1u);
}

}  // namespace
}  // namespace stalwyn::test
