#pragma once
// Navigation-mesh data as an asset: walkable triangles over vertices in the data's own space.
// The triangles always refer to existing vertices: a bad set is refused (logged, the old kept).
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn::nav {

class NavMeshData : public engine::ScriptableObject {
public:
    explicit NavMeshData(std::string name = "NavMeshData") : ScriptableObject(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    /// False (logged, nothing changed) for an index outside the vertices or a count of indices
    /// that is not a multiple of three.
    bool SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace stalwyn::nav
