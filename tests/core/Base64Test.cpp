// Base64: the standard vectors, what is refused, and round trips of every tail length.
#include <gtest/gtest.h>

#include <random>

#include "core/buffer/Base64.h"

namespace stalwyn::test {
namespace {

TEST(Base64Test, StandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"a<:>b<;>", "YTw6PmI8Oz4="},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto back = Base64::Decode(encoded);
        ASSERT_TRUE(back.has_value()) << encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), plain);
    }
}

TEST(Base64Test, WhiteSpaceIsSkippedAndMalformedTextRefused) {
    auto spaced = Base64::Decode("Zm9v\r\nYmFy ");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");
    for (const char* bad : {"Zg=", "Zm9", "Zm9vY", "Z===", "=Zm9", "Zg==Zg==", "Zm9v!", "Zg=a", "é"})
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}

TEST(Base64Test, RoundTripsEveryLength) {
    std::mt19937 random(3);
    for (size_t n = 0; n < 70; ++n) {
        std::vector<uint8_t> bytes(n);
        for (auto& b : bytes) b = static_cast<uint8_t>(random());
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(Base64::Decode(text), bytes) << n;
    }
}

}  // namespace
}  // namespace stalwyn::test
