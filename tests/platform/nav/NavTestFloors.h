/*
 * Lays out a flat floor cell by cell and returns it as navigation data that the caller still has
 * to register. A cell is kept or dropped as a whole, by its centre.
 */
#pragma once
// Walkable floors for the navigation tests and benchmarks: a flat grid of square cells over a
// rectangle, with rectangular holes left out.
#include <memory>
#include <vector>

#include "platform/nav/NavMeshData.h"

namespace stalwyn::test {

struct FloorHole {
    float x0, z0, x1, z1;
};

inline std::shared_ptr<nav::NavMeshData> GridFloor(float x0, float z0, float x1, float z1,
                                                   float cell = 2.0f,
                                                   const std::vector<FloorHole>& holes = {},
                                                   float y = 0.0f) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // The small margin keeps rounding in the repeated addition from adding an extra row or column.
    // A side that is no multiple of the cell overshoots: 5 m in cells of 2 m reaches 6 m.
    for (float x = x0; x < x1 - 1e-4f; x += cell)
        for (float z = z0; z < z1 - 1e-4f; z += cell) {
            const float cx = x + cell * 0.5f, cz = z + cell * 0.5f;
            bool hole = false;
            for (const auto& h : holes) hole = hole || (cx > h.x0 && cx < h.x1 && cz > h.z0 && cz < h.z1);
            if (hole) continue;
            const int base = static_cast<int>(vertices.size());
            // Every cell brings four vertices of its own; neighbours share positions but no
            // indices.
            vertices.insert(vertices.end(), {{x, y, z}, {x + cell, y, z}, {x + cell, y, z + cell}, {x, y, z + cell}});
            // Both triangles are wound so that their right-handed normal points up, along +Y.
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    auto data = std::make_shared<nav::NavMeshData>("Floor");
    data->SetGeometry(std::move(vertices), std::move(triangles));
    return data;
}

}  // namespace stalwyn::test
