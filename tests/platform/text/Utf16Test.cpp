/*
 * Checks conversion between UTF-8 and UTF-16, and length and substrings counted in UTF-16 code
 * units over UTF-8 text. Ill-formed input does not raise: it becomes U+FFFD, and the length counts
 * those replacements as well. Substring positions outside the text do raise.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/text/Utf16.h"

namespace stalwyn::text {
namespace {

TEST(Utf16, RoundTripsWellFormedText) {
    // The last text holds the edges of the encoding lengths: the first and last three-byte
    // characters, then the first and last four-byte ones.
    for (const char* text : {"", "ascii", "caf\u00e9", "\u4e2d\u6587", "\U0001F600 smile",
                             "\u0800\uffff\U00010000\U0010FFFF"}) {
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    }
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give the high half 0xD83D and its
    // lower ten, 0x200, give the low half 0xDE00.
    EXPECT_EQ(Utf8ToUtf16("a\U0001F600"), (std::u16string{u'a', 0xD83D, 0xDE00}));
}

TEST(Utf16, IllFormedUtf8BecomesReplacementCharacters) {
    // A sequence that was valid as far as it went gives one replacement, however many bytes it
    // had. A byte that cannot continue the one before starts over: after E0 the byte 80 is not
    // allowed, so E0 80 80 gives three.
    const struct {
        std::string input;
        std::u16string expected;
    } cases[] = {
        {"\x80", u"\uFFFD"},
        {"a\xFFz", u"a\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong lead byte
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE4\xB8", u"\uFFFD"},                            // truncated: one replacement
        {"\xE4\xB8z", u"\uFFFDz"},                          // the breaking byte starts over
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\xC3", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.input), c.expected);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D}), "\uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xDE00, u'b'}), "a\uFFFDb");
    // Both halves are present but in the wrong order, so they do not pair and are replaced
    // separately.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D}), "\uFFFD\uFFFD");
}

TEST(Utf16, LengthCountsCodeUnits) {
    // Characters above U+FFFF count as two. Broken bytes count as their replacements: the
    // truncated E4 B8 is one unit and FF FF is two.
    const struct {
        std::string text;
        size_t units;
    } cases[] = {
        {"", 0},           {"abc", 3},          {"caf\u00e9", 4}, {"\u4e2d\u6587", 2},
        {"\U0001F600", 2}, {"a\U0001F600b", 4}, {"\xE4\xB8", 1},  {"\xFF\xFF", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    }
}

TEST(Utf16, SubstringByCodeUnits) {
    const std::string text = "a\u4e2d\U0001F600b";  // units: a, U+4E2D, high, low, b
    // A cut through a surrogate pair leaves half a character, which UTF-8 cannot hold, so that
    // half becomes U+FFFD. Starting at 5, the very end, is allowed with length 0.
    const struct {
        size_t start, length;
        std::string expected;
    } cases[] = {
        {0, 5, text},         {0, 0, ""},       {1, 1, "\u4e2d"}, {1, 3, "\u4e2d\U0001F600"},
        {2, 2, "\U0001F600"}, {2, 1, "\uFFFD"},  // high half only
        {3, 2, "\uFFFDb"},                       // low half and b
        {4, 1, "b"},          {5, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16Substring(text, c.start, c.length), c.expected)
            << c.start << "," << c.length;
    }
    // Without a length the substring runs to the end.
    EXPECT_EQ(Utf16Substring(text, 2), "\U0001F600b");
    EXPECT_THROW(Utf16Substring(text, 6), std::out_of_range);
    // A range that runs past the end raises instead of being shortened: 4 + 2 is more than the 5
    // units.
    EXPECT_THROW(Utf16Substring(text, 4, 2), std::out_of_range);
    EXPECT_THROW(Utf16Substring(text, 0, static_cast<size_t>(-1)), std::out_of_range);
}

}  // namespace
}  // namespace stalwyn::text
