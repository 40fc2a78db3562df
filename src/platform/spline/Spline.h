#pragma once
// Splines: a run of knots joined by cubic Bezier curves. A knot has a position, a rotation and
// two tangents in the knot's own frame (the incoming one points back along the curve); its up
// direction is the rotation's +Y. Positions along a spline are normalised by arc length: t 0 is
// the first knot, t 1 the last one (or the first again on a closed spline).
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {

struct BezierKnot {
    using ContentRecord = void;  // content writes knots field by field
    Vector3 Position{0.0f};
    Vector3 TangentIn{0.0f};
    Vector3 TangentOut{0.0f};
    Quaternion Rotation = math::Identity();
};

/// The four control points of one curve.
struct BezierCurve {
    Vector3 P0{0.0f}, P1{0.0f}, P2{0.0f}, P3{0.0f};
    static BezierCurve Between(const BezierKnot& a, const BezierKnot& b);
    Vector3 Position(float u) const;
    /// The derivative by u (not normalised; zero on a degenerate curve).
    Vector3 Tangent(float u) const;
};

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots, bool closed = false);

    const std::vector<BezierKnot>& knots() const { return knots_; }
    void SetKnots(std::vector<BezierKnot> knots);
    void SetKnot(size_t index, const BezierKnot& knot);
    void Add(const BezierKnot& knot);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);

    /// Curves between knots: one fewer than the knots, or as many on a closed spline.
    size_t CurveCount() const;
    BezierCurve Curve(size_t index) const;
    /// Arc length of the whole spline (curves sampled in even steps).
    float Length() const;

    /// Position, tangent (the derivative along the curve it lies on, not normalised) and up
    /// vector at normalised t, clamped to 0..1. A spline without knots answers zero vectors (up
    /// +Y), with one knot that knot's position.
    Vector3 EvaluatePosition(float t) const;
    Vector3 EvaluateTangent(float t) const;
    Vector3 EvaluateUpVector(float t) const;
    void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;

    /// Curve index and the curve's own parameter at normalised t.
    void CurveAt(float t, size_t& curve, float& u) const;

private:
    static constexpr int kSamplesPerCurve = 32;
    void Invalidate() { lengthsValid_ = false; }
    void BuildLengths() const;

    std::vector<BezierKnot> knots_;
    bool closed_ = false;
    // Cumulative arc length at each sample of each curve: kSamplesPerCurve + 1 entries a curve.
    mutable std::vector<float> samples_;
    mutable std::vector<float> curveStart_;
    mutable float length_ = 0.0f;
    mutable bool lengthsValid_ = false;
};

}  // namespace stalwyn::engine
