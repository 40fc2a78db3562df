#include "core/easing/EasingFunctions.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace stalwyn {
namespace {

struct CurveCase {
    EasingType type;
    EasingFunc named;
    // (fraction of the duration, value of the unit curve b = 0, c = 1, d = 1), computed in double
    // precision from the published equations.
    std::vector<std::pair<float, double>> points;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << static_cast<int>(c.type);
}

class EasingCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurves, MatchTheReferenceAtKeyPoints) {
    const auto& param = GetParam();
    const EasingFunc curve = EasingFunctions::Get(param.type);
    EXPECT_EQ(curve, param.named) << "table order";

    for (const auto& [u, unit] : param.points) {
        EXPECT_NEAR(curve(u, 0.0f, 1.0f, 1.0f), unit, 2e-6) << "u = " << u;
        // Start, change and duration scale the unit curve.
        EXPECT_NEAR(curve(u * 4.0f, 2.0f, -3.0f, 4.0f), 2.0 - 3.0 * unit, 1e-5) << "u = " << u;
    }
    for (const auto& [b, c, d] : {std::tuple{0.0f, 1.0f, 1.0f}, std::tuple{2.0f, -3.0f, 4.0f},
                                  std::tuple{-10.0f, 250.0f, 0.3f}}) {
        EXPECT_NEAR(curve(0.0f, b, c, d), b, 1e-5 * std::fabs(c)) << "start";
        EXPECT_NEAR(curve(d, b, c, d), b + c, 1e-5 * std::fabs(c)) << "end";
    }
}

using F = EasingFunctions;

INSTANTIATE_TEST_SUITE_P(
    AllCurves, EasingCurves,
    ::testing::Values(
        CurveCase{EasingType::Linear, &F::Linear, {{0.5f, 0.5}}},
        CurveCase{EasingType::QuadraticIn, &F::QuadraticIn, {{0.5f, 0.25}}},
        CurveCase{EasingType::QuadraticOut, &F::QuadraticOut, {{0.5f, 0.75}}},
        CurveCase{EasingType::QuadraticInOut,
                  &F::QuadraticInOut,
                  {{0.25f, 0.125}, {0.5f, 0.5}, {0.75f, 0.875}}},
        CurveCase{EasingType::SinIn, &F::SinIn, {{0.5f, 0.292893219}}},
        CurveCase{EasingType::SinOut, &F::SinOut, {{0.5f, 0.707106781}}},
        CurveCase{EasingType::SinInOut,
                  &F::SinInOut,
                  {{0.25f, 0.146446609}, {0.5f, 0.5}, {0.75f, 0.853553391}}},
        CurveCase{EasingType::ExponentialIn, &F::ExponentialIn, {{0.5f, 0.03125}}},
        CurveCase{EasingType::ExponentialOut, &F::ExponentialOut, {{0.5f, 0.96875}}},
        CurveCase{EasingType::ExponentialInOut,
                  &F::ExponentialInOut,
                  {{0.25f, 0.015625}, {0.5f, 0.5}, {0.75f, 0.984375}}},
        CurveCase{EasingType::CircularIn, &F::CircularIn, {{0.5f, 0.133974596}}},
        CurveCase{EasingType::CircularOut, &F::CircularOut, {{0.5f, 0.866025404}}},
        CurveCase{EasingType::CircularInOut,
                  &F::CircularInOut,
                  {{0.25f, 0.0669872981}, {0.5f, 0.5}, {0.75f, 0.933012702}}},
        CurveCase{EasingType::CubicIn, &F::CubicIn, {{0.5f, 0.125}}},
        CurveCase{EasingType::CubicOut, &F::CubicOut, {{0.5f, 0.875}}},
        CurveCase{EasingType::CubicInOut,
                  &F::CubicInOut,
                  {{0.25f, 0.0625}, {0.5f, 0.5}, {0.75f, 0.9375}}},
        CurveCase{EasingType::QuarticIn, &F::QuarticIn, {{0.5f, 0.0625}}},
        CurveCase{EasingType::QuarticOut, &F::QuarticOut, {{0.5f, 0.9375}}},
        CurveCase{EasingType::QuarticInOut,
                  &F::QuarticInOut,
                  {{0.25f, 0.03125}, {0.5f, 0.5}, {0.75f, 0.96875}}},
        CurveCase{EasingType::QuinticIn, &F::QuinticIn, {{0.5f, 0.03125}}},
        CurveCase{EasingType::QuinticOut, &F::QuinticOut, {{0.5f, 0.96875}}},
        CurveCase{EasingType::QuinticInOut,
                  &F::QuinticInOut,
                  {{0.25f, 0.015625}, {0.5f, 0.5}, {0.75f, 0.984375}}},
        CurveCase{EasingType::BackIn, &F::BackIn, {{0.5f, -0.0876975}}},
        CurveCase{EasingType::BackOut, &F::BackOut, {{0.5f, 1.0876975}}},
        CurveCase{EasingType::BackInOut,
                  &F::BackInOut,
                  {{0.25f, -0.0996818375}, {0.5f, 0.5}, {0.75f, 1.09968184}}},
        CurveCase{EasingType::BounceIn,
                  &F::BounceIn,
                  {{0.25f, 0.02734375}, {0.5f, 0.234375}, {0.75f, 0.52734375}}},
        CurveCase{EasingType::BounceOut,
                  &F::BounceOut,
                  {{0.2f, 0.3025}, {0.5f, 0.765625}, {0.85f, 0.94515625}, {0.95f, 0.98453125}}},
        CurveCase{EasingType::BounceInOut,
                  &F::BounceInOut,
                  {{0.25f, 0.1171875}, {0.5f, 0.5}, {0.75f, 0.8828125}}}));

TEST(EasingExponential, SnapsExactlyToItsEnds) {
    EXPECT_EQ(F::ExponentialOut(2.0f - 0.0005f, 1.0f, 3.0f, 2.0f), 4.0f);
    EXPECT_EQ(F::ExponentialInOut(2.0f - 0.0005f, 1.0f, 3.0f, 2.0f), 4.0f);
    EXPECT_EQ(F::ExponentialIn(0.0f, 1.0f, 3.0f, 2.0f), 1.0f);
    EXPECT_EQ(F::ExponentialInOut(0.0f, 1.0f, 3.0f, 2.0f), 1.0f);
    // Outside the snap window the curve itself runs (2^-10 short of the end at t = d without it).
    EXPECT_LT(F::ExponentialOut(2.0f - 0.002f, 1.0f, 3.0f, 2.0f), 4.0f);
}

TEST(EasingBack, DipsBelowTheStartAndOvershootsTheEnd) {
    EXPECT_LT(F::BackIn(0.1f, 5.0f, 1.0f, 1.0f), 5.0f);
    EXPECT_GT(F::BackOut(0.9f, 5.0f, 1.0f, 1.0f), 6.0f);
}

TEST(EasingTable, RefusesValuesOutsideTheEnumeration) {
    EXPECT_THROW(F::Get(static_cast<EasingType>(28)), std::out_of_range);
    EXPECT_THROW(F::Get(static_cast<EasingType>(-1)), std::out_of_range);
}

}  // namespace
}  // namespace stalwyn
