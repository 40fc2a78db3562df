/*
 * Runs the checked JSON readers and parsers on small documents and compares values, messages and
 * error positions with literal expectations. The first two tests parse with plain nlohmann::json
 * and hand the result to the typed readers, so a failure there comes from reading and not from
 * parsing. The other tests feed raw text to the parsers and look at the error raised for bad
 * syntax, numeric overflow or too much nesting. Messages are mostly compared by their beginning,
 * which leaves the tail free to change.
 */
#include "platform/json/CheckedJson.h"

#include <gtest/gtest.h>

#include <functional>

namespace stalwyn::test {
namespace {

using nlohmann::json;
namespace cj = stalwyn::json;

/// The message of the error `read` throws, or "" when it throws none.
template <class F>
std::string ErrorOf(F&& read) {
    // Only JsonError is turned into text. An exception of another type passes through and fails
    // the calling test, and a read that succeeds gives "", which matches none of the expected
    // messages.
    try {
        read();
    } catch (const cj::JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(CheckedJsonTest, IntegersAreCheckedForTypeRangeAndWholeness) {
    // The values sit on the edges of the integer types: "max" is the largest uint32_t and "huge"
    // the largest uint64_t, each one step too wide for the signed type of its size. "whole" is
    // written as 3.0 and so is stored as a floating-point number, yet has to read as 3.
    const json doc = json::parse(R"({"i": 7, "neg": -1, "big": 1e10, "half": 2.5, "whole": 3.0, "text": "7",
                                     "max": 4294967295, "huge": 18446744073709551615, "flag": true})");
    EXPECT_EQ(cj::Require<int>(doc, "i", "doc"), 7);
    EXPECT_EQ(cj::Require<int>(doc, "whole", "doc"), 3);
    EXPECT_EQ(cj::Require<uint32_t>(doc, "max", "doc"), 4294967295u);
    EXPECT_EQ(cj::Require<uint64_t>(doc, "huge", "doc"), 18446744073709551615ull);
    EXPECT_EQ(cj::Get<int>(doc, "absent", 5, "doc"), 5);
    EXPECT_EQ(cj::Optional<int>(doc, "absent", "doc"), std::nullopt);
    // Each entry pairs a read that must throw with the start of its message. The messages for
    // "max", "huge" and "flag" are cut short, so their upper limit or the value found is not
    // pinned.
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[&] { cj::Require<int>(doc, "big", "doc"); }, "doc.big: expected an integer from -2147483648 to 2147483647, got 10000000000.0"},
        {[&] { cj::Require<int>(doc, "half", "doc"); }, "doc.half: expected a whole number, got 2.5"},
        {[&] { cj::Require<int>(doc, "text", "doc"); }, "doc.text: expected an integer from -2147483648 to 2147483647, got the string \"7\""},
        {[&] { cj::Require<uint32_t>(doc, "neg", "doc"); }, "doc.neg: expected an integer from 0 to 4294967295, got -1"},
        {[&] { cj::Require<int32_t>(doc, "max", "doc"); }, "doc.max: expected an integer from -2147483648"},
        {[&] { cj::Require<int64_t>(doc, "huge", "doc"); }, "doc.huge: expected an integer from"},
        {[&] { cj::Require<int>(doc, "flag", "doc"); }, "doc.flag: expected an integer"},
        {[&] { cj::Require<int>(doc, "absent", "doc"); }, "doc.absent: missing"},
        {[&] { cj::Require<int>(doc["i"], "x", "doc.i"); }, "doc.i: expected an object, got 7"},
    };
    for (const auto& [read, message] : failures) {
        const std::string error = ErrorOf(read);
        // Cuts the error to the length of the expected text. A read that wrongly succeeds gives
        // "", which differs from it and fails here.
        EXPECT_EQ(error.substr(0, message.size()), message) << error;
    }
}

TEST(CheckedJsonTest, OtherKindsAndListsNameTheElement) {
    const json doc = json::parse(R"({"f": 1.5, "far": 1e300, "s": "x", "b": false, "list": [1, 2, "3"], "fl": [1, 2.5]})");
    EXPECT_FLOAT_EQ(cj::Require<float>(doc, "f", ""), 1.5f);
    EXPECT_DOUBLE_EQ(cj::Require<double>(doc, "far", ""), 1e300);
    EXPECT_EQ(cj::Require<std::string>(doc, "s", ""), "x");
    EXPECT_FALSE(cj::Require<bool>(doc, "b", ""));
    // The element 1 is stored as an integer and still has to be accepted in a list of floats.
    EXPECT_EQ(cj::Require<std::vector<float>>(doc, "fl", ""), (std::vector<float>{1, 2.5f}));
    // 1e300 is finite as a double, as read above, but is past the range of float, so the same
    // element fails only for the narrower type.
    EXPECT_EQ(ErrorOf([&] { cj::Require<float>(doc, "far", ""); }), "far: expected a finite number, got 1e+300");
    EXPECT_EQ(ErrorOf([&] { cj::Require<std::vector<int>>(doc, "list", "top"); }),
              "top.list[2]: expected an integer from -2147483648 to 2147483647, got the string \"3\"");
    // With an empty parent path the message starts at the key itself, without a leading dot; with
    // "top" above, the path is joined as top.list[2], counting elements from 0.
    EXPECT_EQ(ErrorOf([&] { cj::Require<std::string>(doc, "b", ""); }), "b: expected a string, got false");
}

TEST(CheckedJsonTest, ParseFailuresOfEveryKindAreJsonErrorsNamingTheSource) {
    // One text for each way to fail: input that ends early, a number too large for a double, a
    // comma with no element after it, and an escape holding half of a surrogate pair.
    for (const char* text : {"{", "1e309", "[1,]", "\"\\ud800\""}) {
        SCOPED_TRACE(text);
        const std::string error = ErrorOf([&] { cj::Parse(text, "file.json"); });
        EXPECT_EQ(error.rfind("file.json: not valid JSON", 0), 0u) << error;
    }
    // ordered_json keeps the order of the text, so "b" comes first. The default json type sorts
    // its keys and would give "a".
    EXPECT_EQ(cj::Parse<nlohmann::ordered_json>(R"({"b":1,"a":2})", "x").begin().key(), "b");
}

TEST(CheckedJsonTest, ParseFailuresNameTheKeyLineAndColumn) {
    const struct {
        const char* text;
        const char* key;
        const char* place;
        const char* reason;  // its start
    } cases[] = {
        {"{\"version\": 1e309}", "version", "line 1, column 13", "number overflow parsing '1e309'"},
        {"{\"a\": {\"b\": [1,\n 2, 1e999]}}", "a.b[2]", "line 2, column 5", "number overflow"},
        {"{\"a\": [{\"b\": 1},,]}", "a[1]", "line 1, column 17", "syntax error"},
        {"{\"a\": 1", "a", "line 1, column 8", "syntax error"},  // the text ends after a's value
        {"[1, 2]]", "", "line 1, column 7", "syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            cj::Parse(c.text, "f.json");
            // Reached only when the parse did not throw. The failure is not fatal, so the
            // remaining texts still run.
            ADD_FAILURE() << "accepted";
        } catch (const cj::TextError& e) {
            EXPECT_EQ(e.keyPath(), c.key);
            EXPECT_EQ(e.lineAndColumn(), c.place);
            EXPECT_EQ(e.reason().rfind(c.reason, 0), 0u) << e.reason();
            EXPECT_EQ(std::string(e.what()).rfind("f.json: not valid JSON at ", 0), 0u) << e.what();
        }
    }
}

TEST(CheckedJsonTest, DeepDocumentsAreRefusedBeforeParsing) {
    // Serializing or copying a document recurses per level: 200 000 levels overflowed the stack.
    const std::string deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    try {
        cj::Parse(deep, "deep.json");
        ADD_FAILURE() << "accepted";
    } catch (const cj::TextError& e) {
        EXPECT_TRUE(e.tooDeep());
        // The text before the first bracket is 5 characters long and the object is already level
        // 1. Bracket number kMaxDepth therefore opens level kMaxDepth + 1, the first one refused,
        // and it stands at column 5 + kMaxDepth.
        EXPECT_EQ(e.lineAndColumn(), "line 1, column " + std::to_string(5 + cj::kMaxDepth));
    }
    EXPECT_TRUE(cj::ParseOrDiscard(deep).is_discarded());
    EXPECT_TRUE(cj::ParseOrDiscard("{\"a\": 1e309}").is_discarded());
    // The limit is inclusive: two levels pass with a limit of 2, three do not.
    EXPECT_EQ(cj::ParseOrDiscard("[[1]]", 2), json::parse("[[1]]"));
    EXPECT_TRUE(cj::ParseOrDiscard("[[[1]]]", 2).is_discarded());
    // The same boundary at full size: kMaxDepth levels fail with a limit one lower and pass with
    // the default.
    EXPECT_THROW(cj::Parse(std::string(cj::kMaxDepth, '[') + std::string(cj::kMaxDepth, ']'), "x", cj::kMaxDepth - 1),
                 cj::TextError);
    EXPECT_NO_THROW(cj::Parse(std::string(cj::kMaxDepth, '[') + std::string(cj::kMaxDepth, ']'), "x"));
}

}  // namespace
}  // namespace stalwyn::test
