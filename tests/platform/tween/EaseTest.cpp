// The ease table against the published (Penner) equations at sample points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/tween/Ease.h"

namespace stalwyn::tween {
namespace {

// `expected` stays in double so the reference value adds no float rounding of its own; the result
// is then compared within 1e-5.
struct Sample {
    Ease ease;
    float t;
    double expected;
};

constexpr double kPi = std::numbers::pi;

// The in-out rows at 0.25 and 0.75 cover both halves of a curve, and at 0.25 the value is half of
// what the in form gives at 0.5: InQuint gives 0.03125 there, InOutQuint 0.015625. OutBounce is
// built from four parabolas split at 1/2.75, 2/2.75 and 2.5/2.75, so 0.2, 0.5 and 0.95 land in the
// first, second and last of them.
const Sample kSamples[] = {
    {Ease::Linear, 0.25f, 0.25},
    {Ease::InSine, 0.5f, 1.0 - std::cos(kPi / 4)},
    {Ease::OutSine, 0.5f, std::sin(kPi / 4)},
    {Ease::InOutSine, 0.25f, 0.5 * (1.0 - std::cos(kPi / 4))},
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InOutCubic, 0.75f, 0.9375},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InOutQuart, 0.75f, 0.96875},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.25f, 0.015625},
    {Ease::InOutQuint, 0.75f, 0.984375},
    {Ease::InExpo, 0.5f, 0.03125},
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InOutExpo, 0.75f, 0.984375},
    {Ease::InCirc, 0.5f, 1.0 - std::sqrt(0.75)},
    {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.25f, 0.5 * (1.0 - std::sqrt(0.75))},
    {Ease::InOutCirc, 0.75f, 0.5 * (std::sqrt(0.75) + 1.0)},
    {Ease::InElastic, 0.5f, -0.015625},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::InOutElastic, 0.25f, -0.5 * std::pow(2.0, -5.0) * std::sin((-0.6125) * 2 * kPi / 0.45)},
    {Ease::InOutElastic, 0.75f,
     0.5 * std::pow(2.0, -5.0) * std::sin((0.5 - 0.1125) * 2 * kPi / 0.45) + 1.0},
    {Ease::InBack, 0.5f, 0.25 * (2.70158 * 0.5 - 1.70158)},
    {Ease::OutBack, 0.5f, 0.25 * (2.70158 * -0.5 + 1.70158) + 1.0},
    {Ease::InOutBack, 0.25f, 0.5 * (0.25 * ((1.70158 * 1.525 + 1) * 0.5 - 1.70158 * 1.525))},
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::OutBounce, 0.5f, 0.765625},
    {Ease::OutBounce, 0.2f, 7.5625 * 0.04},
    {Ease::OutBounce, 0.95f, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
    {Ease::InOutBounce, 0.25f, 0.1171875},
    {Ease::InOutBounce, 0.75f, 0.8828125},
    {Ease::InternalCustom, 0.3f, 0.3},
    {Ease::InternalZero, 0.3f, 1.0},
};

TEST(EaseTest, EveryEaseMatchesItsFormulaAtSamplePoints) {
    // The streamed ease number and time tell which row failed, since the rows share one assertion.
    for (const Sample& s : kSamples)
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5)
            << "ease " << static_cast<int>(s.ease) << " at " << s.t;
}

TEST(EaseTest, StandardEasesRunFromZeroToOne) {
    // The range stops before the flash eases (InOutFlash is 35), because a flash need not finish
    // at 1: with default parameters Flash ends at 0.
    for (int n = 1; n <= 31; ++n) {
        const Ease ease = EaseFromNumber(n);
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0, 1e-6) << n;
        EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0, 1e-6) << n;
        // Catches a NaN or infinity from a root or power in mid-curve, which the two end points
        // would not show.
        EXPECT_TRUE(std::isfinite(Evaluate(ease, 0.37f))) << n;
    }
}

TEST(EaseTest, NumbersOutsideTheTableAndUnsetAreOutQuad) {
    for (int64_t n : {0LL, -1LL, 38LL, 1000LL}) {
        EXPECT_EQ(EaseFromNumber(n), Ease::OutQuad) << n;
    }
    // Pins the numbering itself: an enumerator inserted earlier in the table would shift these
    // two.
    EXPECT_EQ(EaseFromNumber(11), Ease::InQuart);
    EXPECT_EQ(EaseFromNumber(35), Ease::InOutFlash);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
}

TEST(EaseTest, InputsOutsideTheUnitRangeAreClamped) {
    // Without the clamp the square would give 1 at -1 and 4 at 2.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 2.0f), 1.0f);
}

TEST(EaseTest, FlashesCountTheirOvershootAndEndOnTheRightSide) {
    // The rounded overshoot is the number of straight legs, alternately rising and falling. One
    // leg is plain linear, so halfway gives 0.5. An odd count ends at 1, an even one at 0.
    EaseParams one;
    one.overshoot = 1.0f;
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.5f, one), 0.5f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 1.0f, one), 1.0f);
    EaseParams three;
    // Three legs of a third each: up to 1 at 1/3, down to 0 at 2/3, up again to 1.
    three.overshoot = 3.0f;
    EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f, three), 1.0, 1e-5);
    // Sampled just before the turn, still on the falling leg, where the value is about 3e-4; hence
    // the wider tolerance.
    EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f - 1e-4f, three), 0.0, 1e-3);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 1.0f, three), 1.0f);
    // The default overshoot rounds to two flashes: out and back.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Flash, 1.0f), 0.0f);
    // With two legs the plain flash is at 0.5 here. The in form lags behind it, the out form runs
    // ahead, and the in-out form meets it.
    EXPECT_LT(Evaluate(Ease::InFlash, 0.25f), Evaluate(Ease::Flash, 0.25f));
    EXPECT_GT(Evaluate(Ease::OutFlash, 0.25f), Evaluate(Ease::Flash, 0.25f));
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutFlash, 0.25f), 0.5f);
}

}  // namespace
}  // namespace stalwyn::tween
