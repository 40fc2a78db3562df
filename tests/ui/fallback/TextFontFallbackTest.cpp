/*
 * Checks how a text font finds a glyph through its main asset, its static fallbacks and its
 * dynamic fallback, what it reports when that fails, and what it draws from the asset that held
 * the glyph. Reports land in the fixture's error and warning lists, and most expectations count
 * entries there. The chain tests look glyphs up through one helper, and that lookup also sets the
 * font's current character, which later checks and glyph drawing rely on. A lookup can add a
 * character to the dynamic asset, so table sizes are taken beforehand and compared afterwards.
 */
#include "FallbackFixture.h"

namespace stalwyn::test {
namespace {

using DiagnosticsTest = FallbackTest;
using TextFontChainTest = FallbackTest;

TEST_F(DiagnosticsTest, EachMissOncePerMainCodePointAndKind) {
    TextFontFallbackDiagnostics::UnsupportedBySource(nullptr, 0x4E00);
    TextFontFallbackDiagnostics::UnsupportedBySource(nullptr, 0x4E00);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[TextStaticFallback][UnsupportedBySource] Main= Unicode=U+4E00 Character=\xE4\xB8\x80 ");
    // Reset forgets which misses were reported but leaves the collected list alone, so the same
    // miss then makes a second entry.
    TextFontFallbackDiagnostics::Reset();
    TextFontFallbackDiagnostics::UnsupportedBySource(nullptr, 0x4E00);
    EXPECT_EQ(errors.size(), 2u);

    auto a = Chain(), b = Chain();
    // A static miss is no error of its own: three of them leave the count at 2.
    for (int k = 0; k < 3; ++k) TextFontFallbackDiagnostics::StaticMiss(a.main.get(), 0x41, a.dynamic.get());
    EXPECT_EQ(errors.size(), 2u);
    TextFontFallbackDiagnostics::ReplacementMissing(a.main.get(), 0x41);
    TextFontFallbackDiagnostics::ReplacementMissing(b.main.get(), 0x41);
    TextFontFallbackDiagnostics::UnsupportedBySource(a.main.get(), 0x41);
    // The 2 earlier entries, one ReplacementMissing for each of the two mains, and one
    // UnsupportedBySource, which counts although the same main and code point were already
    // reported under another kind: 2 + 2 + 1 = 5.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[2], "[TextStaticFallback][ReplacementMissing] Main=Font_SongNew Unicode=U+0041 Character=A "
                         "Replacement=U+25A1");
}

TEST_F(DiagnosticsTest, CharacterTextAndAddFailedDetail) {
    // Null assets still produce a report; the main name and the atlas details are just left blank.
    TextFontFallbackDiagnostics::DynamicAddFailed(nullptr, 0x7, nullptr);
    TextFontFallbackDiagnostics::DynamicAddFailed(nullptr, 0x1F600, nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "[TextStaticFallback][DynamicAddFailed] Main= Unicode=U+0007 Character=\\u0007 "
                         "Atlas=x Readable= AtlasIndex=");
    // The hexadecimal escape has at least four digits but is not cut to four: 0x7 gives 0007,
    // while 0x1F600 keeps all five.
    EXPECT_NE(errors[1].find("Unicode=U+1F600 Character=\\u1F600"), std::string::npos);
    auto c = Chain();
    TextFontFallbackDiagnostics::DynamicAddFailed(c.main.get(), 0x41, c.dynamic.get());
    EXPECT_NE(errors.back().find("Atlas=1024x1024 Readable=True AtlasIndex=0"), std::string::npos);
}

TEST_F(DiagnosticsTest, WidgetDynamicFontReports) {
    WidgetDynamicFontDiagnostics::SourceFontUnavailable("Font_SongNew");
    WidgetDynamicFontDiagnostics::SourceFontUnavailable("Font_SongNew");
    WidgetDynamicFontDiagnostics::InvalidRenderValue("Font_SongNew", "static");
    WidgetDynamicFontDiagnostics::UnsupportedFont("X");
    WidgetDynamicFontDiagnostics::DynamicWrapperUnavailable("X");
    // Five calls make one entry: the repeat is dropped, and the other three kinds add neither an
    // error nor a warning.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[WidgetDynamicFont][SourceFontUnavailable] Font=Font_SongNew");
    EXPECT_TRUE(warnings.empty());
    // The resets of this layer do not clear each other.
    TextFontFallbackDiagnostics::Reset();
    // Had the reset above cleared this layer's record too, this repeat would make a second entry.
    WidgetDynamicFontDiagnostics::SourceFontUnavailable("Font_SongNew");
    EXPECT_EQ(errors.size(), 1u);
}

// Result of one lookup. It starts zeroed, so a failed lookup can be checked for a width of 0.
struct Glyph {
    bool ok;
    float width, height, baseline;
    bool fallback;
};
// Besides returning the metrics, the lookup leaves its result in the font's currentChar, so a test
// must read or draw that before the next call.
Glyph Query(TextFont& font, char16_t ch) {
    Glyph g{};
    g.ok = font.GetGlyph(ch, g.width, g.height, g.baseline, g.fallback);
    return g;
}

TEST_F(TextFontChainTest, ResolutionOrder) {
    auto c = Chain();
    auto font = FontManager::GetOrCreateTextFont(c.main);
    font->SetFormat(Format(32), 1);
    // Taken before any lookup, so that characters the main asset holds can be shown to leave the
    // dynamic table untouched.
    const size_t before = c.dynamic->characterLookupTable()->size();
    auto m = Query(*font, u'M');
    EXPECT_TRUE(m.ok);
    EXPECT_FALSE(m.fallback);
    EXPECT_EQ(m.width, 16);
    EXPECT_EQ(m.height, 40);
    EXPECT_EQ(m.baseline, 32);
    EXPECT_FALSE(Query(*font, u'\u4E00').fallback);
    EXPECT_FALSE(Query(*font, u'\u25A1').fallback);
    EXPECT_EQ(c.dynamic->characterLookupTable()->size(), before);

    auto a = Query(*font, u'A');
    EXPECT_TRUE(a.ok);
    EXPECT_TRUE(a.fallback);
    EXPECT_EQ(font->currentChar()->fontAsset, c.dynamic.get());
    // The first lookup of "A" adds exactly one entry to the dynamic table; the second one below
    // finds that entry and adds nothing.
    EXPECT_EQ(c.dynamic->characterLookupTable()->size(), before + 1);
    EXPECT_TRUE(Query(*font, u'A').fallback);
    EXPECT_EQ(c.dynamic->characterLookupTable()->size(), before + 1);
    EXPECT_TRUE(errors.empty());

    // Not in the source face: reported once, replaced by U+25A1 of the main.
    auto miss = Query(*font, u'\x01');
    EXPECT_TRUE(miss.ok);
    // The replacement comes from the main asset, so the result does not count as a fallback even
    // though the requested character was missing.
    EXPECT_FALSE(miss.fallback);
    EXPECT_EQ(font->currentChar()->unicode, 0x25A1u);
    Query(*font, u'\x01');
    EXPECT_EQ(Count(errors, "[UnsupportedBySource]"), 1u);
}

TEST_F(TextFontChainTest, UnusableDynamicAtlas) {
    auto c = Chain(1, U"M");  // no U+25A1 anywhere
    // A 1x1 atlas has no room for a glyph, so the dynamic asset cannot add "A". As the main holds
    // only "M", the replacement fails as well, and one lookup yields both reports.
    c.dynamic->atlasTextures->front() = std::make_shared<font::AtlasTexture>(1, 1, font::TextureFormat::Alpha8, true);
    auto font = FontManager::GetOrCreateTextFont(c.main);
    font->SetFormat(Format(32), 1);
    auto a = Query(*font, u'A');
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.width, 0);
    EXPECT_EQ(Count(errors, "[DynamicAddFailed]"), 1u);
    EXPECT_EQ(Count(errors, "[ReplacementMissing]"), 1u);
    // U+25A1 itself: one report, no retry.
    errors.clear();
    EXPECT_FALSE(Query(*font, u'\u25A1').ok);
    EXPECT_EQ(Count(errors, "[ReplacementMissing]"), 1u);
    // Every entry must be about U+25A1 as the requested character. The text "Replacement=U+25A1"
    // does not match this search, so a report left over for "A" would make the counts differ.
    EXPECT_EQ(Count(errors, "Unicode=U+25A1"), errors.size());
}

