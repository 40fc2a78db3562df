#pragma once
// An axis-aligned box in world or local space: a centre and half extents.
#include <algorithm>

#include "platform/math/MathTypes.h"

namespace stalwyn::render {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    void Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    /// The axis-aligned box around this box carried through `matrix`.
    Bounds Transformed(const Matrix4x4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

}  // namespace stalwyn::render
