/*
 * Decides overlap, containment and first ray entry for boxes, spheres and capsules already placed
 * in the world. Overlap dispatches on both shape types: two boxes are compared by projection, and
 * pairs with a sphere or capsule compare a squared distance with a squared radius or sum of radii.
 * A ray query first rejects an origin strictly inside the shape, then runs the routine for its
 * type, then applies the distance limit. Box axes must be perpendicular unit vectors and ray
 * directions unit length, because dot products with them are used directly as distances.
 */
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace stalwyn::physics {

namespace {

// The segment helpers compare this with squared lengths, so a segment up to 1e-4 long counts as a
// point there; RayBox compares it with a direction component and RayCapsule also with a plain
// length.
constexpr float kParallel = 1e-8f;

// Clamps the offset from the center separately along each box axis, which works because the axes
// are perpendicular. A point inside the box comes back as itself up to rounding, so its distance
// is about zero.
Vector3 ClosestPointOnBox(const WorldBox& box, Vector3 p) {
    const Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float t =
            std::clamp(glm::dot(d, box.axis[i]), -box.halfExtents[i], box.halfExtents[i]);
        q += box.axis[i] * t;
    }
    return q;
}

float SqDistancePointBox(const WorldBox& box, Vector3 p) {
    const Vector3 q = ClosestPointOnBox(box, p);
    return glm::dot(p - q, p - q);
}

Vector3 ClosestPointOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Keeps the division below away from a zero length; either end would serve as the answer.
    if (len2 <= kParallel) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float SqDistancePointSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 q = ClosestPointOnSegment(p, a, b);
    return glm::dot(p - q, p - q);
}

/// Squared distance between segments p1-q1 and p2-q2: minimise over both segment parameters,
/// clamping one and re-solving the other where the unconstrained optimum lies outside.
float SqDistanceSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kParallel && e <= kParallel) {
        // Both are points.
    } else if (a <= kParallel) {
        // The first segment is a point, so this projects p1 onto the second segment.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs of points are equally
            // close, so s starts at 0 and the steps below settle t and, if needed, s again.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the nearest point on the first segment, so s is solved again for
            // the chosen end. With p1 (0,0,0), q1 (4,0,0), p2 (1,1,0), q2 (1,3,0), s is 0.25 and t
            // is -0.5; t becomes 0, s stays 4/16 = 0.25, and the squared distance is 1.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    return glm::dot(c1 - c2, c1 - c2);
}

/// The distance from a point moving along a segment to a convex box is convex in the segment
/// parameter, so a ternary search finds its minimum to float precision without case analysis.
float SqDistanceSegmentBox(Vector3 a, Vector3 b, const WorldBox& box) {
    float lo = 0.0f, hi = 1.0f;
    auto at = [&](float t) { return SqDistancePointBox(box, a + (b - a) * t); };
    // Each pass keeps two thirds of the interval, so about 40 passes reach the tolerance; the cap
    // of 80 ends the loop if rounding stops it shrinking.
    for (int i = 0; i < 80 && hi - lo > 1e-7f; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        if (at(m1) < at(m2))
            hi = m2;
        else
            lo = m1;
    }
    // The ends are sampled too, so a minimum lying exactly at a or b is not missed by a hair.
    return std::min({at(lo), at(hi), at(0.0f), at(1.0f)});
}

/// Separating-axis test: two convex boxes are apart exactly when their projections on one of
/// the 15 candidate axes (3 + 3 face normals, 9 edge cross products) do not overlap.
bool BoxesOverlap(const WorldBox& A, const WorldBox& B) {
    const Vector3 t = B.center - A.center;
    auto separated = [&](Vector3 axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
        axis /= std::sqrt(len2);
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Sums the box's reach along the axis from its center; the absolute value picks the
            // farthest corner.
            ra += A.halfExtents[i] * std::abs(glm::dot(A.axis[i], axis));
            rb += B.halfExtents[i] * std::abs(glm::dot(B.axis[i], axis));
        }
        // Strictly greater, so touching boxes overlap: two cubes with half extents 0.5 and centers
        // 1 apart give 1 > 1, which is false.
        return std::abs(glm::dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A.axis[i]) || separated(B.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(A.axis[i], B.axis[j]))) return false;
    return true;
}

// Has an overload for every ordered pair of shapes, as std::visit requires; a new alternative in
// WorldShape will not compile until its pairs are added here.
struct OverlapVisitor {
    bool operator()(const WorldBox& a, const WorldBox& b) const { return BoxesOverlap(a, b); }
    bool operator()(const WorldBox& a, const WorldSphere& b) const {
        return SqDistancePointBox(a, b.center) <= b.radius * b.radius;
    }
    bool operator()(const WorldBox& a, const WorldCapsule& b) const {
        return SqDistanceSegmentBox(b.a, b.b, a) <= b.radius * b.radius;
    }
    bool operator()(const WorldSphere& a, const WorldSphere& b) const {
        const float r = a.radius + b.radius;
        return glm::dot(a.center - b.center, a.center - b.center) <= r * r;
    }
    bool operator()(const WorldSphere& a, const WorldCapsule& b) const {
        const float r = a.radius + b.radius;
        return SqDistancePointSegment(a.center, b.a, b.b) <= r * r;
    }
    bool operator()(const WorldCapsule& a, const WorldCapsule& b) const {
        const float r = a.radius + b.radius;
        return SqDistanceSegmentSegment(a.a, a.b, b.a, b.b) <= r * r;
    }
    // The remaining orders reuse the ones above.
    bool operator()(const WorldSphere& a, const WorldBox& b) const { return (*this)(b, a); }
    bool operator()(const WorldCapsule& a, const WorldBox& b) const { return (*this)(b, a); }
    bool operator()(const WorldCapsule& a, const WorldSphere& b) const { return (*this)(b, a); }
};

