#include "platform/render/Bounds.h"

#include <cmath>

namespace stalwyn::render {

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // The new half extent along each world axis is the sum of the absolute projections of the
    // transformed local half axes.
    Bounds out;
    out.center = Vector3(matrix * Vector4(center, 1.0f));
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column(matrix[axis]);
        out.extents += glm::abs(column) * extents[axis];
    }
    return out;
}

}  // namespace stalwyn::render
