// The fragment formats against hand-worked results kept in golden/formats.golden, and the
// guarantees behind them: every general-format number reads back to the value it came from, and
// a quoted text reads back as the text in Lua.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <lua.hpp>

#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/LuaFragment.h"

namespace stalwyn::test {
namespace {

using F = CommonFuns;

// Checks text formatting in three ways: one table of calls compared as a whole with a stored file,
// random numbers parsed back with the C library, and quoted texts and odd numbers evaluated by a
// real Lua state. The stored file pins the exact spelling, while the other two check that no value
// is lost, whatever the spelling. A last test builds whole fragments from the same formats and
// checks how the pieces are joined.
std::string ReadGolden(const std::string& name) {
    // Binary mode keeps the stored line ends as they are, since the comparison is byte for byte. A
    // golden file that can't be opened gives an empty string, so it shows up as a mismatch and not
    // as an error here.
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/tests/sequences/skill/golden/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CommonFunsTest, EveryFormatGivesItsHandWorkedText) {
    // Both constants must stay constexpr: the lambdas below use them without capturing them, which
    // works because their values are known at compile time and they are passed by value.
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // The literal's type chooses the overload. With the f suffix, 1.1f has to print as the
    // shortest float text; widened to double it would be 1.100000023841858.
    const std::pair<const char*, std::function<std::string()>> cases[] = {
        {"general 1", [] { return F::FormatNumber(1.0); }},
        {"general 0.5", [] { return F::FormatNumber(0.5); }},
        {"general -2.25", [] { return F::FormatNumber(-2.25); }},
        {"general 100", [] { return F::FormatNumber(100.0); }},
        {"general 1234.5", [] { return F::FormatNumber(1234.5); }},
        {"general 0.1", [] { return F::FormatNumber(0.1); }},
        {"general 1/3", [] { return F::FormatNumber(1.0 / 3.0); }},
        {"general 0.0001", [] { return F::FormatNumber(0.0001); }},
        {"general 0.00001", [] { return F::FormatNumber(0.00001); }},
        {"general 0.000123", [] { return F::FormatNumber(0.000123); }},
        {"general 0.0000123", [] { return F::FormatNumber(0.0000123); }},
        {"general 1e14", [] { return F::FormatNumber(1e14); }},
        {"general 999999999999999", [] { return F::FormatNumber(999999999999999.0); }},
        {"general 1e15", [] { return F::FormatNumber(1e15); }},
        {"general 1.5e15", [] { return F::FormatNumber(1.5e15); }},
        {"general -2.5e-7", [] { return F::FormatNumber(-2.5e-7); }},
        {"general 1e100", [] { return F::FormatNumber(1e100); }},
        {"general 5e-324", [] { return F::FormatNumber(std::numeric_limits<double>::denorm_min()); }},
        {"general -0", [] { return F::FormatNumber(-0.0); }},
        {"general nan", [] { return F::FormatNumber(kNan); }},
        {"general inf", [] { return F::FormatNumber(kInf); }},
        {"general -inf", [] { return F::FormatNumber(-kInf); }},
        {"general float 1.1", [] { return F::FormatNumber(1.1f); }},
        {"general float 0.3", [] { return F::FormatNumber(0.3f); }},
        {"general float 16777216", [] { return F::FormatNumber(16777216.0f); }},
        {"general float 1e-5", [] { return F::FormatNumber(1e-5f); }},
        {"general float max", [] { return F::FormatNumber(std::numeric_limits<float>::max()); }},
        {"decimal3 0.0625", [] { return F::FormatDecimal3(0.0625f); }},
        {"decimal3 0.1875", [] { return F::FormatDecimal3(0.1875f); }},
        {"decimal3 2.0005", [] { return F::FormatDecimal3(2.0005f); }},
        {"decimal3 0.0005", [] { return F::FormatDecimal3(0.0005f); }},
        {"decimal3 0.00025", [] { return F::FormatDecimal3(0.00025f); }},
        {"decimal3 -0.0004", [] { return F::FormatDecimal3(-0.0004f); }},
        {"decimal3 123456.789", [] { return F::FormatDecimal3(123456.789f); }},
        {"decimal3 1e15", [] { return F::FormatDecimal3(1e15f); }},
        {"Vet3Array (1, 0.5, -2)", [] { return F::ConvertLuaVet3ArrayStr({1.0f, 0.5f, -2.0f}); }},
        {"Vet3Array (0.0625, 0.1875, 2.0005)", [] { return F::ConvertLuaVet3ArrayStr({0.0625f, 0.1875f, 2.0005f}); }},
        {"VetXYZ (0.1, -3, 12.3456)", [] { return F::ConvertLuaVetXYZStr({0.1f, -3.0f, 12.3456f}); }},
        {"Vet3ToStr (1, 0.25, 0)", [] { return F::ConvertLuaVet3ToStr(Vector3(1.0f, 0.25f, 0.0f)); }},
        {"Vet3ToStr colour (0.5, 1, 0.125)", [] { return F::ConvertLuaVet3ToStr(Color{0.5f, 1.0f, 0.125f, 0.0f}); }},
        {"Vet2Array (0.3333, 1e-6)", [] { return F::ConvertLuaVet2ArrayStr({0.3333f, 1e-6f}); }},
        {"Bool true", [] { return F::ConvertLuaBoolStr(true); }},
        {"Bool false", [] { return F::ConvertLuaBoolStr(false); }},
        {"TimeToIntMS 0.1", [] { return std::to_string(F::TimeToIntMS(0.1)); }},
        {"TimeToIntMS 0.1234", [] { return std::to_string(F::TimeToIntMS(0.1234)); }},
        {"TimeToIntMS 0", [] { return std::to_string(F::TimeToIntMS(0.0)); }},
        {"TimeToIntMS -0.0015", [] { return std::to_string(F::TimeToIntMS(-0.0015)); }},
        {"TimeToIntMS 1e12", [] { return std::to_string(F::TimeToIntMS(1e12)); }},
        {"TimeToIntMS nan", [] { return std::to_string(F::TimeToIntMS(kNan)); }},
        {"ToInt 2.2", [] { return std::to_string(F::ToInt(2.2)); }},
        {"ToInt -2.2", [] { return std::to_string(F::ToInt(-2.2)); }},
        {"ToInt 5", [] { return std::to_string(F::ToInt(5.0)); }},
        {"GetPathOutExt fx/a.b/c", [] { return F::GetPathOutExt("fx/a.b/c"); }},
        {"GetPathOutExt fx/abc", [] { return F::GetPathOutExt("fx/abc"); }},
        {"GetPathOutExt a.b.c", [] { return F::GetPathOutExt("a.b.c"); }},
        {"GetPathOutExt .hidden", [] { return F::GetPathOutExt(".hidden"); }},
        {"Quote fx/hit_01", [] { return F::QuoteText("fx/hit_01"); }},
        {"Quote a\"b\\c", [] { return F::QuoteText("a\"b\\c"); }},
        {"Quote line break", [] { return F::QuoteText("line\nbreak"); }},
        {"Quote 挂点", [] { return F::QuoteText("挂点"); }},
        {"Quote control then digit", [] { return F::QuoteText("\x01" "2"); }},
    };
    // The table's order and labels are part of the expected text. A new case needs its own "label
    // => text" line at the same place in the golden file, ended by a line feed, or the lines no
    // longer match.
    std::string produced;
    for (const auto& [label, make] : cases) produced += std::string(label) + " => " + make() + "\n";
    EXPECT_EQ(produced, ReadGolden("formats.golden"));
}

TEST(CommonFunsTest, GeneralNumbersReadBackToTheSameValue) {
    // A spread over the plain and the exponent ranges, both signs, and awkward fractions.
    uint64_t state = 0x9e3779b97f4a7c15ull;
    // A xorshift generator with a fixed start, so a failure comes back on the next run with the
    // same number. The state must not start at zero, because shifts and xors would keep it at zero
    // for good.
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Random bit patterns, not random magnitudes: the exponent bits are as random as the rest, so
    // tiny and huge numbers turn up as often as everyday ones.
    for (int i = 0; i < 20000; ++i) {
        double d;
        const uint64_t bits = next();
        std::memcpy(&d, &bits, sizeof d);
        // An exponent with all bits set means infinity or NaN, about 1 pattern in 2048, so roughly
        // ten of the 20000 rounds are skipped. Those values are covered by the table and by the
        // Lua test.
        if (!std::isfinite(d)) continue;
        const std::string text = F::FormatNumber(d);
        // Exact equality, with no tolerance: one digit too few in the text fails here. Zero and
        // minus zero compare equal, so the sign of a zero is left to the table's own -0 case.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), d == 0.0 ? 0.0 : d) << text;
        // The search is case-sensitive: a lower-case exponent letter or a comma fails, while an
        // upper-case E passes. A comma inside a number would split it in two within a Lua table.
        ASSERT_EQ(text.find_first_of("e,"), std::string::npos) << text;
        float f;
        const uint32_t low = static_cast<uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        // By now the double of this round has been checked, so skipping here drops the float half
        // alone. That happens for about 1 pattern in 256, as a float has 8 exponent bits.
        if (!std::isfinite(f)) continue;
        const std::string ftext = F::FormatNumber(f);
        // Parsed with strtof so that the text is rounded once, straight to float. Going through
        // strtod and a cast could round twice and land on a neighbouring float.
        ASSERT_EQ(std::strtof(ftext.c_str(), nullptr), f == 0.0f ? 0.0f : f) << ftext;
    }
}

TEST(CommonFunsTest, QuotedTextsAndOddNumbersReadBackInLua) {
    // The literal before "9" is split because C++ would otherwise read \x019 as a single
    // character. The pair also tests the quoting: in Lua a short decimal escape followed by a
    // digit, \1 then 9, would read as \19.
    const std::string texts[] = {"", "plain", "q\"uote", "back\\slash", "tab\tand\r\nlines", "\x7f\x01" "9",
                                 "]]--", "挂点/S_Hit"};
    // No standard library is opened in this state, so a name such as math.huge isn't there. The
    // texts for NaN and the infinities must therefore work with the bare language.
    lua_State* L = luaL_newstate();
    for (const auto& text : texts) {
        const std::string chunk = "return " + F::QuoteText(text);
        ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK) << chunk;
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
        size_t size = 0;
        // The length is asked for as well, so the text is compared by its full size and not up to
        // a first zero byte. The characters belong to Lua and last while the value is on the
        // stack, so they are copied before the pop.
        const char* back = lua_tolstring(L, -1, &size);
        EXPECT_EQ(std::string(back, size), text);
        lua_pop(L, 1);
    }
    const double numbers[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e-300, -2.5e-7, 1.5e15};
    for (const double n : numbers) {
        const std::string chunk = "return " + F::FormatNumber(n);
        ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK) << chunk;
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK);
        // lua_tonumber gives 0 for a value that isn't a number. None of the inputs is 0, so such a
        // result can't pass unnoticed.
        const double back = lua_tonumber(L, -1);
        if (std::isnan(n)) { EXPECT_TRUE(std::isnan(back)); }
        else EXPECT_EQ(back, n) << chunk;
        lua_pop(L, 1);
    }
    lua_close(L);
}

