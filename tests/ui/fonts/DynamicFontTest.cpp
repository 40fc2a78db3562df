// The dynamic font: requests with the replacement, glyph metrics and their rounding, the
// replacement rules and their one-time errors, quads, lines and atlas rebuilds, and a layout's
// glyphs across a rebuild.
#include "FontsFixture.h"
#include "platform/text/Utf16.h"
#include "platform/ui/text/TextLayout.h"
#include "ui/fonts/DynamicFont.h"

namespace stalwyn::test {
namespace {

class DynamicFontTest : public FontsTest {
protected:
    void SetUp() override {
        FontsTest::SetUp();
        native = FixedEngineFont();
        font = std::make_shared<DynamicFont>("Fixed", native);
        font->SetFormat(Format(32), 1);
    }
    bool Glyph(char16_t ch) {
        bool fallback = true;
        const bool ok = font->GetGlyph(ch, w, h, b, fallback);
        EXPECT_FALSE(fallback);
        return ok;
    }
    std::shared_ptr<font::Font> native;
    std::shared_ptr<DynamicFont> font;
    float w = -1, h = -1, b = -1;
};

TEST_F(DynamicFontTest, TheRequestCarriesTheReplacementInOneGo) {
    EXPECT_EQ(DynamicFont::BuildCharacterRequest(u"Body", 0), u"Body");
    EXPECT_EQ(DynamicFont::BuildCharacterRequest(u"Body", u'\u25A1'), u"Body\u25A1");
    font->setReplacementCharacter(u'\u25A1');
    font->PrepareCharacters(u"Body");
    font::CharacterInfo info;
    EXPECT_TRUE(native->GetCharacterInfo(u'B', info, 32));
    EXPECT_TRUE(native->GetCharacterInfo(u'\u25A1', info, 32));
}

TEST_F(DynamicFontTest, MetricsFollowTheFormat) {
    font->PrepareCharacters(u"A");
    ASSERT_TRUE(Glyph(u'A'));
    EXPECT_FLOAT_EQ(w, 16);
    EXPECT_FLOAT_EQ(h, 40);  // 16 x 1.25 x 32 / 16
    EXPECT_FLOAT_EQ(b, 32);
    // 18 px: the line height 22.5 rounds to even.
    font->SetFormat(Format(18), 1);
    font->PrepareCharacters(u"A");
    ASSERT_TRUE(Glyph(u'A'));
    EXPECT_FLOAT_EQ(h, 22);
    EXPECT_FLOAT_EQ(b, 18);
    // Bold without a bold face draws copies and adds one pixel of advance.
    ui::TextFormat bold = Format(32);
    bold.bold = true;
    font->customBold = true;
    font->SetFormat(bold, 1);
    font->PrepareCharacters(u"A");
    ASSERT_TRUE(Glyph(u'A'));
    EXPECT_FLOAT_EQ(w, 17);
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> c;
    EXPECT_EQ(font->DrawGlyph(0, 0, v, uv, uv2, c, 1), 20);
    EXPECT_EQ(v.size(), 20u);
    EXPECT_EQ(v[4], v[0] + Vector3(-0.5f, 0, 0));
}

TEST_F(DynamicFontTest, SuperscriptAndSubscriptMetrics) {
    ui::TextFormat sup = Format(32);
    sup.specialStyle = ui::TextFormat::SpecialStyle::Superscript;
    font->SetFormat(sup, 1);  // 18 px at scale 1.125
    EXPECT_EQ(font->requestSize(), 18);
    font->PrepareCharacters(u"A");
    ASSERT_TRUE(Glyph(u'A'));
    EXPECT_FLOAT_EQ(h, 45);  // 22.5 / 0.58 + 18 x 0.33
    EXPECT_FLOAT_EQ(b, 37);  // 18 x 2.054138
    ui::TextFormat sub = Format(32);
    sub.specialStyle = ui::TextFormat::SpecialStyle::Subscript;
    font->SetFormat(sub, 1);
    ASSERT_TRUE(Glyph(u'A'));
    EXPECT_FLOAT_EQ(h, 39);
    EXPECT_FLOAT_EQ(b, 31);
}

TEST_F(DynamicFontTest, MissingCharactersUseTheReplacementOnlyWhenSet) {
    font->PrepareCharacters(u"x");
    EXPECT_FALSE(Glyph(u'\uE000'));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    font->setReplacementCharacter(u'\u25A1');
    font->PrepareCharacters(u"x");
    ASSERT_TRUE(Glyph(u'\uE000'));
    EXPECT_FLOAT_EQ(w, 32);  // the wide U+25A1
    for (char16_t control : {u'\n', u'\r', u'\0'}) EXPECT_FALSE(Glyph(control)) << int(control);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DynamicFontTest, AMissingReplacementIsReportedOnce) {
    font->setReplacementCharacter(u'\u0001');
    font->PrepareCharacters(u"x");
    EXPECT_FALSE(Glyph(u'\uE000'));
    EXPECT_FALSE(Glyph(u'\uE000'));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "[WidgetDynamicFont][ReplacementMissing] Font=Fixed Character=U+E000 Replacement=U+0001");
    EXPECT_EQ(DynamicFont::ReplacementErrors().size(), 1u);
    // Asking for the replacement itself reports and does not look it up again.
    EXPECT_FALSE(Glyph(u'\u0001'));
    EXPECT_EQ(errors.size(), 1u);  // control characters never use the replacement
    DynamicFont::ResetReplacementErrors();
    EXPECT_FALSE(Glyph(u'\uE000'));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(DynamicFontTest, ASpaceIsRequestedOnDemand) {
    ASSERT_TRUE(Glyph(u' '));
    EXPECT_FLOAT_EQ(w, 16);
}

TEST_F(DynamicFontTest, LinesUseTheUnderscoreGlyph) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv, uv2;
    std::vector<ui::Color32> c;
    EXPECT_EQ(font->DrawLine(10, -30, 50, 32, 0, v, uv, uv2, c), 4);
    // thickness 2; underline offset nearest(2 + 32 x -10 / 50) = -4: from -34 down to -36.
    EXPECT_EQ(v[0], Vector3(10, -36, 0));
    EXPECT_EQ(v[2], Vector3(60, -34, 0));
    EXPECT_EQ(uv[0], uv[3]);
    EXPECT_EQ(font->DrawLine(10, -30, 50, 32, 1, v, uv, uv2, c), 4);
    EXPECT_FLOAT_EQ(v[5].y, -30 + 13);  // strikethrough: nearest(16 x 0.4 x 32 / 16)
}

TEST_F(DynamicFontTest, OnlyItsOwnAtlasRebuildCounts) {
    const int before = font->version;
    auto other = FixedEngineFont("Other");
    font->textureRebuildCallback(other.get());
    EXPECT_EQ(font->version, before);
    ui::BaseFont::textRebuildFlag = false;
    std::u16string many;
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += c;
    native->RequestCharactersInTexture(many, 64);
    EXPECT_GE(font->version, before + 1);
    EXPECT_EQ(font->version - before, native->rebuildCount());
    EXPECT_TRUE(ui::BaseFont::textRebuildFlag);
    EXPECT_EQ(font->mainTexture, native->texture());
    // Disposed, it no longer follows.
    font->Dispose();
    const int disposed = font->version;
    for (char16_t c = 0x5000; c < 0x5000 + 900; ++c) many += c;
    native->RequestCharactersInTexture(many, 64);
    EXPECT_EQ(font->version, disposed);
}

// An atlas rebuilt while a text is laid out moves the glyphs measured before it: a layout whose
// second span grows the atlas (or whose atlas grows between measuring and drawing) draws every
// glyph where the grown atlas holds it, as a rebuild with the atlas already grown does.
TEST_F(DynamicFontTest, ALayoutDrawsWhereTheAtlasHoldsItsGlyphsAfterARebuild) {
    std::u16string big16;
    for (char16_t c = 0x4E00; c < 0x4E00 + 160; ++c) big16 += c;
    const std::string big = text::Utf16ToUtf8(big16);
    struct Case {
        const char* name;
        bool growWhileDrawingLater;
    };
    for (const Case c : {Case{"grown by its second span", false}, Case{"grown after measuring", true}}) {
        SCOPED_TRACE(c.name);
        auto face = FixedEngineFont();
        ui::TextLayout layout;
        layout.SetFont(std::make_shared<DynamicFont>("Fixed", face));
        layout.SetFormat(Format(20));
        layout.SetHtml(true);
        layout.SetSize(100000, 100000);
        const int before = face->rebuildCount();
        if (c.growWhileDrawingLater) {
            layout.SetText("abc xyz");
            (void)layout.textWidth();
            face->RequestCharactersInTexture(big16, 90);
        } else {
            layout.SetText("abc [size=90]" + big + "[/size] xyz");
        }
        layout.UpdateMesh();
        if (!c.growWhileDrawingLater) { EXPECT_GT(face->rebuildCount(), before); }
        const auto first = layout.graphics().mesh().uvs;
        const int grown = face->rebuildCount();
        layout.SetChanged();
        layout.SetMeshDirty();
        layout.UpdateMesh();
        ASSERT_EQ(face->rebuildCount(), grown);
        EXPECT_GT(grown, before);
        EXPECT_EQ(layout.graphics().mesh().uvs, first);
    }
}

}  // namespace
}  // namespace stalwyn::test
