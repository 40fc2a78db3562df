/*
 * Evaluates a chain of cubic Bezier curves at a parameter that is even in distance, not in curve
 * parameter. Evaluate asks CurveAt which curve and local u belong to t, then computes position,
 * tangent and up vector from that curve and its two knots. CurveAt relies on a table of cumulative
 * lengths that BuildLengths fills on first need and keeps until a setter calls Invalidate. Any new
 * code that changes the knots or the closed flag must invalidate too, or lookups would use old
 * lengths.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::engine {

BezierCurve BezierCurve::Between(const BezierKnot& a, const BezierKnot& b) {
    BezierCurve c;
    c.P0 = a.Position;
    // Tangents are stored in the knot's own frame, so turning a knot also bends the curves on both
    // sides of it. With both tangents zero the curve is a straight line whose derivative vanishes
    // at its two ends.
    c.P1 = a.Position + a.Rotation * a.TangentOut;
    c.P2 = b.Position + b.Rotation * b.TangentIn;
    c.P3 = b.Position;
    return c;
}

Vector3 BezierCurve::Position(float u) const {
    const float v = 1.0f - u;
    return v * v * v * P0 + 3.0f * v * v * u * P1 + 3.0f * v * u * u * P2 + u * u * u * P3;
}

Vector3 BezierCurve::Tangent(float u) const {
    const float v = 1.0f - u;
    return 3.0f * v * v * (P1 - P0) + 6.0f * v * u * (P2 - P1) + 3.0f * u * u * (P3 - P2);
}

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
    knots_ = std::move(knots);
    Invalidate();
}

void Spline::SetKnot(size_t index, const BezierKnot& knot) {
    if (index >= knots_.size()) return;
    knots_[index] = knot;
    Invalidate();
}

void Spline::Add(const BezierKnot& knot) {
    knots_.push_back(knot);
    Invalidate();
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Invalidate();
}

size_t Spline::CurveCount() const {
    if (knots_.size() < 2) return 0;
    return closed_ ? knots_.size() : knots_.size() - 1;
}

BezierCurve Spline::Curve(size_t index) const {
    // The modulo joins the last knot to knot 0 on a closed spline. The index must be below
    // CurveCount(); with no knots the modulo would divide by zero.
    return BezierCurve::Between(knots_[index], knots_[(index + 1) % knots_.size()]);
}

// Const, yet it writes the mutable cache, so threads sharing one spline need their own locking
// even for reads.
void Spline::BuildLengths() const {
    if (lengthsValid_) return;
    const size_t curves = CurveCount();
    samples_.assign(curves * (kSamplesPerCurve + 1), 0.0f);
    // One entry more than there are curves: the last holds the total length.
    curveStart_.assign(curves + 1, 0.0f);
    float total = 0.0f;
    for (size_t c = 0; c < curves; ++c) {
        const BezierCurve curve = Curve(c);
        curveStart_[c] = total;
        float* row = &samples_[c * (kSamplesPerCurve + 1)];
        Vector3 previous = curve.P0;
        float along = 0.0f;
        row[0] = 0.0f;
        for (int i = 1; i <= kSamplesPerCurve; ++i) {
            const Vector3 p = curve.Position(static_cast<float>(i) / kSamplesPerCurve);
            // Chords between samples stand in for the arc, so the length of a bent curve comes out
            // slightly short.
            along += glm::length(p - previous);
            row[i] = along;
            previous = p;
        }
        total += along;
    }
    curveStart_[curves] = total;
    length_ = total;
    lengthsValid_ = true;
}

float Spline::Length() const {
    BuildLengths();
    return length_;
}

void Spline::CurveAt(float t, size_t& curve, float& u) const {
    curve = 0;
    u = 0.0f;
    const size_t curves = CurveCount();
    if (curves == 0) return;
    // NaN is tested first because clamp would let it through, and converting it to an index is
    // undefined.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    BuildLengths();
    if (length_ <= 0.0f) {
        // Every knot on one point: spread t evenly over the curves.
        const float scaled = t * static_cast<float>(curves);
        // At t 1 scaled equals the curve count, so the index is held at the last curve and u
        // becomes 1. With three curves, t 0.5 gives curve 1 and u 0.5.
        curve = std::min(curves - 1, static_cast<size_t>(scaled));
        u = scaled - static_cast<float>(curve);
        return;
    }
    const float target = t * length_;
    // The last curve whose start lies at or before the target.
    const auto it = std::upper_bound(curveStart_.begin(), curveStart_.begin() + curves, target);
    // Curves of length 2 and 6 start at 0 and 2; t 0.625 gives target 5, so curve 1 with 3 left to
    // go. The total is left out of the search, so t 1 still lands on the last curve.
    curve = static_cast<size_t>(std::max<std::ptrdiff_t>(0, (it - curveStart_.begin()) - 1));
    const float* row = &samples_[curve * (kSamplesPerCurve + 1)];
    const float local = target - curveStart_[curve];
    // Only zero-length curves at the spline's end get here; u 0 is already the right point.
    if (row[kSamplesPerCurve] <= 0.0f) return;
    const float* hit = std::lower_bound(row, row + kSamplesPerCurve + 1, local);
    // The lower bound of 1 keeps row[i - 1] inside the row when local is 0; the upper one covers
    // rounding past the last sample.
    const int i = std::clamp(static_cast<int>(hit - row), 1, kSamplesPerCurve);
    const float span = row[i] - row[i - 1];
    const float within = span > 0.0f ? (local - row[i - 1]) / span : 0.0f;
    u = std::clamp((static_cast<float>(i - 1) + within) / kSamplesPerCurve, 0.0f, 1.0f);
}

void Spline::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    position = tangent = Vector3(0.0f);
    up = Vector3(0, 1, 0);
    if (knots_.empty()) return;
    if (knots_.size() == 1) {
        position = knots_[0].Position;
        up = knots_[0].Rotation * Vector3(0, 1, 0);
        return;
    }
    size_t index = 0;
    float u = 0.0f;
    CurveAt(t, index, u);
    const BezierCurve curve = Curve(index);
    position = curve.Position(u);
    tangent = curve.Tangent(u);
    // The knots' up vectors blended along the curve, then made square to the tangent.
    const Vector3 upA = knots_[index].Rotation * Vector3(0, 1, 0);
    const Vector3 upB = knots_[(index + 1) % knots_.size()].Rotation * Vector3(0, 1, 0);
    Vector3 blended = upA * (1.0f - u) + upB * u;
    // Opposite up vectors cancel out midway, and a zero vector cannot be normalised, so the first
    // knot's up is used.
    if (glm::length(blended) < 1e-6f) blended = upA;
    const float tangentLength = glm::length(tangent);
    if (tangentLength > 1e-6f) {
        const Vector3 direction = tangent / tangentLength;
        // Removes the part of up that runs along the tangent: up (0, 1, 0) and direction (0.6,
        // 0.8, 0) leave (-0.48, 0.36, 0), normalised to (-0.8, 0.6, 0). If up is almost parallel
        // to the tangent nothing usable remains, and the blended vector is kept.
        const Vector3 square = blended - glm::dot(blended, direction) * direction;
        if (glm::length(square) > 1e-6f) blended = square;
    }
    up = glm::normalize(blended);
}

Vector3 Spline::EvaluatePosition(float t) const {
    Vector3 p, d, u;
    Evaluate(t, p, d, u);
    return p;
}

Vector3 Spline::EvaluateTangent(float t) const {
    Vector3 p, d, u;
    Evaluate(t, p, d, u);
    return d;
}

Vector3 Spline::EvaluateUpVector(float t) const {
    Vector3 p, d, u;
    Evaluate(t, p, d, u);
    return u;
}

}  // namespace stalwyn::engine
