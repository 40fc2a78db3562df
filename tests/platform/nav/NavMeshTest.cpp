// The navigation-mesh registry: adding placed data, removing it, counts and the triangulation.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using nav::NavMesh;
using nav::NavMeshData;

// A right triangle with its legs along +X and +Z; the checks below rely on these corners. EXPECT
// is used because ASSERT cannot stand in a function that returns a value.
std::shared_ptr<NavMeshData> Triangle() {
    auto data = std::make_shared<NavMeshData>("Floor");
    EXPECT_TRUE(data->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}));
    return data;
}

class NavMeshTest : public EngineTest {
protected:
    void TearDown() override {
        // The registry is static, so data left in it would be counted by the next test.
        NavMesh::RemoveAllNavMeshData();
        EngineTest::TearDown();
    }
};

TEST_F(NavMeshTest, GeometryMustBeConsistent) {
    auto data = Triangle();
    // Refused in turn: indices beyond the only vertex, an index count that is no multiple of
    // three, and a negative index.
    EXPECT_FALSE(data->SetGeometry({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_FALSE(data->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));
    EXPECT_FALSE(data->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}));
    // A refused call leaves the geometry set before it untouched.
    EXPECT_EQ(data->vertices().size(), 3u);
    EXPECT_EQ(data->triangles(), (std::vector<int>{0, 1, 2}));
}

TEST_F(NavMeshTest, AddedDataIsPlacedAndCountedUntilRemoved) {
    auto data = Triangle();
    auto atOrigin = NavMesh::AddNavMeshData(data);
    auto moved = NavMesh::AddNavMeshData(data, Vector3(10, 0, 0), math::Euler(Vector3(0, 90, 0)));
    EXPECT_TRUE(atOrigin.valid());
    EXPECT_TRUE(moved.valid());
    EXPECT_NE(atOrigin.id, moved.id);
    EXPECT_EQ(NavMesh::instanceCount(), 2);

    auto tri = NavMesh::CalculateTriangulation();
    ASSERT_EQ(tri.vertices.size(), 6u);
    // Indices are shifted by the vertices already written: the second copy's 0, 1, 2 become 3, 4,
    // 5.
    EXPECT_EQ(tri.indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The second copy turned a quarter about Y: +X goes to -Z.
    EXPECT_NEAR(glm::length(tri.vertices[4] - Vector3(10, 0, -1)), 0.0f, 1e-5f);
    // The corner (0, 0, 1) turns to (1, 0, 0) and then moves by 10 to (11, 0, 0).
    EXPECT_NEAR(glm::length(tri.vertices[5] - Vector3(11, 0, 0)), 0.0f, 1e-5f);

    NavMesh::RemoveNavMeshData(atOrigin);
    EXPECT_FALSE(atOrigin.valid());
    EXPECT_EQ(NavMesh::CalculateTriangulation().vertices.size(), 3u);
    NavMesh::RemoveNavMeshData(atOrigin);  // twice: ignored
    moved.Remove();
    // Remove also clears the id in the handle it is called on.
    EXPECT_EQ(moved.id, 0);
    EXPECT_EQ(NavMesh::instanceCount(), 0);
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
}

TEST_F(NavMeshTest, MissingOrDestroyedDataRegistersNothing) {
    EXPECT_FALSE(NavMesh::AddNavMeshData(nullptr).valid());
    auto data = Triangle();
    auto instance = NavMesh::AddNavMeshData(data);
    // The data dies while it is still registered, so the triangulation has to pass over an
    // instance whose data is gone.
    engine::Object::DestroyImmediate(data);
    EXPECT_FALSE(NavMesh::AddNavMeshData(data).valid());
    EXPECT_TRUE(NavMesh::CalculateTriangulation().vertices.empty());
    EXPECT_FALSE(nav::NavMeshDataInstance{}.valid());
    instance.Remove();
}

TEST_F(NavMeshTest, SurfaceRegistersItsDataWhileEnabled) {
    auto node = engine::Node::Create("Scene");
    node->setPosition(Vector3(0, 5, 0));
    // The node is inactive while the surface is added, so the data can be set before the surface
    // is first enabled.
    node->SetActive(false);
    auto surface = node->AddComponent<nav::NavMeshSurface>();
    surface->navMeshData = Triangle();
    EXPECT_EQ(NavMesh::instanceCount(), 0);

    node->SetActive(true);
    EXPECT_EQ(NavMesh::instanceCount(), 1);
    // The triangle's first corner is the origin, so this value is the node's own position.
    EXPECT_EQ(NavMesh::CalculateTriangulation().vertices[0], Vector3(0, 5, 0));

    surface->setEnabled(false);
    EXPECT_EQ(NavMesh::instanceCount(), 0);
    surface->navMeshData = nullptr;
    // Enabling a surface without data is allowed and registers nothing.
    surface->setEnabled(true);
    EXPECT_EQ(NavMesh::instanceCount(), 0);
    surface->navMeshData = Triangle();
    // The surface is already enabled when it gets this data, so registration is asked for by hand.
    surface->AddData();
    surface->AddData();  // replaces its own registration
    EXPECT_EQ(NavMesh::instanceCount(), 1);
    // Destroying the node must end the registration too, or the registry would keep data with no
    // owner.
    engine::Object::DestroyImmediate(node);
    EXPECT_EQ(NavMesh::instanceCount(), 0);
}

}  // namespace
}  // namespace stalwyn::test
