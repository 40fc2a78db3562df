// The exact shape tests behind triggers and ray casts, on placed shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathTypes.h"
#include "platform/physics/WorldShape.h"

namespace stalwyn::test {
namespace {

using physics::WorldBox;
using physics::WorldCapsule;
using physics::WorldShape;
using physics::WorldSphere;

// Builds a placed box whose half extents are measured along its own axes. Each axis is a world
// unit vector turned by the same quaternion, so the three stay perpendicular and of length one.
// With the default angles of zero they are the world axes.
WorldBox Box(Vector3 c, Vector3 half, Vector3 eulerDegrees = Vector3(0)) {
    WorldBox b;
    b.center = c;
    b.halfExtents = half;
    const Quaternion q = math::Euler(eulerDegrees);
    b.axis[0] = q * Vector3(1, 0, 0);
    b.axis[1] = q * Vector3(0, 1, 0);
    b.axis[2] = q * Vector3(0, 0, 1);
    return b;
}
WorldSphere Sphere(Vector3 c, float r) {
    return WorldSphere{c, r};
}
// The ends a and b are those of the inner segment, so the solid reaches r beyond each of them:
// from y -2 to 2 with radius 1 it spans -3 to 3.
WorldCapsule Capsule(Vector3 a, Vector3 b, float r) {
    return WorldCapsule{a, b, r};
}

// Shapes that just touch count as overlapping, as with two unit spheres whose centres are 2 apart.
TEST(WorldShapeTest, OverlapOfEveryShapePair) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // Half the diagonal of the square cross-section of a box with half extents 1. Turned 45
    // degrees and centred at 1 + s2 - 0.05, such a box has its near edge at x = 0.95, inside the
    // face at x = 1; with + 0.05 the edge stops at 1.05.
    const float s2 = std::sqrt(2.0f);
    // Most distances sit just either side of contact. The crossing capsules have radii summing to
    // 0.2 and axes 0.15 or 0.25 apart. For the boxes turned about different axes, the projections
    // on world x and y still overlap; only the diagonal separates them, where the centres are 2.90
    // apart and the reaches add up to 1 + 1.71 = 2.71. That diagonal is a face normal of the
    // second box.
    const Case cases[] = {
        {"boxes sharing volume", Box({0, 0, 0}, {1, 1, 1}), Box({1.5f, 0, 0}, {1, 1, 1}), true},
        {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"boxes touching faces", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
        // A box turned 45 degrees reaches sqrt(2) along x with its edge.
        {"turned box corner reaches", Box({0, 0, 0}, {1, 1, 1}),
         Box({1 + s2 - 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), true},
        {"turned box corner short", Box({0, 0, 0}, {1, 1, 1}),
         Box({1 + s2 + 0.05f, 0, 0}, {1, 1, 1}, {0, 45, 0}), false},
        {"boxes turned about different axes, apart on a diagonal",
         Box({0, 0, 0}, {1, 1, 1}, {45, 0, 0}), Box({2.05f, 2.05f, 0}, {1, 1, 1}, {0, 0, 45}),
         false},
        {"box and sphere near corner, apart", Box({0, 0, 0}, {1, 1, 1}),
         Sphere({1.5f, 1.5f, 0}, 0.6f), false},  // corner distance 0.707
        {"box and sphere near corner, touching", Box({0, 0, 0}, {1, 1, 1}),
         Sphere({1.5f, 1.5f, 0}, 0.75f), true},
        {"sphere inside box", Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), true},
        {"sphere beside capsule middle", Sphere({1.4f, 0, 0}, 0.5f),
         Capsule({0, -2, 0}, {0, 2, 0}, 1), true},
        {"sphere past capsule end", Sphere({0, 3.6f, 0}, 0.5f), Capsule({0, -2, 0}, {0, 2, 0}, 1),
         false},
        {"crossing capsules", Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
         Capsule({0, -2, 0.15f}, {0, 2, 0.15f}, 0.1f), true},
        {"skew capsules apart", Capsule({-2, 0, 0}, {2, 0, 0}, 0.1f),
         Capsule({0, -2, 0.25f}, {0, 2, 0.25f}, 0.1f), false},
        {"parallel capsules end to end", Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
         Capsule({0, 2.1f, 0}, {0, 3, 0}, 0.5f), false},
        {"capsule through box", Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}),
         true},
        {"capsule along box edge, apart", Box({0, 0, 0}, {1, 1, 1}),
         Capsule({1.5f, 1.5f, -3}, {1.5f, 1.5f, 3}, 0.6f), false},
        {"capsule along box edge, touching", Box({0, 0, 0}, {1, 1, 1}),
         Capsule({1.5f, 1.5f, -3}, {1.5f, 1.5f, 3}, 0.75f), true},
        {"capsule end near box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 1.4f, 0}, {0, 5, 0}, 0.5f),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(physics::ShapesOverlap(c.a, c.b), c.overlap);
        // The answer must not depend on argument order, so a pair listed one way round also covers
        // the other.
        EXPECT_EQ(physics::ShapesOverlap(c.b, c.a), c.overlap);
    }
}

TEST(WorldShapeTest, RayEntryPointsAndNormals) {
    // For a miss the distance and normal are placeholders, since the loop stops before comparing
    // them.
    struct Case {
        const char* what;
        WorldShape shape;
        Vector3 origin, direction;
        float maxDistance;
        bool hit;
        float distance;
        Vector3 normal;
    };
    const float inf = INFINITY;
    // The turned box has its near edge at z = 5 - sqrt(2). At x = 0.3 the ray meets the slanted
    // face 0.3 further on, giving 5.3 - sqrt(2). Aiming off the edge also keeps the normal
    // unambiguous. The distance limit is inclusive: the sphere entered at 8 is hit with a limit of
    // 8 and missed with 7.9. A ray that starts inside a shape reports no hit.
    const Case cases[] = {
        {"box front face",
         Box({0, 0, 5}, {1, 1, 1}),
         {0, 0, 0},
         {0, 0, 1},
         inf,
         true,
         4,
         {0, 0, -1}},
        {"box side face",
         Box({5, 0, 0}, {1, 2, 1}),
         {0, 1.5f, 0},
         {1, 0, 0},
         inf,
         true,
         4,
         {-1, 0, 0}},
        {"box parallel outside slab",
         Box({0, 0, 5}, {1, 1, 1}),
         {0, 1.5f, 0},
         {0, 0, 1},
         inf,
         false,
         0,
         {}},
        {"turned box",
         Box({0, 0, 5}, {1, 1, 1}, {0, 45, 0}),
         {0.3f, 0, 0},
         {0, 0, 1},
         inf,
         true,
         5.3f - std::sqrt(2.0f),
         {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        {"sphere", Sphere({0, 0, 10}, 2), {0, 0, 0}, {0, 0, 1}, inf, true, 8, {0, 0, -1}},
        {"sphere behind", Sphere({0, 0, -10}, 2), {0, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"sphere grazed off centre",
         Sphere({0, 0, 10}, 2),
         {0, 2.5f, 0},
         {0, 0, 1},
         inf,
         false,
         0,
         {}},
        {"capsule side",
         Capsule({0, -1, 5}, {0, 1, 5}, 0.5f),
         {0, 0.5f, 0},
         {0, 0, 1},
         inf,
         true,
         4.5f,
         {0, 0, -1}},
        {"capsule cap",
         Capsule({0, 0, 3}, {0, 0, 6}, 0.5f),
         {0, 0, 0},
         {0, 0, 1},
         inf,
         true,
         2.5f,
         {0, 0, -1}},
        {"capsule past its end",
         Capsule({0, -1, 5}, {0, 1, 5}, 0.5f),
         {0, 1.6f, 0},
         {0, 0, 1},
         inf,
         false,
         0,
         {}},
        {"beyond max distance", Sphere({0, 0, 10}, 2), {0, 0, 0}, {0, 0, 1}, 7.9f, false, 0, {}},
        {"exactly at max distance",
         Sphere({0, 0, 10}, 2),
         {0, 0, 0},
         {0, 0, 1},
         8,
         true,
         8,
         {0, 0, -1}},
        {"origin inside box", Box({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, inf, false, 0, {}},
        {"origin inside capsule",
         Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
         {0, 0, 0},
         {1, 0, 0},
         inf,
         false,
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction is normalized so that the returned distance is a length in world units,
        // comparable with both the limit and the table.
        auto hit =
            physics::RaycastShape(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance);
        // A wrong hit or miss ends the whole test here, which keeps the code below from reading a
        // result that does not exist.
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The point is checked against the ray itself, so a hit whose point and distance disagree
        // fails even when one of them is right.
        const Vector3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
        EXPECT_NEAR(glm::length(hit->point - expectedPoint), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace stalwyn::test
