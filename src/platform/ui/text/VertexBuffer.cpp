/*
 * Empties, indexes and shortens the parallel vertex lists of one mesh; triangles refer to vertices
 * by position in those lists.
 */
#include "platform/ui/text/VertexBuffer.h"

namespace stalwyn::ui {

void VertexBuffer::Clear() {
    vertices.clear();
    uvs.clear();
    uvs2.clear();
    colors.clear();
    triangles.clear();
}

void VertexBuffer::AddTriangles(size_t startVertex) {
    // Vertices short of a full quad get no triangles. With 8 vertices and startVertex 4, one quad
    // adds (4, 5, 6) and (6, 7, 4).
    const size_t quads = (vertices.size() - startVertex) / 4;
    triangles.reserve(triangles.size() + quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        const int b = int(startVertex + q * 4);
        triangles.insert(triangles.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    }
}

void VertexBuffer::Truncate(size_t count) {
    if (vertices.size() > count) vertices.resize(count);
    if (uvs.size() > count) uvs.resize(count);
    if (uvs2.size() > count) uvs2.resize(count);
    if (colors.size() > count) colors.resize(count);
}

}  // namespace stalwyn::ui
