// Line breaking: the Chinese rules (squeeze, break before the last unit, punctuation, stretch),
// the plain break they fall back to, and a randomised run over mixed texts and widths.
#include <random>

#include "LayoutFixture.h"
#include "platform/ui/text/ChineseLineBreak.h"

namespace stalwyn::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(LayoutTest, OpeningPunctuationStartsTheNextLine) {
    Wrap("中文：（中）", 60);
    EXPECT_EQ(Lines(), (Strings{"中文：", "（中）"}));
}

TEST_F(LayoutTest, ClosingCommaIsSqueezedIntoTheLine) {
    format.letterSpacing = 3;
    Wrap("中文，", 66);
    ASSERT_EQ(Lines(), (Strings{"中文，"}));
    const auto& line = layout.lines()[0];
    EXPECT_FLOAT_EQ(line.letterSpacing, 2.0f);
    EXPECT_FLOAT_EQ(line.width, 64.0f);
    EXPECT_LE(line.width, 66.0f);
}

TEST_F(LayoutTest, CommaMovesWithTheLastIdeographWhenTheSqueezeIsTooDeep) {
    format.letterSpacing = 3;
    format.CWP_MinLetterSpacing = 2.5f;
    Wrap("中文，", 66);
    EXPECT_EQ(Lines(), (Strings{"中", "文，"}));
    EXPECT_FLOAT_EQ(layout.lines()[0].letterSpacing, 3.0f);
}

struct UnitCase {
    const char* text;
    float avail;
    Strings lines;
};

class UnitBreakTest : public LayoutTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitBreakTest, BreaksBeforeTheLastUnit) {
    Wrap(GetParam().text, GetParam().avail);
    EXPECT_EQ(Lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Units, UnitBreakTest,
                         ::testing::Values(UnitCase{"中文abc", 55, {"中文", "abc"}},       // Latin word stays whole
                                           UnitCase{"中文+123", 65, {"中文", "+123"}},     // signed number
                                           UnitCase{"中文-1", 55, {"中", "文-1"}},         // hyphen is no unit
                                           UnitCase{"（中", 25, {"（", "中"}}));         // opening mark first: plain break

TEST_F(LayoutTest, StretchJustifiesRuleBreaksOnly) {
    format.CWP_StretchEnabled = true;
    Wrap("中文abc", 55);
    ASSERT_EQ(Lines(), (Strings{"中文", "abc"}));
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 55.0f);
    EXPECT_FLOAT_EQ(layout.lines()[0].letterSpacing, 15.0f);

    // Four ideographs: no rule applies, the plain break moves the last one and never justifies.
    Wrap("中中中中", 70);
    ASSERT_EQ(Lines(), (Strings{"中中中", "中"}));
    EXPECT_FLOAT_EQ(layout.lines()[0].letterSpacing, 0.0f);
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 60.0f);

    Wrap("中\n文", 70);
    EXPECT_FLOAT_EQ(layout.lines()[0].letterSpacing, 0.0f);
}

TEST_F(LayoutTest, RulesOffBreaksAsThePlainBreak) {
    format.letterSpacing = 3;
    format.CWP_Enabled = false;
    Wrap("中文，", 66);
    EXPECT_EQ(Lines(), (Strings{"中文", "，"}));
}

TEST_F(LayoutTest, PlainBreakMovesAWordAfterWhiteSpace) {
    format.CWP_Enabled = false;
    Wrap("ab cdef", 55);
    ASSERT_EQ(Lines(), (Strings{"ab ", "cdef"}));
    // The white space still belongs to the first line but takes no width there.
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 20.0f);
    // A word of 20 characters or more is cut instead.
    Wrap("a " + std::string(30, 'b'), 300);
    EXPECT_EQ(Lines()[0], "a " + std::string(28, 'b'));
}

TEST_F(LayoutTest, ANarrowFieldStillPlacesOneCharacterPerLine) {
    Wrap("中（文）", 5);
    EXPECT_EQ(Lines(), (Strings{"中", "（", "文", "）"}));
}

TEST_F(LayoutTest, FinalLineFeedAddsNoHeight) {
    Wrap("中\n", 100);
    const auto& lines = layout.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].charCount, 0);
    EXPECT_EQ(lines[1].height, -2);
    EXPECT_FLOAT_EQ(layout.textHeight(), lines[1].y);
    EXPECT_FLOAT_EQ(lines[1].y, 2 + 25 + 3);
}

TEST(ChineseLineBreakUnits, ScannerFindsTheUnitsInOrder) {
    size_t last = 99;
    EXPECT_EQ(ui::cwp::CountUnits(u"中abc +12-3 《x", last), 6u);  // 中 abc +12 3 《 x
    EXPECT_EQ(last, 12u);
    last = 99;
    EXPECT_EQ(ui::cwp::CountUnits(u" ,-", last), 0u);
    EXPECT_EQ(last, 99u);
    last = 0;
    EXPECT_EQ(ui::cwp::CountUnits(u"\u9FA6\u9FA5", last), 1u);  // the range stops at U+9FA5
    EXPECT_EQ(last, 1u);
}

// Random mixed texts at random widths: every build ends, every character is on exactly one line,
// no line but the last is empty, and a line of more than one character fits its width.
TEST_F(LayoutTest, RandomTextsBreakSoundly) {
    const std::u16string alphabet = u"中文字体测试abcXYZ0123+-  .,，。！？：；（）《》【】“”‘’…、%\n";
    std::mt19937 rng(20261228);
    for (int round = 0; round < 400; ++round) {
        std::u16string text;
        const int length = std::uniform_int_distribution<int>(0, 120)(rng);
        for (int k = 0; k < length; ++k)
            text += alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        format.letterSpacing = std::uniform_int_distribution<int>(0, 4)(rng);
        format.CWP_Enabled = rng() % 4 != 0;
        format.CWP_StretchEnabled = rng() % 2 == 0;
        format.CWP_MinLetterSpacing = float(rng() % 3);
        const float avail = float(std::uniform_int_distribution<int>(5, 200)(rng));
        Wrap(text::Utf16ToUtf8(text), avail);
        SCOPED_TRACE("round " + std::to_string(round) + " width " + std::to_string(avail) + ": " +
                     text::Utf16ToUtf8(text));

        const auto& lines = layout.lines();
        const auto& parsed = layout.parsedText();
        ASSERT_FALSE(lines.empty());
        int next = 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            const auto& line = lines[li];
            ASSERT_EQ(line.charIndex, next) << "line " << li;
            if (li + 1 < lines.size()) {
                ASSERT_GT(line.charCount, 0) << "line " << li;
            }
            next += line.charCount;
            int drawn = 0;
            for (int c = line.charIndex; c < line.charIndex + line.charCount; ++c)
                if (parsed[size_t(c)] != u'\n') ++drawn;
            if (drawn > 1) {
                EXPECT_LE(line.width, avail + 0.001f) << "line " << li;
            }
        }
        ASSERT_EQ(next, int(parsed.size()));
    }
}

}  // namespace
}  // namespace stalwyn::test
