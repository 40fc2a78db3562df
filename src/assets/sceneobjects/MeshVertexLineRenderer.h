#pragma once
// Draws the open edges of a mesh (edges that belong to one triangle only) as closed lines: the
// outline of a floor patch, a decal or any other open surface.
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::render {
class LineRenderer;
class Material;
class Mesh;
}  // namespace stalwyn::render

namespace stalwyn {

class MeshVertexLineRenderer {
public:
    static constexpr const char* kLineNamePrefix = "MeshVertexLine_";
    static constexpr const char* kNoLineMessage = "Calculate wrong, there is not any valid line";

    /// One child "MeshVertexLine_<i>" of `parent` per outline loop, each with a closed line in the
    /// parent's space raised by lineOffsetY. The line renderers come back in loop order; none for
    /// a null mesh or parent.
    static std::vector<std::shared_ptr<render::LineRenderer>> AddLine(
        const std::shared_ptr<render::Mesh>& mesh, float widthMultiplier, float lineOffsetY,
        const std::shared_ptr<render::Material>& material,
        const std::shared_ptr<engine::Node>& parent);

    /// The outline loops of the triangles as lists of vertices. Open edges are taken in the order
    /// the triangles form them; each loop starts at the first edge left and follows, from its last
    /// index, the first remaining edge that touches it, until it closes or runs out (an open
    /// chain). No open edge: the engine log gets kNoLineMessage and the result is empty. An index
    /// outside the vertices, or a count not a multiple of three, is an error: logged, empty result.
    static std::vector<std::vector<Vector3>> TrianglesAndVerticesEdge(
        const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

    /// Destroys, at the end of the frame, every child of parent whose name contains
    /// "MeshVertexLine".
    static void DeleteLine(const std::shared_ptr<engine::Node>& parent);
};

}  // namespace stalwyn