TEST(LuaFragmentTest, PiecesAreJoinedByACommaAndASpaceWithNothingAfterTheLast) {
    // A fragment without pieces is an empty text, with no stray separator.
    EXPECT_EQ(LuaFragment().Take(), "");
    LuaFragment one;
    one.Bool("isEndReset", false);
    EXPECT_EQ(one.Take(), "isEndReset = false");
    LuaFragment f;
    // The pieces come out in the order of the calls, and f holds them all because the calls chain
    // on the same object. Three-decimal values drop trailing zeros: 0.0625 is a tie and goes to
    // the even 0.062, and 2.0005f, stored slightly below 2.0005, becomes 2.
    f.Vec3Array("offset", {0.0625f, 1.0f, -2.0f})
        .Text("ownPath", "S_R_Hand")
        .Vec2Array("spacingScale", {1.0f, 0.5f})
        .Vec3XYZ("amplitude", {0.1f, 0.0f, 3.0f})
        .Vec3Str("rot", {10.0f, 20.5f, 0.0f})
        .ColorStr("color", Color{1.0f, 0.25f, 0.0f, 0.5f})
        .Number("intensity", 1.1f)
        .Decimal3("distance", 2.0005f)
        .Int("mask", -1)
        .Raw("dialogueID", "1001");
    // ColorStr leaves out the fourth component: the 0.5 isn't in the text. Raw writes its value
    // without quotes, so 1001 arrives in Lua as a number, while Text would have made it a string.
    EXPECT_EQ(f.Take(),
              "offset = {0.062, 1, -2}, ownPath = \"S_R_Hand\", spacingScale = {1, 0.5}, "
              "amplitude = {x = 0.1, y = 0, z = 3}, rot = \"10,20.5,0\", color = \"1,0.25,0\", intensity = 1.1, "
              "distance = 2, mask = -1, dialogueID = 1001");
}

}  // namespace
}  // namespace stalwyn::test
