#pragma once
// The vertex data of one mesh as a text field fills it: positions, first and second UVs, 8-bit
// colours and triangles. Glyphs and lines are quads of four vertices in the order bottom-left,
// top-left, top-right, bottom-right.
#include <cstddef>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/ui/text/Color32.h"

namespace stalwyn::ui {

struct VertexBuffer {
    /// Most vertices one mesh may hold (16-bit indices with room to spare).
    static constexpr size_t kMaxVertices = 65000;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Vector2> uvs2;
    std::vector<Color32> colors;
    std::vector<int> triangles;

    size_t currentVertCount() const { return vertices.size(); }
    void Clear();
    /// Two triangles for every quad of four vertices from `startVertex` on: (0, 1, 2), (2, 3, 0).
    void AddTriangles(size_t startVertex = 0);
    /// Cuts every list to its first `count` vertices (triangles are rebuilt by the caller).
    void Truncate(size_t count);
};

}  // namespace stalwyn::ui
