// Engine dynamic fonts: real FreeType metrics over the system fonts, the fixed-advance face,
// requests, the atlas and its rebuild notification, and the operating-system font lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Lookups are kept per size and style and must follow the atlas through its rebuilds: after
// requests at two sizes and two styles that grow the atlas twice over, every character finds the
// information of its own size and style, and its box in the current atlas is its own solid glyph
// (stale boxes would point at old positions, overlap others or at empty texels).
TEST_F(FontTest, EverySizeAndStyleFindsItsOwnBoxAfterTheAtlasGrows) {
    auto fixed = std::make_shared<Font>("Fixed", std::make_shared<font::FixedAdvanceGlyphSource>(), 16);
    struct Request {
        int size;
        font::FontStyle style;
        char16_t first, last;
    };
    const Request requests[] = {
        {20, font::FontStyle::Normal, u'A', u'Z'},
        {20, font::FontStyle::Bold, u'A', u'M'},
        {40, font::FontStyle::Normal, u'A', u'Z'},
        {64, font::FontStyle::Normal, char16_t(0x4E00), char16_t(0x4E00 + 30)},
        {48, font::FontStyle::Normal, char16_t(0x4E00), char16_t(0x4E00 + 150)},
    };
    for (const auto& r : requests) {
        std::u16string text;
        for (char16_t c = r.first; c <= r.last; ++c) text += c;
        fixed->RequestCharactersInTexture(text, r.size, r.style);
    }
    ASSERT_GE(fixed->rebuildCount(), 2);
    const auto& atlas = *fixed->texture();
    std::vector<int> owners(atlas.alpha().size(), 0);
    for (const auto& r : requests) {
        for (char16_t c = r.first; c <= r.last; ++c) {
            const CharacterInfo* info = fixed->FindCharacterInfo(c, r.size, r.style);
            ASSERT_NE(info, nullptr) << int(c) << " at " << r.size;
            EXPECT_EQ(info->index, char32_t(c));
            EXPECT_EQ(info->size, r.size);
            EXPECT_EQ(info->style, r.style);
            EXPECT_EQ(info->advance, c >= 0x4E00 ? r.size : r.size / 2);
            const int x = int(std::lround(info->uvTopLeft.x * float(atlas.width())));
            const int y = int(std::lround((1.0f - info->uvTopLeft.y) * float(atlas.height())));
            const int w = info->maxX - info->minX, h = info->maxY - info->minY;
            ASSERT_TRUE(x >= 0 && y >= 0 && x + w <= atlas.width() && y + h <= atlas.height()) << int(c);
            for (int row = y; row < y + h; ++row) {
                for (int col = x; col < x + w; ++col) {
                    const size_t at = size_t(row) * size_t(atlas.width()) + size_t(col);
                    ASSERT_EQ(atlas.alpha()[at], 255) << int(c) << " at " << r.size;
                    ASSERT_EQ(++owners[at], 1) << int(c) << " at " << r.size << " overlaps another box";
                }
            }
        }
    }
    EXPECT_EQ(fixed->FindCharacterInfo(u'N', 20, font::FontStyle::Bold), nullptr);
    EXPECT_EQ(fixed->FindCharacterInfo(u'A', 20, font::FontStyle::Italic), nullptr);
    EXPECT_EQ(fixed->FindCharacterInfo(u'A', 30), nullptr);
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
