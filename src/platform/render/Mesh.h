#pragma once
// Mesh data: vertices, triangle indices and the bounds of the vertices in mesh space.
//
// The triangle list always refers to existing vertices: triangles with an index out of range or
// a count that is not a multiple of three are refused (logged, the old list kept), and so are
// vertex lists too short for the current triangles.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/Bounds.h"

namespace stalwyn::render {

class Mesh : public engine::Object {
public:
    explicit Mesh(std::string name = "Mesh") : Object(std::move(name)) {}

    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// False (logged, nothing changed) when the triangles refer past the new vertices.
    bool setVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<int>& triangles() const { return triangles_; }
    /// False (logged, nothing changed) for a bad index or a count not divisible by three.
    bool setTriangles(std::vector<int> triangles);

    /// Bounds of the vertices, kept up to date with them; empty at the origin without vertices.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();

    void Clear();

    /// Per-vertex texture coordinates (two sets) and colours, as given; not checked against the
    /// vertex count.
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    Bounds bounds_;
};

}  // namespace stalwyn::render
