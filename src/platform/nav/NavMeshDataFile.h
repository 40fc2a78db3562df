#pragma once
// The package file of navigation-mesh data (asset kind navmesh, extension .navmesh): a JSON
// object
//   {"format": "stalwyn-navmesh", "version": 1,
//    "vertices": [x, y, z, x, y, z, ...], "triangles": [i, j, k, ...]}
// with the walkable triangles in the data's own space. Files come from downloaded packages:
// counts are bounded and every number must be finite.
#include <memory>
#include <span>
#include <string>

#include "platform/nav/NavMeshData.h"

namespace stalwyn::nav {

class NavMeshDataFile {
public:
    static constexpr size_t kMaxVertices = 1u << 20;
    static constexpr size_t kMaxTriangles = 1u << 20;

    /// The data named `name`; throws std::runtime_error naming what is wrong.
    static std::shared_ptr<NavMeshData> Parse(const std::string& name, std::span<const uint8_t> bytes);
    /// The file text of a geometry (the packer's and the tests' writer).
    static std::string Write(const NavMeshData& data);
    /// Makes packages load navmesh assets as NavMeshData (idempotent).
    static void Register();
};

}  // namespace stalwyn::nav
