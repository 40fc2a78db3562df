/*
 * Passes evaluation on to the chosen spline and carries the result from the node's space to world
 * space; without a node the local values are returned as they are.
 */
#include "platform/spline/SplineContainer.h"

#include "platform/engine/Node.h"

namespace stalwyn::engine {

Spline& SplineContainer::spline() {
    if (Splines.empty()) Splines.emplace_back();
    return Splines.front();
}

bool SplineContainer::Evaluate(size_t index, float t, Vector3& position, Vector3& tangent, Vector3& up) const {
    // Set before the index check because the three wrappers ignore the returned bool.
    position = tangent = Vector3(0.0f);
    up = Vector3(0, 1, 0);
    if (index >= Splines.size()) return false;
    Splines[index].Evaluate(t, position, tangent, up);
    if (Node* owner = node()) {
        const Matrix4x4 world = owner->localToWorldMatrix();
        // w 1 lets the node's translation move the point; w 0 keeps it out of the tangent, which
        // still takes on the node's scale.
        position = Vector3(world * Vector4(position, 1.0f));
        tangent = Vector3(world * Vector4(tangent, 0.0f));
        up = owner->rotation() * up;
    }
    return true;
}

Vector3 SplineContainer::EvaluatePosition(size_t index, float t) const {
    Vector3 p, d, u;
    Evaluate(index, t, p, d, u);
    return p;
}

Vector3 SplineContainer::EvaluateTangent(size_t index, float t) const {
    Vector3 p, d, u;
    Evaluate(index, t, p, d, u);
    return d;
}

Vector3 SplineContainer::EvaluateUpVector(size_t index, float t) const {
    Vector3 p, d, u;
    Evaluate(index, t, p, d, u);
    return u;
}

}  // namespace stalwyn::engine
