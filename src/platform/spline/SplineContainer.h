#pragma once
// The component that holds splines in its node's space and answers in world space.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/spline/Spline.h"

namespace stalwyn::engine {

class SplineContainer : public Component {
public:
    SplineContainer() : Component("SplineContainer") {}

    std::vector<Spline> Splines{Spline()};
    /// The first spline (an empty one is kept when the list is emptied).
    Spline& spline();

    /// World-space answers of spline `index` at normalised t; zero vectors for a missing index.
    Vector3 EvaluatePosition(size_t index, float t) const;
    Vector3 EvaluateTangent(size_t index, float t) const;
    Vector3 EvaluateUpVector(size_t index, float t) const;
    bool Evaluate(size_t index, float t, Vector3& position, Vector3& tangent, Vector3& up) const;
};

}  // namespace stalwyn::engine
