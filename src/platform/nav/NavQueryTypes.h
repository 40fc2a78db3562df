#pragma once
// Values the navigation queries hand back: a sampled point on the mesh and a computed path.
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::nav {

/// The areas a query may cross, one bit per area index.
inline constexpr int AllAreas = -1;

/// A point found on the navigation mesh.
struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon the point lies on
    bool hit = false;
};

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the target
    PathPartial = 1,   // ends at the reachable point nearest the target
    PathInvalid = 2,   // no path (start or target off the mesh)
};

/// A path as its corners: the start, every turn, and the end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace stalwyn::nav
