#pragma once
// A mesh as content: a JSON document with the vertices, the triangle indices and the optional
// per-vertex texture coordinates and colours. Packages carry it as a plain file (a `.mesh` of kind
// raw); whoever expects a mesh reads the text here. docs/CONTENT.md describes the format.
//
// Packages come from servers, so the reader is bounded (the document's size and the vertex and
// index counts) and checks every index against the vertices before the mesh is made.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Mesh.h"

namespace stalwyn::render {

class MeshJson {
public:
    static constexpr size_t kMaxBytes = 8 << 20;
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxIndices = 3 * 65536;

    /// Reads `text`; `file` names it in errors and, without a "name" key, gives the mesh its name
    /// (the last path segment). Throws reflect::ContentError.
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& file);
};

}  // namespace stalwyn::render
