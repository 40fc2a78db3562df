/*
 * Guards the link between the two lists: each setter checks the incoming list against the one
 * already held and commits only after the check passes. Since triangles are checked against the
 * current vertices, a new mesh needs its vertices set first.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/device/Console.h"

namespace stalwyn::render {

bool Mesh::setVertices(std::vector<Vector3> vertices) {
    const int count = static_cast<int>(vertices.size());
    // Looking for indices that are too high is enough, as setTriangles has already refused
    // negative ones. With triangles {0, 1, 2}, two vertices are refused because 2 >= 2, while
    // three are accepted.
    if (std::any_of(triangles_.begin(), triangles_.end(), [&](int i) { return i >= count; })) {
        engine::Console::LogError("Mesh '" + name() + "': " + std::to_string(count) +
                                  " vertices are fewer than the triangles refer to");
        return false;
    }
    vertices_ = std::move(vertices);
    RecalculateBounds();
    return true;
}

bool Mesh::setTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        engine::Console::LogError("Mesh '" + name() + "': the triangle index count " +
                                  std::to_string(triangles.size()) + " is not a multiple of 3");
        return false;
    }
    const int count = vertexCount();
    const auto bad = std::find_if(triangles.begin(), triangles.end(),
                                  [&](int i) { return i < 0 || i >= count; });
    if (bad != triangles.end()) {
        engine::Console::LogError("Mesh '" + name() + "': triangle index " + std::to_string(*bad) +
                                  " is outside the " + std::to_string(count) + " vertices");
        return false;
    }
    triangles_ = std::move(triangles);
    return true;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a zero-size box at the first vertex, so the origin is not pulled into the bounds
    // of a mesh that lies away from it.
    Bounds b(vertices_.front(), Vector3(0.0f));
    for (const auto& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::Clear() {
    triangles_.clear();
    vertices_.clear();
    bounds_ = Bounds();
}

}  // namespace stalwyn::render
