#pragma once
// The navigation system's registry of navigation-mesh data placed in the world. The same data may
// be added several times, each time at its own pose; each addition is its own instance.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/MathTypes.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshDataInstance.h"
#include "platform/nav/NavMeshTriangulation.h"
#include "platform/nav/NavQueryTypes.h"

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

    /// Counts every change of the registered instances (the mesh is rebuilt after one).
    static uint64_t version();

    /// The point of the mesh nearest `source` within maxDistance, on an area of areaMask.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    /// The path from source to target over areas of areaMask; false when none can be planned
    /// (either end off the mesh). A target that cannot be reached gives a partial path.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    /// The area index of a name: "Walkable" 0, "Not Walkable" 1, "Jump" 2; -1 for others.
    static int GetAreaFromName(const std::string& areaName);
};

}  // namespace stalwyn::nav
