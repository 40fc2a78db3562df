#pragma once
// The walkable triangles of everything registered, in world space.
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::nav {

struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
};

}  // namespace stalwyn::nav