TEST_F(TextFontChainTest, StaticOnlyChainAndSecondStatic) {
    auto c = Chain(1, U"M");
    font::FixedAdvanceGlyphSource face;
    auto second = MakeStaticFontAsset("Second", face, U"QZ", Params(c.pair));
    *c.main->fallbackFontAssetTable = {second};
    auto font = FontManager::GetOrCreateTextFont(c.main);
    font->SetFormat(Format(32), 1);
    EXPECT_TRUE(Query(*font, u'Q').fallback);
    // With no dynamic asset in the list there is nothing to add the character to, so the missing
    // replacement is the only error.
    EXPECT_FALSE(Query(*font, u'\uFFFF').ok);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[ReplacementMissing]"), std::string::npos);

    *c.main->fallbackFontAssetTable = {second, c.dynamic};
    // The list was changed in place after the font was created, and the font has to follow it. "Z"
    // is in both reach of the static asset and the dynamic one; the static asset comes first and
    // answers, so the table must not grow until "A" is asked for.
    const size_t before = c.dynamic->characterLookupTable()->size();
    EXPECT_TRUE(Query(*font, u'Z').fallback);
    EXPECT_EQ(c.dynamic->characterLookupTable()->size(), before);
    EXPECT_TRUE(Query(*font, u'A').fallback);
    EXPECT_EQ(c.dynamic->characterLookupTable()->size(), before + 1);
}

