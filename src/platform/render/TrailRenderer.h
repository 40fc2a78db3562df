#pragma once
// Draws the trail a moving node leaves: the points it passed within the last `time` seconds.
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/render/Renderer.h"

namespace stalwyn::render {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer("TrailRenderer") {}

    /// Seconds a trail point lives.
    float time = 5.0f;

    /// Records the node's position as the newest trail point.
    void AddPosition(Vector3 position) { points_.push_back(position); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Removes every point: the trail starts again from the node.
    void Clear() { points_.clear(); }

    Bounds bounds() const override { return EmptyBounds(); }

private:
    std::vector<Vector3> points_;
};

}  // namespace stalwyn::render
