// The engine's seeded generator: a seed gives its sequence again, ranges hold their bounds, and a
// generator of one's own leaves the shared one where it was.
#include <gtest/gtest.h>

#include "platform/math/Random.h"

namespace stalwyn::test {
namespace {

using engine::Random;

TEST(RandomTest, ASeedRepeatsItsSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(7);
    b.InitState(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 10);
        EXPECT_EQ(x, b.Range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        const float f = a.Range(2.0f, 7.0f);
        EXPECT_FLOAT_EQ(f, b.Range(2.0f, 7.0f));
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 7.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
    EXPECT_EQ(a.Range(5, -3), 5);
}

TEST(RandomTest, AnOwnGeneratorLeavesTheSharedOneAlone) {
    Random::Global().InitState(9);
    const uint32_t expected = Random(9).Next();
    Random own(1);
    own.InitState(123);
    own.Next();
    EXPECT_EQ(Random::Global().Next(), expected);
}

}  // namespace
}  // namespace stalwyn::test
