// Engine dynamic fonts: real FreeType metrics over the system fonts, the fixed-advance face,
// requests, the atlas and its rebuild notification, and the operating-system font lookup.
#include <gtest/gtest.h>

#include "platform/font/BuiltinResources.h"
#include "platform/font/FixedAdvanceGlyphSource.h"
#include "platform/font/Font.h"
#include "platform/font/FontFiles.h"

namespace stalwyn::test {
namespace {

using font::BuiltinResources;
using font::CharacterInfo;
using font::Font;

class FontTest : public ::testing::Test {
protected:
    void TearDown() override { BuiltinResources::Clear(); }
};

TEST_F(FontTest, TheBuiltinLatinFaceHasRealMetrics) {
    auto arial = BuiltinResources::Load<Font>(BuiltinResources::kBuiltinFontName);
    ASSERT_NE(arial, nullptr) << "fonts-dejavu-core is not installed";
    EXPECT_EQ(arial->fontSize(), 16);
    EXPECT_EQ(BuiltinResources::Load<Font>(BuiltinResources::kBuiltinFontName), arial);
    arial->RequestCharactersInTexture(u"Ail", 32);
    CharacterInfo a, i, l;
    ASSERT_TRUE(arial->GetCharacterInfo(u'A', a, 32));
    ASSERT_TRUE(arial->GetCharacterInfo(u'i', i, 32));
    ASSERT_TRUE(arial->GetCharacterInfo(u'l', l, 32));
    // A proportional face: 'A' is much wider than 'i', and capitals reach well above the baseline.
    EXPECT_GT(a.advance, i.advance + 5);
    EXPECT_GT(a.maxY, 18);
    EXPECT_LE(a.maxY, 32);
    EXPECT_EQ(a.minY, 0);
    EXPECT_GT(a.uvTopRight.x, a.uvTopLeft.x);
    EXPECT_GT(a.uvTopLeft.y, a.uvBottomLeft.y);
    // Not requested at this size: no information.
    EXPECT_FALSE(arial->GetCharacterInfo(u'A', a, 20));
    EXPECT_TRUE(arial->HasCharacter(u'\u25A1'));
    EXPECT_FALSE(arial->HasCharacter(u'\uE000'));
}

TEST_F(FontTest, TheChineseFaceRendersIdeographs) {
    auto hei = BuiltinResources::Load<Font>(BuiltinResources::kChineseFontName);
    ASSERT_NE(hei, nullptr) << "fonts-wqy-microhei is not installed";
    hei->RequestCharactersInTexture(u"中文", 24);
    CharacterInfo zhong;
    ASSERT_TRUE(hei->GetCharacterInfo(u'中', zhong, 24));
    EXPECT_GE(zhong.advance, 22);
    EXPECT_LE(zhong.advance, 26);
}

TEST_F(FontTest, TheFixedFaceIsExact) {
    auto fixed = BuiltinResources::Load<Font>(BuiltinResources::kFixedFontName);
    ASSERT_NE(fixed, nullptr);
    fixed->RequestCharactersInTexture(u"A中 ", 20);
    CharacterInfo a, zhong;
    ASSERT_TRUE(fixed->GetCharacterInfo(u'A', a, 20));
    ASSERT_TRUE(fixed->GetCharacterInfo(u'中', zhong, 20));
    EXPECT_EQ(a.advance, 10);
    EXPECT_EQ(zhong.advance, 20);
    EXPECT_EQ(a.minY, -4);
    EXPECT_EQ(a.maxY, 16);
    EXPECT_FALSE(fixed->HasCharacter(u'\uE000'));
}

TEST_F(FontTest, SurrogatePairsAreOneCharacterAndHalvesFindNothing) {
    auto fixed = BuiltinResources::Load<Font>(BuiltinResources::kFixedFontName);
    fixed->RequestCharactersInTexture(u"\U0001F600A", 20);
    CharacterInfo info;
    EXPECT_FALSE(fixed->GetCharacterInfo(u'\xD83D', info, 20));
    EXPECT_TRUE(fixed->GetCharacterInfo(u'A', info, 20));
}

TEST_F(FontTest, AFullAtlasIsRebuiltAndListenersHearIt) {
    auto fixed = std::make_shared<Font>("Fixed", std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    std::vector<Font*> heard;
    const auto id = Font::AddTextureRebuiltListener([&](Font* f) { heard.push_back(f); });
    const auto firstTexture = fixed->texture();
    // 400 ideographs at 64 px do not fit a 256 x 256 atlas.
    std::u16string text;
    for (char16_t c = 0x4E00; c < 0x4E00 + 400; ++c) text += c;
    fixed->RequestCharactersInTexture(text, 64);
    Font::RemoveTextureRebuiltListener(id);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), fixed.get());
    EXPECT_NE(fixed->texture(), firstTexture);
    EXPECT_GT(fixed->texture()->width(), Font::kInitialAtlasSide);
    CharacterInfo info;
    EXPECT_TRUE(fixed->GetCharacterInfo(char16_t(0x4E00), info, 64));
    EXPECT_TRUE(fixed->GetCharacterInfo(char16_t(0x4E00 + 399), info, 64));
    // Requesting what is there changes nothing.
    const int rebuilds = fixed->rebuildCount();
    fixed->RequestCharactersInTexture(text.substr(0, 10), 64);
    EXPECT_EQ(fixed->rebuildCount(), rebuilds);
}

TEST_F(FontTest, OperatingSystemFontsAreFoundByName) {
    auto font = Font::CreateDynamicFontFromOSFont({"NoSuchFontAnywhere", "DejaVu Sans"}, 16);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->source().familyName(), "DejaVu Sans");
    EXPECT_EQ(Font::CreateDynamicFontFromOSFont({"NoSuchFontAnywhere"}, 16), nullptr);
    EXPECT_EQ(Font::CreateDynamicFontFromOSFont({}, 16), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
