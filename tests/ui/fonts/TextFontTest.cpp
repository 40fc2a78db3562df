// The text font over a font-asset chain: where a glyph comes from, the replacement, metrics from
// the main asset, and quads only from atlas page 0.
#include "FontsFixture.h"
#include "platform/font/FontAsset.h"
#include "ui/fonts/TextFont.h"

namespace stalwyn::test {
namespace {

using namespace font;

std::shared_ptr<FontAsset> StaticAsset(const std::string& name, std::initializer_list<uint32_t> chars) {
    auto asset = std::make_shared<FontAsset>(name);
    asset->faceInfo.pointSize = 32;
    asset->atlasTextures.emplace(1, std::make_shared<AtlasTexture>(512, 512, TextureFormat::Alpha8, false));
    for (uint32_t c : chars) {
        Glyph g;
        g.metrics = {10, 20, 1, 16, 12};
        g.glyphRect = {64, 32, 10, 20};
        asset->AddCharacter(c, g);
    }
    return asset;
}

class TextFontTest : public FontsTest {
protected:
    void SetUp() override {
        FontsTest::SetUp();
        main = StaticAsset("Font_SongNew", {'M', 0x25A1, 0x4E00});
        second = StaticAsset("Second", {'S'});
        second->italicStyle = 50;
        dynamic = std::make_shared<FontAsset>("Font_SongNew_DynamicFallback");
        dynamic->atlasPopulationMode = AtlasPopulationMode::Dynamic;
        dynamic->faceInfo.pointSize = 32;
        dynamic->sourceFontFile = FixedEngineFont();
        dynamic->atlasTextures.emplace(1, std::make_shared<AtlasTexture>(256, 256, TextureFormat::Alpha8, true));
        main->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{second, dynamic});
        font = FontManager::RegisterTextFont(main, "");
        ui::TextFormat f;
        f.size = 64;
        font->SetFormat(f, 1);
    }
    bool Glyph(char16_t c, bool& fallback) { return font->GetGlyph(c, w, h, b, fallback); }

    std::shared_ptr<FontAsset> main, second, dynamic;
    std::shared_ptr<TextFont> font;
    float w = 0, h = 0, b = 0;
};

TEST_F(TextFontTest, GlyphsResolveThroughTheChain) {
    bool fallback = true;
    ASSERT_TRUE(Glyph('M', fallback));
    EXPECT_FALSE(fallback);
    EXPECT_FLOAT_EQ(w, 24);  // advance 12 at scale 2
    EXPECT_FLOAT_EQ(h, 80);
    EXPECT_FLOAT_EQ(b, 64);
    ASSERT_TRUE(Glyph('S', fallback));
    EXPECT_TRUE(fallback);
    EXPECT_EQ(font->currentChar()->fontAsset, second.get());
    EXPECT_FALSE(dynamic->HasCharacter('A'));
    ASSERT_TRUE(Glyph('A', fallback));
    EXPECT_TRUE(fallback);
    EXPECT_TRUE(dynamic->HasCharacter('A'));
    EXPECT_FLOAT_EQ(h, 80);  // metrics of the main asset whatever the source
    // Nothing has U+E000: the replacement from the main asset.
    ASSERT_TRUE(Glyph(0xE000, fallback));
    EXPECT_FALSE(fallback);
    EXPECT_EQ(font->currentChar()->unicode, 0x25A1u);
    EXPECT_EQ(FontManager::GetFont("Font_SongNew"), font);
}

TEST_F(TextFontTest, AMissingGlyphFailsWhenNoAssetHasTheReplacement) {
    // The dynamic source supplies U+25A1; a static-only chain without it has nothing to offer.
    bool fallback = true;
    ASSERT_TRUE(Glyph(0xFFFF, fallback));
    main->RemoveCharacter(0x25A1);
    main->fallbackFontAssetTable.emplace(std::vector<std::shared_ptr<FontAsset>>{second});
    EXPECT_FALSE(Glyph(0xFFFF, fallback));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(TextFontTest, OnlyPageZeroIsDrawn) {
    bool fallback = false;
    ASSERT_TRUE(Glyph('M', fallback));
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> c;
    EXPECT_EQ(font->DrawGlyph(0, 0, v, uv, uv2, c, 1), 4);
    // left = (1 - 0) x 2, top = 16 x 2, right = left + 10 x 2, bottom = top - 20 x 2
    EXPECT_EQ(v[0], Vector3(2, -8, 0));
    EXPECT_EQ(v[2], Vector3(22, 32, 0));
    EXPECT_FLOAT_EQ(uv[0].x, 64.0f / 512);
    EXPECT_EQ(uv2[1], Vector2(511, 0.02f));
    v.clear(), uv.clear(), uv2.clear(), c.clear();
    main->EditCharacter('M')->glyph->atlasIndex = 1;
    EXPECT_EQ(font->DrawGlyph(0, 0, v, uv, uv2, c, 1), 0);
    EXPECT_TRUE(v.empty() && uv.empty() && uv2.empty() && c.empty());
}

TEST_F(TextFontTest, ItalicSlantUsesTheAssetThatHoldsTheGlyph) {
    ui::TextFormat f;
    f.size = 64;
    f.italic = true;
    font->SetFormat(f, 1);
    bool fallback = false;
    ASSERT_TRUE(Glyph('S', fallback));
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> c;
    font->DrawGlyph(0, 0, v, uv, uv2, c, 1);
    // Second's italic 50: the top moves 0.5 x 16 x 2 = 16 to the right.
    EXPECT_FLOAT_EQ(v[1].x - 2, 16.0f);
}

// The line glyph is the main table's: after the table changes, lines follow it (and never read a
// removed entry).
TEST_F(TextFontTest, LinesFollowTheMainTable) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> c;
    EXPECT_EQ(font->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, c), 0);  // no "_" yet
    font::Glyph line;
    line.metrics = {10, 2, 0, 0, 10};
    line.glyphRect = {100, 40, 10, 2};
    main->AddCharacter('_', line);
    EXPECT_EQ(font->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, c), 12);
    main->ResetCharacterLookupTable();
    line.glyphRect = {200, 40, 10, 2};
    main->AddCharacter('_', line);
    v.clear(), uv.clear(), uv2.clear(), c.clear();
    ASSERT_EQ(font->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, c), 12);
    EXPECT_FLOAT_EQ(uv[0].x, 200.0f / 512);  // the new glyph's rectangle
    main->RemoveCharacter('_');
    EXPECT_EQ(font->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, c), 0);
}

}  // namespace
}  // namespace stalwyn::test
