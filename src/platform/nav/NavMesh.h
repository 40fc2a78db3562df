#pragma once
// The navigation system's registry of navigation-mesh data placed in the world. The same data may
// be added several times, each time at its own pose; each addition is its own instance.
#include <memory>

#include "platform/engine/MathTypes.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshDataInstance.h"
#include "platform/nav/NavMeshTriangulation.h"

namespace stalwyn::nav {

class NavMesh {
public:
    /// Places the data at a world pose; an invalid instance for null or destroyed data.
    static NavMeshDataInstance AddNavMeshData(const std::shared_ptr<NavMeshData>& data,
                                              Vector3 position, Quaternion rotation);
    static NavMeshDataInstance AddNavMeshData(const std::shared_ptr<NavMeshData>& data) {
        return AddNavMeshData(data, Vector3(0.0f), math::Identity());
    }
    /// Unknown or already removed instances are ignored.
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static bool Contains(NavMeshDataInstance instance);

    /// The instances' triangles in world space; data destroyed since it was added is left out.
    static NavMeshTriangulation CalculateTriangulation();
    static int instanceCount();

    /// Drops every instance (tests only).
    static void RemoveAllNavMeshData();
};

}  // namespace stalwyn::nav
