#pragma once
// Splines as content: the spline container is a component whose splines are lists of knots, so
// a node tree file authors the path and a follower refers to it (docs/CONTENT.md).
namespace stalwyn::engine {

/// Registers SplineContainer (`m_Splines`) with its records `Spline` (`m_Knots`, `m_Closed`) and
/// `BezierKnot`. Idempotent.
void RegisterSplineTypes();

}  // namespace stalwyn::engine
