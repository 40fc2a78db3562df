/*
 * Checks the text that numbers give for a specifier such as "F2", through FormatArg, which carries
 * the value together with its type. The type matters: a float has its own shortest digits, a
 * negative integer shows hexadecimal digits by its own width, and some specifiers belong to
 * integers or to floating-point values alone. The tables of value, format and expected text go
 * through one shared loop. Specifiers that do not fit the value must raise FormatError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/text/FormatArg.h"
#include "platform/text/FormatError.h"

namespace stalwyn::text {
namespace {

struct NumberCase {
    FormatArg value;
    const char* format;
    const char* expected;
};

// A failure names the format but not the row's value, so rows that share a format are told apart
// by their expected text.
void ExpectCases(const std::initializer_list<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        EXPECT_EQ(c.value.ToString(c.format), c.expected) << "format \"" << c.format << "\"";
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The digits are the fewest that read back as the same double. Whole numbers stay plain up to 15
// places, or as far as their own digits reach: 1e15 needs 16 places for one digit and turns to
// "1E+15", while 1234567890123456 has 16 digits to fill them. At the small end 0.0001 is plain and
// 0.00001 is not. Negative zero keeps its sign, and infinity and NaN ignore the specifier, even
// "X", which a finite double refuses.
TEST(NumberFormat, DoubleGeneralIsShortestRoundTrip) {
    ExpectCases({
        {0.0, "", "0"},
        {-0.0, "", "-0"},
        {0.1, "", "0.1"},
        {1.0 / 3.0, "", "0.3333333333333333"},
        {100.0, "", "100"},
        {-60.0, "", "-60"},
        {2.5, "", "2.5"},
        {-1.5, "G", "-1.5"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1e15, "g", "1e+15"},
        {123456789012345.0, "", "123456789012345"},
        {1234567890123456.0, "", "1234567890123456"},
        {1e16, "", "1E+16"},
        {12345678901234567890.0, "", "1.2345678901234567E+19"},
        {0.0001, "", "0.0001"},
        {0.00012345, "", "0.00012345"},
        {1e-5, "", "1E-05"},
        {1.5e-7, "", "1.5E-07"},
        {1e100, "", "1E+100"},
        {1.7976931348623157e308, "", "1.7976931348623157E+308"},
        {5e-324, "", "5E-324"},
        {std::nan(""), "", "NaN"},
        {kInf, "", "\u221E"},
        {-kInf, "", "-\u221E"},
        {kInf, "F2", "\u221E"},
        {std::nan(""), "X", "NaN"},
    });
}

// "R" ignores its precision and "G0" means the shortest form. In other cases G's precision limits
// the digits and decides the form: 1234.5 has four places before the point, so "G3" needs an
// exponent. The choice follows rounding: 999.96 under "G4" becomes 1000, which just fits.
TEST(NumberFormat, DoubleRoundTripAndPrecision) {
    ExpectCases({
        {0.1, "R", "0.1"},
        {1e15, "R", "1E+15"},
        {1e15, "r", "1e+15"},
        {0.1, "R5", "0.1"},
        {0.1, "G17", "0.10000000000000001"},
        {0.1, "G0", "0.1"},
        {1234.5, "G3", "1.23E+03"},
        {1.5, "G5", "1.5"},
        {0.0001234, "G2", "0.00012"},
        {0.00001, "G1", "1E-05"},
        {999.96, "G4", "1000"},
        {0.0, "G3", "0"},
    });
}

// Without a precision, F and N give two decimals and E gives six, with an exponent of at least
// three digits. Rounding works on the stored binary value: 0.05 is held slightly above 0.05, so
// "N1" gives 0.1, and "F20" shows the excess in 0.1. A negative value that rounds to zero keeps
// its sign.
TEST(NumberFormat, DoubleFixedNumberAndExponent) {
    ExpectCases({
        {123.456, "F2", "123.46"},
        {1234.5678, "F0", "1235"},
        {1.0, "F", "1.00"},
        {-0.0, "F3", "-0.000"},
        {-0.001, "F2", "-0.00"},
        {0.1, "F9", "0.100000000"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e20, "f1", "100000000000000000000.0"},
        {1234567.891, "N2", "1,234,567.89"},
        {-1234.6, "N0", "-1,235"},
        {999.0, "N", "999.00"},
        {0.05, "N1", "0.1"},
        {123.0, "N1", "123.0"},
        {1234.5678, "E", "1.234568E+003"},
        {0.000123, "e2", "1.23e-004"},
        {5.0, "E0", "5E+000"},
        {-0.0, "E1", "-0.0E+000"},
        {1e300, "E2", "1.00E+300"},
    });
}

// The shortest text must be sought among floats: as a double, 1.0f / 3.0f would need many more
// digits. Plain notation ends at 7 places instead of 15, again unless the digits fill them: 1e7f
// gets an exponent and 16777216 does not. Fixed decimals show the float's stored value, hence
// 0.1000000015.
TEST(NumberFormat, FloatUsesItsOwnShortestText) {
    ExpectCases({
        {0.1f, "", "0.1"},
        {1.0f / 3.0f, "", "0.33333334"},
        {100.0f, "", "100"},
        {-0.0f, "", "-0"},
        {1234567.0f, "", "1234567"},
        {1e7f, "", "1E+07"},
        {16777216.0f, "", "16777216"},
        {3.4028235e38f, "", "3.4028235E+38"},
        {1e-5f, "", "1E-05"},
        {0.0001f, "", "0.0001"},
        {1.5f, "F2", "1.50"},
        {0.1f, "F10", "0.1000000015"},
        {0.1f, "R", "0.1"},
        {0.1f, "G9", "0.100000001"},
    });
}

// "G" without a precision prints the whole integer. With one, it rounds and switches to an
// exponent only when the digits do not fit: "G10" leaves 12345 alone, "G3" makes it 1.23E+04.
// Rounding can carry, as 999 under "G2" becomes 1E+03. The smallest 64-bit value is included
// because its negation does not fit the type.
TEST(NumberFormat, IntegersDecimalByDefault) {
    ExpectCases({
        {0, "", "0"},
        {-42, "", "-42"},
        {int64_t{INT64_MIN}, "", "-9223372036854775808"},
        {uint64_t{UINT64_MAX}, "", "18446744073709551615"},
        {uint8_t{200}, "", "200"},
        {int8_t{-128}, "G", "-128"},
        {short{-300}, "", "-300"},
        {12345, "G", "12345"},
        {12345, "G10", "12345"},
        {12345, "G3", "1.23E+04"},
        {12355, "g3", "1.24e+04"},
        {150, "G2", "1.5E+02"},
        {999, "G2", "1E+03"},
    });
}

// Hexadecimal shows two's complement at the width of the value's own type: -1 is FFFFFFFF as an
// int, FFFF as a short and FF as an int8_t, so the argument must remember its original size. The
// precision of "D" counts digits without the sign: -42 under "D5" is -00042.
TEST(NumberFormat, IntegerSpecifiers) {
    ExpectCases({
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {7, "D", "7"},
        {123, "d2", "123"},
        {255, "X", "FF"},
        {255, "x", "ff"},
        {255, "X8", "000000FF"},
        {-1, "X", "FFFFFFFF"},
        {short{-1}, "X", "FFFF"},
        {int8_t{-1}, "X", "FF"},
        {int64_t{-1}, "x", "ffffffffffffffff"},
        {uint8_t{200}, "X4", "00C8"},
        {0, "X", "0"},
        {1234567, "N", "1,234,567.00"},
        {-1234, "N0", "-1,234"},
        {100, "N0", "100"},
        {5, "F", "5.00"},
        {5u, "F0", "5"},
        {-3, "F1", "-3.0"},
        {12345, "E2", "1.23E+004"},
        {0, "E", "0.000000E+000"},
        {-5, "e0", "-5e+000"},
    });
}

// Booleans, characters, text and null accept a specifier that would be wrong for a number and do
// not raise. A null C string counts as null and prints nothing.
TEST(NumberFormat, OtherValuesIgnoreTheFormat) {
    ExpectCases({
        {true, "", "True"},
        {false, "", "False"},
        {true, "X", "True"},
        {'A', "", "A"},
        {"abc", "F2", "abc"},
        {nullptr, "", ""},
        {FormatArg(static_cast<const char*>(nullptr)), "D", ""},
    });
}

TEST(NumberFormat, BadSpecifiersRaise) {
    // "X" and "D" need an integer and "R" a floating-point value. Picture formats such as "0.00"
    // are not supported, a precision of 100 is too large, and text after the precision is an
    // error.
    const struct {
        FormatArg value;
        const char* format;
    } cases[] = {
        {1.5, "X"}, {1.5, "D"},   {1.5, "Z"}, {1.5, "0.00"}, {1.5, "G100"},      {1, "R"},
        {1, "Q"},   {1, "#,##0"}, {1, "F1x"}, {1.5f, "D2"},  {uint8_t{1}, "R3"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.value.ToString(c.format), FormatError) << c.format;
    }
}

}  // namespace
}  // namespace stalwyn::text