TEST_F(TextFontChainTest, DrawingFromTheHoldingAsset) {
    auto c = Chain();
    // The two styles differ on purpose: 10 gives a slant of 0.1 of the glyph height, whereas the
    // main asset's 50 would give 0.5.
    c.dynamic->italicStyle = 10;
    c.main->italicStyle = 50;
    auto font = FontManager::GetOrCreateTextFont(c.main);
    auto f = Format(32);
    f.italic = true;
    font->SetFormat(f, 1);
    font->SetShearAmount_Corvane(0);
    // DrawGlyph takes no character; it draws the one this lookup made current.
    ASSERT_TRUE(Query(*font, u'A').fallback);
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> col;
    ASSERT_EQ(font->DrawGlyph(0, 0, v, uv, uv2, col, 1), 4);
    const auto& g = *font->currentChar()->glyph;
    // The slant uses the dynamic asset's italic style.
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 0.1f * g.metrics.height);
    // The divisor is the width of the dynamic asset's 1024x1024 atlas, since the glyph's rectangle
    // lies in that texture.
    EXPECT_FLOAT_EQ(uv[0].x, float(g.glyphRect.x) / 1024.0f);
    EXPECT_EQ(uv2[1].x, 511);
    EXPECT_EQ(uv2[2].x, 2093567);

    // A glyph on another atlas page is never drawn.
    const_cast<font::TextCharacter*>(font->currentChar())->glyph->atlasIndex = 1;
    v.clear();
    EXPECT_EQ(font->DrawGlyph(0, 0, v, uv, uv2, col, 1), 0);
    EXPECT_TRUE(v.empty());
    // Only the positions were cleared, so these 4 entries are from the first draw and show that
    // the refused one appended nothing.
    EXPECT_EQ(uv.size(), 4u);
}

TEST_F(TextFontChainTest, LinesAndMaterialValues) {
    auto c = Chain();
    auto font = FontManager::GetOrCreateTextFont(c.main);
    auto f = Format(32);
    f.outline = 0.25f;
    f.shadowOffset = {2, 3};
    f.underlaySoftness = 0.2f;
    font->SetFormat(f, 1);
    ui::MeshGraphics g;
    font->UpdateGraphics(g);
    EXPECT_TRUE(g.properties.HasKeyword("OUTLINE_ON"));
    EXPECT_TRUE(g.properties.HasKeyword("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(g.properties.GetFloat("_OutlineWidth"), 0.25f);
    // adapt = (2 * padding + point size) / (scale * size / face scale * (padding + 1)) = 40 / 160
    EXPECT_FLOAT_EQ(g.properties.GetFloat("_UnderlayOffsetX"), 0.25f * 2);
    // The shadow offset is scaled by 40 / 160 = 0.25, and its vertical part changes sign: 2
    // becomes 0.5 and 3 becomes -0.75.
    EXPECT_FLOAT_EQ(g.properties.GetFloat("_UnderlayOffsetY"), 0.25f * -3);
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> col;
    // A line takes 12 vertices, three times the 4 of a glyph.
    EXPECT_EQ(font->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, col, ui::Color32{255, 0, 0, 255}), 12);
    EXPECT_EQ(col.back(), (ui::Color32{255, 0, 0, 255}));
    auto noLine = Chain(1, U"M");
    auto font2 = FontManager::GetOrCreateTextFont(noLine.main);
    // This main asset holds nothing but "M", so no line can be drawn and the call returns 0
    // instead of failing.
    EXPECT_EQ(font2->DrawLine(0, 0, 100, 32, 0, v, uv, uv2, col), 0);
}

}  // namespace
}  // namespace stalwyn::test
