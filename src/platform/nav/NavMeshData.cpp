/*
 * Checks a whole geometry before taking it over, so a refused set leaves the stored one untouched.
 */
#include "platform/nav/NavMeshData.h"

#include <algorithm>

#include "platform/device/Console.h"

namespace stalwyn::nav {

bool NavMeshData::SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        engine::Console::LogError("NavMeshData '" + name() + "': the triangle index count " +
                                  std::to_string(triangles.size()) + " is not a multiple of 3");
        return false;
    }
    const int count = static_cast<int>(vertices.size());
    // With 4 vertices, index 3 is the last one accepted; 4 and -1 are refused. An empty triangle
    // list passes both checks, so setting two empty lists clears the geometry.
    const auto bad = std::find_if(triangles.begin(), triangles.end(),
                                  [&](int i) { return i < 0 || i >= count; });
    if (bad != triangles.end()) {
        engine::Console::LogError("NavMeshData '" + name() + "': triangle index " +
                                  std::to_string(*bad) + " is outside the " +
                                  std::to_string(count) + " vertices");
        return false;
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    return true;
}

}  // namespace stalwyn::nav
