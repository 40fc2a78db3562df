// Splines: positions, tangents and up vectors along cubic Bezier curves, normalised by arc
// length, in the container's world space.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/spline/SplineContainer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::BezierKnot;
using engine::Spline;

// The default tolerance of 1e-3 leaves room for positions that are looked up through a measured
// arc length rather than solved exactly.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

BezierKnot Knot(Vector3 p, Vector3 tin = Vector3(0.0f), Vector3 tout = Vector3(0.0f),
                Quaternion r = math::Identity()) {
    return BezierKnot{p, tin, tout, r};
}

// A straight line from (0,0,0) to (10,0,0) with tangents a third of the way: the Bezier moves at
// even speed, so arc length and curve parameter agree.
Spline Line() {
    // The knots' tangents are offsets from their own position, so the control points lie at x = 0,
    // 10/3, 20/3 and 10. A cubic Bezier's derivative is built from three times the gaps between
    // them, here 3 * 10/3 = 10 at any parameter.
    return Spline({Knot({0, 0, 0}, {}, {10.0f / 3, 0, 0}), Knot({10, 0, 0}, {-10.0f / 3, 0, 0}, {})});
}

TEST(SplineTest, ALineIsWalkedEvenlyWithItsTangentAndUp) {
    const Spline line = Line();
    EXPECT_NEAR(line.Length(), 10.0f, 1e-3f);
    // Outside 0 to 1 the parameter is clamped: -1 gives the start and 2 the end. NaN must land on
    // the start too, since it would otherwise spread through the whole result.
    struct Case {
        float t;
        Vector3 position;
    } cases[] = {{0.0f, {0, 0, 0}}, {0.25f, {2.5f, 0, 0}}, {0.5f, {5, 0, 0}}, {1.0f, {10, 0, 0}},
                 {-1.0f, {0, 0, 0}}, {2.0f, {10, 0, 0}}, {NAN, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Vector3 p, d, up;
        line.Evaluate(c.t, p, d, up);
        ExpectNear(p, c.position);
        // The tangent is the curve's derivative, not a unit vector, so its length is 10 here;
        // callers that want a direction must normalise it.
        ExpectNear(d, {10, 0, 0});
        ExpectNear(up, {0, 1, 0});
    }
}

TEST(SplineTest, UnevenCurvesAreNormalisedByLengthAcrossKnots) {
    // Two even lines: 2 long, then 6 long. Half way along the whole (4) lies 2 into the second.
    Spline s({Knot({0, 0, 0}, {}, {2.0f / 3, 0, 0}), Knot({2, 0, 0}, {-2.0f / 3, 0, 0}, {2, 0, 0}),
              Knot({8, 0, 0}, {-2, 0, 0}, {})});
    EXPECT_EQ(s.CurveCount(), 2u);
    EXPECT_NEAR(s.Length(), 8.0f, 1e-3f);
    // 0.25 of 8 is exactly the first curve's length, so this lands on the knot the two curves
    // share; 0.75 of 8 is 6, which lies 4 into the second curve.
    ExpectNear(s.EvaluatePosition(0.25f), {2, 0, 0});
    ExpectNear(s.EvaluatePosition(0.5f), {4, 0, 0});
    ExpectNear(s.EvaluatePosition(0.75f), {6, 0, 0});
    // Neither starting value is a possible answer, so the checks below also show that CurveAt
    // writes both outputs. Half of 8 is 4, which is past the first curve by 2 of the second's 6,
    // so u is 1/3.
    size_t curve = 9;
    float u = -1;
    s.CurveAt(0.5f, curve, u);
    EXPECT_EQ(curve, 1u);
    EXPECT_NEAR(u, 1.0f / 3, 1e-3f);
}

TEST(SplineTest, ACurveBendsThroughItsControlPointsAndTheTangentFollows) {
    // Quarter-circle-like bend from (0,0,0) heading +X to (1,0,1) heading +Z.
    Spline s({Knot({0, 0, 0}, {}, {0.55f, 0, 0}), Knot({1, 0, 1}, {0, 0, -0.55f}, {})});
    const engine::BezierCurve c = s.Curve(0);
    // The Bernstein weights at 0.5 are 1/8, 3/8, 3/8 and 1/8. This takes the raw curve parameter
    // and does not go through arc length.
    ExpectNear(c.Position(0.5f), 0.125f * (c.P0 + 3.0f * c.P1 + 3.0f * c.P2 + c.P3));
    ExpectNear(glm::normalize(s.EvaluateTangent(0.0f)), {1, 0, 0});
    ExpectNear(glm::normalize(s.EvaluateTangent(1.0f)), {0, 0, 1});
    // The bend is symmetric, so half its length lies at parameter 0.5, where the derivative is
    // 0.75 * (P2 + P3 - P0 - P1) = (1.0875, 0, 1.0875), the diagonal. The looser tolerance allows
    // for an approximate length lookup.
    const Vector3 mid = glm::normalize(s.EvaluateTangent(0.5f));
    ExpectNear(mid, glm::normalize(Vector3(1, 0, 1)), 2e-2f);
}

TEST(SplineTest, UpBlendsBetweenTheKnotsRotationsSquareToTheTangent) {
    // The second knot is rolled 90 degrees about the line (+X): up turns from +Y to +Z.
    Spline s({Knot({0, 0, 0}, {}, {10.0f / 3, 0, 0}),
              Knot({10, 0, 0}, {-10.0f / 3, 0, 0}, {}, math::Euler({90, 0, 0}))});
    ExpectNear(s.EvaluateUpVector(0.0f), {0, 1, 0});
    ExpectNear(s.EvaluateUpVector(1.0f), {0, 0, 1});
    // Half way, the roll is 45 degrees, so up lies evenly between +Y and +Z. The dot product with
    // +X then checks that it has stayed square to the line.
    const Vector3 mid = s.EvaluateUpVector(0.5f);
    ExpectNear(mid, glm::normalize(Vector3(0, 1, 1)));
    EXPECT_NEAR(glm::dot(mid, Vector3(1, 0, 0)), 0.0f, 1e-4f);
}

TEST(SplineTest, ClosedSplinesReturnToTheFirstKnotAndDegenerateOnesStayFinite) {
    // Knots without tangents put their control points on the knots themselves, which makes
    // straight edges. Closing adds a fourth curve from the last knot back to the first, so t = 1
    // is the start again and t = 0.5, a length of 2, is the third knot.
    Spline square({Knot({0, 0, 0}), Knot({1, 0, 0}), Knot({1, 0, 1}), Knot({0, 0, 1})}, true);
    EXPECT_EQ(square.CurveCount(), 4u);
    EXPECT_NEAR(square.Length(), 4.0f, 1e-3f);
    ExpectNear(square.EvaluatePosition(1.0f), {0, 0, 0});
    ExpectNear(square.EvaluatePosition(0.5f), {1, 0, 1});
    // Opening the spline drops the closing edge, and the length measured before must not be kept:
    // 4 becomes 3.
    square.SetClosed(false);
    EXPECT_NEAR(square.Length(), 3.0f, 1e-3f);

    // With no knots the answer falls back to the origin with +Y up; with a single knot any
    // parameter gives that knot's position.
    Spline empty;
    ExpectNear(empty.EvaluatePosition(0.5f), {0, 0, 0});
    ExpectNear(empty.EvaluateUpVector(0.5f), {0, 1, 0});
    Spline one({Knot({3, 4, 5})});
    ExpectNear(one.EvaluatePosition(0.7f), {3, 4, 5});
    // Two knots at the same place give a curve of length zero. Dividing by that length or
    // normalising its tangent would yield NaN, so a zero tangent and +Y up are expected instead.
    Spline point({Knot({1, 1, 1}), Knot({1, 1, 1})});
    Vector3 p, d, up;
    point.Evaluate(0.5f, p, d, up);
    ExpectNear(p, {1, 1, 1});
    ExpectNear(d, {0, 0, 0});
    ExpectNear(up, {0, 1, 0});
}

TEST(SplineTest, ChangingAKnotMeasuresTheSplineAgain) {
    Spline s = Line();
    EXPECT_NEAR(s.Length(), 10.0f, 1e-3f);
    // The length was already measured above, so a stale measure would show here: the line is now
    // 20 long and its middle is at 10, not 5.
    s.SetKnot(1, Knot({20, 0, 0}, {-20.0f / 3, 0, 0}, {}));
    EXPECT_NEAR(s.Length(), 20.0f, 1e-3f);
    ExpectNear(s.EvaluatePosition(0.5f), {10, 0, 0});
    // Adding a knot has to discard the measure as well; the new curve leaves from (20,0,0), so the
    // total must exceed 20.
    s.Add(Knot({20, 0, 10}));
    EXPECT_EQ(s.CurveCount(), 2u);
    EXPECT_GT(s.Length(), 20.0f);
}

class SplineContainerTest : public EngineTest {};

TEST_F(SplineContainerTest, TheContainerAnswersInItsNodesWorldSpace) {
    auto node = engine::Node::Create("Path");
    node->setPosition({0, 5, 0});
    node->setRotation(math::Euler({0, 90, 0}));  // +X turns to -Z
    auto container = node->AddComponent<engine::SplineContainer>();
    container->spline() = Line();
    // The local middle (5,0,0) turns to (0,0,-5), and the node's position then lifts it to
    // (0,5,-5). Tangent and up are directions: they are rotated but not moved.
    ExpectNear(container->EvaluatePosition(0, 0.5f), {0, 5, -5});
    ExpectNear(container->EvaluateTangent(0, 0.5f), {0, 0, -10});
    ExpectNear(container->EvaluateUpVector(0, 0.5f), {0, 1, 0});
    // The container holds no spline of index 3; the answer is a zero vector, not an exception.
    ExpectNear(container->EvaluatePosition(3, 0.5f), {0, 0, 0});
    engine::Object::DestroyImmediate(node);
}

}  // namespace
}  // namespace stalwyn::test