// Solves t*t + 2bt + c = 0 for the nearer root. From (-3,0,0) along +x towards a unit sphere at
// the origin, b is -3, c is 8 and disc is 1, so t = 3 - 1 = 2.
std::optional<ShapeHit> RaySphere(Vector3 center, float radius, Vector3 o, Vector3 d) {
    const Vector3 m = o - center;
    const float b = glm::dot(m, d);
    const float c = glm::dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    // A negative nearer root means the entry lies behind the origin, as when the ray starts
    // inside.
    if (t < 0.0f) return std::nullopt;
    ShapeHit hit;
    hit.distance = t;
    hit.point = o + d * t;
    // A sphere of zero radius has no surface direction, so the normal faces back along the ray.
    hit.normal = radius > 0.0f ? (hit.point - center) / radius : -d;
    return hit;
}

// Intersects the ray with the three pairs of parallel faces: the latest entry is tmin, the
// earliest exit is tmax, and the ray misses once tmin passes tmax. From (-3,0,0) along +x, a box
// with half extents 1 at the origin is entered at 2 and left at 4, with normal (-1,0,0).
std::optional<ShapeHit> RayBox(const WorldBox& box, Vector3 o, Vector3 d) {
    const Vector3 rel = o - box.center;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int hitAxis = -1;
    float hitSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float oi = glm::dot(rel, box.axis[i]);
        const float di = glm::dot(d, box.axis[i]);
        const float h = box.halfExtents[i];
        // A ray parallel to these faces never crosses them, so it either misses outright or this
        // axis sets no limit.
        if (std::abs(di) < kParallel) {
            if (std::abs(oi) > h) return std::nullopt;
            continue;
        }
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        // Entering through the face the ray points against.
        const float sign = di > 0.0f ? -1.0f : 1.0f;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // No axis was chosen if the direction is near zero along all three; a negative tmin means the
    // box is behind or around the origin.
    if (hitAxis < 0 || tmin < 0.0f) return std::nullopt;
    ShapeHit hit;
    hit.distance = tmin;
    hit.point = o + d * tmin;
    hit.normal = box.axis[hitAxis] * hitSign;
    return hit;
}

std::optional<ShapeHit> RayCapsule(const WorldCapsule& cap, Vector3 o, Vector3 d) {
    // The capsule is the union of the two end spheres and the finite cylinder between them; from
    // outside, the first entry into the union is the nearest entry into any of the three.
    std::optional<ShapeHit> best = RaySphere(cap.a, cap.radius, o, d);
    auto keep = [&](const std::optional<ShapeHit>& h) {
        if (h && (!best || h->distance < best->distance)) best = h;
    };
    keep(RaySphere(cap.b, cap.radius, o, d));
    const Vector3 u = cap.b - cap.a;
    const float len = glm::length(u);
    if (len > kParallel) {
        const Vector3 w = u / len;
        const Vector3 m = o - cap.a;
        // Removing the part along the capsule's axis leaves a ray against a circle. dp is shorter
        // than d for a slanted ray, so A stays in the quadratic and t is still a distance along d.
        const Vector3 dp = d - w * glm::dot(d, w);
        const Vector3 mp = m - w * glm::dot(m, w);
        const float A = glm::dot(dp, dp), B = glm::dot(mp, dp);
        const float C = glm::dot(mp, mp) - cap.radius * cap.radius;
        const float disc = B * B - A * C;
        // A ray running along the axis has A near 0 and can enter from outside only through an end
        // sphere.
        if (A > kParallel && disc >= 0.0f) {
            const float t = (-B - std::sqrt(disc)) / A;
            const float s = glm::dot(m + d * t, w);
            // The quadratic describes an endless cylinder, so hits beyond either end of the
            // segment are dropped.
            if (t >= 0.0f && s >= 0.0f && s <= len) {
                ShapeHit hit;
                hit.distance = t;
                hit.point = o + d * t;
                const Vector3 radial = mp + dp * t;
                const float rl = glm::length(radial);
                hit.normal = rl > 0.0f ? radial / rl : -d;
                keep(hit);
            }
        }
    }
    return best;
}

}  // namespace

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    return std::visit(OverlapVisitor{}, first, second);
}

bool ShapeContains(const WorldShape& shape, Vector3 p) {
    if (const auto* box = std::get_if<WorldBox>(&shape)) {
        const Vector3 d = p - box->center;
        for (int i = 0; i < 3; ++i)
            if (!(std::abs(glm::dot(d, box->axis[i])) < box->halfExtents[i])) return false;
        return true;
    }
    if (const auto* sphere = std::get_if<WorldSphere>(&shape))
        return glm::dot(p - sphere->center, p - sphere->center) < sphere->radius * sphere->radius;
    const auto& cap = std::get<WorldCapsule>(shape);
    return SqDistancePointSegment(p, cap.a, cap.b) < cap.radius * cap.radius;
}

std::optional<ShapeHit> RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction,
                                     float maxDistance) {
    // Must come first: in a long capsule, a ray starting midway along the axis lies outside both
    // end spheres and would otherwise report entering one of them.
    if (ShapeContains(shape, origin)) return std::nullopt;
    std::optional<ShapeHit> hit;
    if (const auto* box = std::get_if<WorldBox>(&shape))
        hit = RayBox(*box, origin, direction);
    else if (const auto* sphere = std::get_if<WorldSphere>(&shape))
        hit = RaySphere(sphere->center, sphere->radius, origin, direction);
    else
        hit = RayCapsule(std::get<WorldCapsule>(shape), origin, direction);
    if (hit && hit->distance > maxDistance) return std::nullopt;
    return hit;
}

}  // namespace stalwyn::physics
