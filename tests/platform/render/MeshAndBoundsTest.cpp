// Mesh index checks and the world bounds of the renderers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Node.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using render::Bounds;
using render::Mesh;

// A flat rectangle in the XZ plane, 2 wide and 4 deep, centred on the origin. The bounds tests
// below count on its size of (2, 0, 4). Its highest index is 3, which the shrinking test relies
// on.
std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    EXPECT_TRUE(mesh->setVertices({{-1, 0, -2}, {1, 0, -2}, {1, 0, 2}, {-1, 0, 2}}));
    // Has to come after setVertices, because indices are checked against the vertices already
    // present.
    EXPECT_TRUE(mesh->setTriangles({0, 1, 2, 0, 2, 3}));
    return mesh;
}

// Compares the length of the difference with a small tolerance, since rotated bounds carry
// rounding errors from sines and cosines.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size) {
    EXPECT_NEAR(glm::length(b.center - center), 0.0f, 1e-4f)
        << b.center.x << "," << b.center.y << "," << b.center.z;
    EXPECT_NEAR(glm::length(b.size() - size), 0.0f, 1e-4f)
        << b.size().x << "," << b.size().y << "," << b.size().z;
}

TEST(MeshTest, TrianglesMustReferToExistingVertices) {
    struct Case {
        const char* what;
        std::vector<int> triangles;
        bool accepted;
    };
    // Quad has four vertices, numbered 0 to 3, so 4 is the first index out of range.
    const Case cases[] = {
        {"valid", {0, 1, 2}, true},
        {"empty", {}, true},
        {"index equal to the vertex count", {0, 1, 4}, false},
        {"negative index", {0, -1, 2}, false},
        {"count not a multiple of three", {0, 1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Quad();
        // Taken by value before the call, so it still shows the old list if the mesh changes.
        const auto before = mesh->triangles();
        EXPECT_EQ(mesh->setTriangles(c.triangles), c.accepted);
        // A refused list must leave the previous triangles whole; nothing is applied in part.
        EXPECT_EQ(mesh->triangles(), c.accepted ? c.triangles : before);
    }
}

TEST(MeshTest, VerticesCannotShrinkBelowTheTriangles) {
    auto mesh = Quad();
    // Quad's second triangle uses index 3, which three vertices would not contain, so the call is
    // refused and all four stay.
    EXPECT_FALSE(mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(mesh->vertexCount(), 4);
    // With index 3 no longer used, the same three vertices are accepted. To shrink a mesh, cut its
    // triangles first and its vertices second.
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2}));
    EXPECT_TRUE(mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    ExpectBounds(mesh->bounds(), {0.5f, 0, 0.5f}, {1, 0, 1});
}

TEST(MeshTest, BoundsFollowTheVertices) {
    auto mesh = Quad();
    ExpectBounds(mesh->bounds(), {0, 0, 0}, {2, 0, 4});
    mesh->Clear();
    ExpectBounds(mesh->bounds(), {0, 0, 0}, {0, 0, 0});
}

class RendererBoundsTest : public EngineTest {};

TEST_F(RendererBoundsTest, MeshRendererCarriesMeshBoundsIntoTheWorld) {
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
        Vector3 center, size;
    };
    // World bounds stay aligned to the axes, so a turn changes their size. A quarter about Y swaps
    // 2 by 4 into 4 by 2. At 45 degrees, half extents 1 and 2 give (1 + 2) * cos 45 = 2.12 along
    // both X and Z, hence a full size of 3 * sqrt(2), about 4.24.
    const Case cases[] = {
        {"placed", {5, 1, 0}, {0, 0, 0}, {1, 1, 1}, {5, 1, 0}, {2, 0, 4}},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {3, 1, 0.5f}, {0, 0, 0}, {6, 0, 2}},
        {"turned a quarter about Y", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {4, 0, 2}},
        {"turned 45 degrees about Y",
         {0, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {0, 0, 0},
         {3 * std::sqrt(2.0f), 0, 3 * std::sqrt(2.0f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = Node::Create("Quad");
        node->setPosition(c.position);
        node->setEulerAngles(c.euler);
        node->setLocalScale(c.scale);
        // The mesh sits on the filter, and the renderer finds it through the node they share.
        node->AddComponent<render::MeshFilter>()->sharedMesh = Quad();
        auto renderer = node->AddComponent<render::MeshRenderer>();
        ExpectBounds(renderer->bounds(), c.center, c.size);
    }
}

// Empty bounds still have a place: size zero at the node's position, not at the world origin. That
// holds for a line without points too.
TEST_F(RendererBoundsTest, RenderersWithoutGeometrySitEmptyAtTheirNode) {
    auto node = Node::Create("Empty");
    node->setPosition(Vector3(1, 2, 3));
    ExpectBounds(node->AddComponent<render::MeshRenderer>()->bounds(), {1, 2, 3}, {0, 0, 0});
    ExpectBounds(node->AddComponent<render::SkinnedMeshRenderer>()->bounds(), {1, 2, 3}, {0, 0, 0});
    ExpectBounds(node->AddComponent<render::LineRenderer>()->bounds(), {1, 2, 3}, {0, 0, 0});
}

TEST_F(RendererBoundsTest, SkinnedRendererUsesItsLocalBounds) {
    auto node = Node::Create("Skin");
    node->setPosition(Vector3(0, 1, 0));
    auto skin = node->AddComponent<render::SkinnedMeshRenderer>();
    skin->setSharedMesh(Quad());
    // No localBounds has been set yet, so the box is that of the quad, moved up by the node.
    ExpectBounds(skin->bounds(), {0, 1, 0}, {2, 0, 4});
    // The second argument is the full size. The centre adds to the node's position, 1 + 1 = 2 in
    // Y, and the quad's own extent no longer counts.
    skin->localBounds = Bounds(Vector3(0, 1, 0), Vector3(1, 2, 1));
    ExpectBounds(skin->bounds(), {0, 2, 0}, {1, 2, 1});
}

TEST_F(RendererBoundsTest, LineRendererPointsInWorldOrLocalSpace) {
    auto node = Node::Create("Line");
    node->setPosition(Vector3(10, 0, 0));
    auto line = node->AddComponent<render::LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 4}});
    line->startWidth = 0.5f;
    line->endWidth = 1.0f;
    line->widthMultiplier = 2.0f;  // widest is 2: grows 1 each way
    // World space is the starting mode, so the node's X of 10 has no effect. The points span 0 to
    // 4 in Z; growing by 1 at both ends gives -1 to 5, a size of 6, and 2 in X and Y.
    ExpectBounds(line->bounds(), {0, 0, 2}, {2, 2, 6});
    line->useWorldSpace = false;
    // The same points are now relative to the node, so the box keeps its size and moves to X = 10.
    ExpectBounds(line->bounds(), {10, 0, 2}, {2, 2, 6});
}

TEST_F(RendererBoundsTest, LinePositionsAreBoundsChecked) {
    auto line = Node::Create("Line")->AddComponent<render::LineRenderer>();
    line->setPositionCount(2);
    line->SetPosition(1, Vector3(1, 2, 3));
    // With two positions, index 2 is one past the end. This write and the one at -1 are ignored
    // without changing the count.
    line->SetPosition(2, Vector3(9, 9, 9));
    line->SetPosition(-1, Vector3(9, 9, 9));
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
    // Reading out of range gives the zero vector instead of failing.
    EXPECT_EQ(line->GetPosition(5), Vector3(0));
    // A negative count is treated as 0 and empties the line.
    line->setPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
