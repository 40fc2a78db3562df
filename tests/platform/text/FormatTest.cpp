/*
 * Checks composite formatting, where items such as {0,5:D3} in a text are replaced by the argument
 * of that index, formatted and then padded. Tables cover the well-formed and the malformed
 * formats; the malformed ones must raise FormatError. The variadic call and the call with a list
 * of arguments must give the same kind of result. A run of random formats then checks that no
 * other exception comes out.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/DateTime.h"
#include "platform/text/Format.h"

namespace stalwyn::text {
namespace {

struct CompositeCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(Format, CompositeItems) {
    const std::string owned = "owned";
    // Doubled braces are read from the left: "{{{0}}}" is an escaped brace, an item and an escaped
    // brace. A positive width pads on the left, a negative one on the right, and longer text is
    // not cut. Padding comes after the value's own format, so {0,5:D3} of 7 makes "007" and then
    // adds two spaces. Null prints nothing but is still padded. Width counts UTF-16 units: the
    // emoji takes two of three, leaving one space.
    const CompositeCase cases[] = {
        {"", {}, ""},
        {"plain text", {}, "plain text"},
        {"{0}", {1}, "1"},
        {"{0}{1}", {1, "two"}, "1two"},
        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"{0}", {owned}, "owned"},
        {"{{0}}", {7}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{0,5}", {42}, "   42"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0,3}", {"abcdef"}, "abcdef"},
        {"{0, 5}", {42}, "   42"},
        {"{0 ,5}", {42}, "   42"},
        {"{0 , -5 }|", {42}, "42   |"},
        {"{0,5:D3}", {7}, "  007"},
        {"{0,-6:F1}|", {1.26}, "1.3   |"},
        {"{0:F2}", {1.5}, "1.50"},
        {"{0:}", {1.5}, "1.5"},
        {"[{0}]", {nullptr}, "[]"},
        {"[{0,3}]", {nullptr}, "[   ]"},
        {"{0,4}", {"\u4e2d\u6587"}, "  \u4e2d\u6587"},
        {"{0,3}", {"\U0001F600"}, " \U0001F600"},
        {"{0} {1} {2}", {true, false, 'x'}, "True False x"},
        {"{0:MM/dd/yyy HH:mm:ss.fff}",
         {DateTime(2026, 7, 3, 14, 5, 9, 42)},
         "07/03/2026 14:05:09.042"},
        {"{0:yyyy-MM-dd}", {DateTime(2026, 7, 3)}, "2026-07-03"},
        {"{0:F2} {0:X}", {255}, "255.00 FF"},
        {"\u4e2d{0}\u6587", {1}, "\u4e2d1\u6587"},
    };
    for (const CompositeCase& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
    }
}

TEST(Format, VariadicFormMatchesSpanForm) {
    const std::string s = "text";
    EXPECT_EQ(Format("{0}-{1}-{2}-{3}", 1, 2.5, s, std::string_view("view")), "1-2.5-text-view");
    EXPECT_EQ(Format("no args"), "no args");
    // The largest unsigned 64-bit value would print as -1 if the argument passed through a signed
    // type.
    EXPECT_EQ(Format("{0}", uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(Format, MalformedFormatsRaise) {
    const struct {
        const char* format;
        // The number of arguments handed over, 0 or 1. With 0, even the well-formed "{0}" fails
        // because its index has no argument.
        int argCount;
    } cases[] = {
        {"{", 1},     {"}", 1},       {"a{b", 1},    {"x}y", 1},         {"{0", 1},
        {"{0,}", 1},  {"{0,-}", 1},   {"{a}", 1},    {"{}", 1},          {"{ 0}", 1},
        {"{-1}", 1},  {"{1}", 1},     {"{0}{1}", 1}, {"{0}", 0},         {"{0:{}", 1},
        {"{0:ab", 1}, {"{0,5x}", 1},  {"{0x}", 1},   {"{0,1000000}", 1}, {"{1000000}", 1},
        {"{0:X}", 1}, {"{0:D2}{", 1},
    };
    // The argument is a double on purpose: "{0:X}" is well-formed as an item, and fails only
    // because a double has no hexadecimal form.
    const std::vector<FormatArg> one{1.5};
    for (const auto& c : cases) {
        const std::span<const FormatArg> args(one.data(), static_cast<size_t>(c.argCount));
        EXPECT_THROW(Format(c.format, args), FormatError) << "format \"" << c.format << "\"";
    }
}

// Random brace soup: every format either formats or raises FormatError, never anything worse.
TEST(Format, RandomFormatsFormatOrRaise) {
    // The fixed seed gives the same 20000 formats on each run, so a failure can be repeated.
    std::mt19937 random(20260703);
    const char alphabet[] = "{}{}0123,-: :FXDGNRyMdHmsf.'%\\";
    const std::vector<FormatArg> args{42, -1.5, "s", DateTime(2026, 7, 3), nullptr, true};
    for (int i = 0; i < 20000; ++i) {
        std::string format;
        const int length = static_cast<int>(random() % 16);
        // The array's size includes the terminating zero, which is left out of the choice. Lengths
        // run from 0 to 15.
        for (int k = 0; k < length; ++k) format += alphabet[random() % (sizeof alphabet - 1)];
        try {
            // Only FormatError is caught; another exception type leaves the loop and fails the
            // test.
            Format(format, args);
        } catch (const FormatError&) {
        }
    }
}

}  // namespace
}  // namespace stalwyn::text
