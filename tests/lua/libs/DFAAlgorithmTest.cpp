// The sensitive-word filter: the matching rules on concrete characters, the scripts' view, and a
// differential test of the checks against a scan from every start on random texts.
#include <gtest/gtest.h>

#include <random>

#include "lua/libs/DFAAlgorithm.h"
#include "lua/libs/LibsTestSupport.h"

namespace stalwyn::test {
namespace {

// Non-ASCII characters, all outside 33 to 125.
constexpr char16_t P = u'敏', Q = u'感', R = u'词', S = u'语';

// Tests the filter with a table of small cases, with a script, and with random texts compared
// against the two naive scans below. The word list is static: tests that need words call
// InitFilter first, and TearDown resets the filter. The test that checks without a list depends on
// that reset.
class DFAAlgorithmTest : public LibsTest {
protected:
    void TearDown() override {
        DFAAlgorithm::Reset();
        LibsTest::TearDown();
    }
    static std::u16string Stars(std::u16string_view text) {
        return DFAAlgorithm::StringCheckAndReplace(text);
    }
};

/// The checks as written: the match length at every start.
std::u16string NaiveReplace(std::u16string_view text) {
    // Matching reads the untouched text and the stars go into a copy, so characters already
    // replaced cannot affect a later match.
    std::u16string out(text);
    for (size_t pos = 0; pos < text.size();) {
        const int length = DFAAlgorithm::SensitiveWordsLength(text, static_cast<int>(pos));
        if (length > 0) {
            for (int k = 0; k < length; ++k) out[pos + k] = u'*';
            // Goes on after the whole match; a word that starts inside it is not looked for.
            pos += length;
        } else {
            ++pos;
        }
    }
    return out;
}
// Looks for a match at each start and stops at the first one, without needing its extent.
bool NaiveCheck(std::u16string_view text) {
    for (size_t pos = 0; pos < text.size(); ++pos)
        if (DFAAlgorithm::SensitiveWordsLength(text, static_cast<int>(pos)) != 0) return true;
    return false;
}

TEST_F(DFAAlgorithmTest, TheMatchingRules) {
    // W is the beginning of X, so the cases can stop at an inner end: for P, Q, S the search goes
    // past W, misses at S and falls back to length 2. Characters 33 to 125 in the text are
    // skipped, which is why a letter inside a word is starred with it and a word made only of such
    // characters is never found. Space is 32 and tilde is 126, so both break a match.
    const std::u16string W{P, Q}, X{P, Q, R};
    struct Case {
        const char* what;
        std::vector<std::u16string> words;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {"the word", {W}, {P, Q}, u"**"},
        {"an ASCII letter inside", {W}, {P, u'a', Q}, u"***"},
        {"a space breaks it", {W}, {P, u' ', Q}, {P, u' ', Q}},
        {"a tilde breaks it", {W}, {P, u'~', Q}, {P, u'~', Q}},
        {"ASCII letters before are taken in", {W}, {u'a', u'b', P, Q}, u"****"},
        {"a repeated leaf character", {W}, {P, Q, Q}, u"***"},
        {"an inner end, then a miss", {W, X}, {P, Q, S}, {u'*', u'*', S}},
        {"the longer word", {W, X}, {P, Q, R}, u"***"},
        {"an ASCII-only word is never found", {u"bad"}, u"bad words", u"bad words"},
        {"case is exact", {u"Ä"}, u"äÄ", u"ä*"},
        {"empty text", {W}, u"", u""},
        {"empty and duplicate words change nothing", {u"", W, W}, {P, Q}, u"**"},
        {"a prefix alone is no match", {X}, {P, Q}, {P, Q}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DFAAlgorithm::InitFilter(c.words);
        EXPECT_EQ(Stars(c.text), c.expected);
        // Both checks must agree: StringCheck is true exactly when the replacement changed the
        // text.
        EXPECT_EQ(DFAAlgorithm::StringCheck(c.text), c.expected != c.text);
    }
}

TEST_F(DFAAlgorithmTest, MatchLengthAtAStart) {
    DFAAlgorithm::InitFilter(std::vector<std::u16string>{{P, Q}});
    const std::u16string text{u'x', P, u'1', Q, u' '};
    // From 0 the match takes in the leading x, then P, 1 and Q, which makes 4; from 1 it is 3. The
    // space after Q is not counted, and Q alone begins no word.
    EXPECT_EQ(DFAAlgorithm::SensitiveWordsLength(text, 0), 4);
    EXPECT_EQ(DFAAlgorithm::SensitiveWordsLength(text, 1), 3);
    EXPECT_EQ(DFAAlgorithm::SensitiveWordsLength(text, 3), 0);
    EXPECT_EQ(DFAAlgorithm::SensitiveWordsLength(text, 5), 0);  // at the end
    // A start beyond the text's five characters gives 0, just like one at the end, and must not
    // read outside the text.
    EXPECT_EQ(DFAAlgorithm::SensitiveWordsLength(text, 99), 0);
}

TEST_F(DFAAlgorithmTest, InitFilterReplacesTheWordList) {
    DFAAlgorithm::InitFilter(std::vector<std::u16string>{{P, Q}});
    DFAAlgorithm::InitFilter(std::vector<std::u16string>{{R}});
    EXPECT_FALSE(DFAAlgorithm::StringCheck(std::u16string{P, Q}));
    EXPECT_TRUE(DFAAlgorithm::StringCheck(std::u16string{R}));
}

TEST_F(DFAAlgorithmTest, ChecksBeforeTheWordListAreErrors) {
    EXPECT_THROW(DFAAlgorithm::StringCheck(std::u16string(u"x")), std::logic_error);
    EXPECT_THROW(DFAAlgorithm::StringCheckAndReplace(std::u16string(u"x")), std::logic_error);
    // The exception reaches the script as an error whose text names the missing call.
    EXPECT_NE(Error("DFAAlgorithm.StringCheck('abc')").find("InitFilter"), std::string::npos);
}

TEST_F(DFAAlgorithmTest, ScriptsFilterUtf8Text) {
    Run(R"(
        DFAAlgorithm.InitFilter({"敏感", "坏蛋"})
        a = DFAAlgorithm.StringCheckAndReplace("你是a坏x蛋吗, 敏 感")
        b = DFAAlgorithm.StringCheck("hello 世界")
        c = DFAAlgorithm.StringCheck("敏1感")
        internal = DFAAlgorithm.SensitiveWordsLength
    )");
    // Four stars stand for a, 坏, x and 蛋: one for each character, not one for each UTF-8 byte. The
    // space keeps the second word from matching.
    EXPECT_EQ(GlobalString("a"), "你是****吗, 敏 感");
    lua_State* L = Lua().L();
    lua_getglobal(L, "b");
    EXPECT_FALSE(lua_toboolean(L, -1));
    lua_getglobal(L, "c");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_getglobal(L, "internal");
    // The length function is for C++ callers; in the script's table it reads as nil.
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 3);
}

// The run-skipping checks agree with a scan from every start, on texts built to hit the rules:
// skipped characters, spaces, word characters and others.
TEST_F(DFAAlgorithmTest, ChecksAgreeWithAScanFromEveryStart) {
    // A fixed seed repeats the same texts on every run. The generator's sequence is set by the C++
    // standard, and taking remainders avoids the library distributions, whose results may differ
    // between platforms.
    std::mt19937 random(2024);
    // Holds the upper edge of the skipped range: } is 125, the last skipped character, while ~ and
    // the one after it, 126 and 127, break a match.
    const std::u16string pool{P, Q, R, S, u'a', u'Z', u'1', u'!', u' ', u'~', u'\t', u'}', u'~' + 1};
    auto randomText = [&](size_t maxLength) {
        std::u16string t;
        // The length can be 0, so empty words and empty texts are tried too.
        const size_t n = random() % (maxLength + 1);
        for (size_t i = 0; i < n; ++i) t.push_back(pool[random() % pool.size()]);
        return t;
    };
    for (int list = 0; list < 60; ++list) {
        std::vector<std::u16string> words;
        const int count = 1 + static_cast<int>(random() % 6);
        // Up to six words of at most four characters from a small pool often share beginnings or
        // repeat, which is where falling back to a shorter word matters.
        for (int i = 0; i < count; ++i) words.push_back(randomText(4));
        DFAAlgorithm::InitFilter(words);
        for (int round = 0; round < 200; ++round) {
            const std::u16string text = randomText(30);
            ASSERT_EQ(Stars(text), NaiveReplace(text));
            ASSERT_EQ(DFAAlgorithm::StringCheck(text), NaiveCheck(text));
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
