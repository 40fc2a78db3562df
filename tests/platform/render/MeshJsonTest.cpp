// Meshes as content: a mesh file reads into vertices, triangles and per-vertex lists; a file that
// breaks a rule or a bound fails at its place and makes no mesh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/ContentError.h"
#include "platform/render/MeshJson.h"

using namespace stalwyn;
using namespace stalwyn::render;

namespace {

TEST(MeshJson, ReadsVerticesTrianglesAndPerVertexLists) {
    auto mesh = MeshJson::Parse(R"({"vertices": [[0, 0, 0], [2, 0, 0], [0, 1, 0]],
        "triangles": [0, 1, 2], "uv": [[0, 0], [1, 0], [0, 1]], "colors": [[1, 0, 0], [0, 1, 0], [0, 0, 1, 0.5]]})",
                                "assets/res/fx/tri.mesh");
    ASSERT_NE(mesh, nullptr);
    // Without a name key the last path segment is used, extension included.
    EXPECT_EQ(mesh->name(), "tri.mesh");
    EXPECT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->uv.at(1), Vector2(1, 0));
    // Alpha may be left out entry by entry within one list: the third colour gives 0.5, the first
    // falls back to 1.
    EXPECT_EQ(mesh->colors.at(2).a, 0.5f);
    EXPECT_EQ(mesh->colors.at(0).a, 1.0f);
    // X runs from 0 to 2, Y from 0 to 1, and Z stays at 0.
    EXPECT_EQ(mesh->bounds().size(), Vector3(2, 1, 0));
    // An empty vertex list is valid as long as the key is present, and a name in the file replaces
    // the one from the path.
    EXPECT_EQ(MeshJson::Parse(R"({"name": "Quad", "vertices": []})", "q")->name(), "Quad");
}

TEST(MeshJson, ABadFileFailsAtItsPlace) {
    struct Case {
        std::string text;
        std::string place;
        const char* problem;
    };
    // The loop includes kMaxVertices itself, so the text holds 65537 vertices, exactly one over
    // the limit.
    const std::string many = [] {
        std::string s = R"({"vertices": [)";
        for (size_t i = 0; i <= MeshJson::kMaxVertices; ++i) s += i ? ",[0,0,0]" : "[0,0,0]";
        return s + "]}";
    }();
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. With three
    // vertices, index 3 is the first refused, and the place points at that entry. A per-vertex
    // list must match the vertex count, so one uv for two vertices fails as a whole.
    const std::vector<Case> cases = {
        {"[]", "", "must be an object"},
        {R"({"triangles": []})", "", "has no \"vertices\""},
        {R"({"vertices": [], "normals": []})", "normals", "unknown key 'normals'"},
        {R"({"vertices": [[0, 0]]})", "vertices[0]", "expected [x, y, z]"},
        {R"({"vertices": [[0, 0, 1e39]]})", "vertices[0]", "expected a number a float can hold"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1]})", "triangles", "no multiple of 3"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 3]})", "triangles[2]",
         "expected a vertex index from 0 to 3 (exclusive)"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, -1, 2]})", "triangles[1]", "vertex index"},
        {R"({"vertices": [[0,0,0],[1,0,0]], "uv": [[0, 0]]})", "uv", "one entry per vertex (2), got 1"},
        {R"({"vertices": [[0,0,0]], "name": 3})", "name", "expected a string"},
        {many, "vertices", "more than 65536 vertices"},
    };
    for (const Case& c : cases) {
        // The trace shows place and problem but not the text, which runs to over 500,000
        // characters in the last case.
        SCOPED_TRACE(c.place + " " + c.problem);
        try {
            (void)MeshJson::Parse(c.text, "bad.mesh");
            ADD_FAILURE() << "read";
        } catch (const reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "bad.mesh");
            // The place must match exactly, whereas the problem need only occur somewhere in the
            // message.
            EXPECT_EQ(e.place(), c.place) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
