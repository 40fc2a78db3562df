// Mesh outlines: which open edges form which loops, in which order, and the lines made of them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "assets/sceneobjects/MeshVertexLineRenderer.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Node;
using Loops = std::vector<std::vector<Vector3>>;

/// Vertex i sits at (i, 0, 0), so a point names its index.
std::vector<Vector3> Line(int count) {
    std::vector<Vector3> out;
    // Floats hold these small whole numbers exactly, so Indices can turn x back into the index
    // without rounding trouble.
    for (int i = 0; i < count; ++i) out.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return out;
}

// Reads only x, so it is meaningful just for vertices made by Line: the point (3, 0, 0) becomes 3.
// Meshes with real coordinates have to be compared point by point instead.
std::vector<std::vector<int>> Indices(const Loops& loops) {
    std::vector<std::vector<int>> out;
    for (const auto& loop : loops) {
        out.emplace_back();
        for (const auto& p : loop) out.back().push_back(static_cast<int>(p.x));
    }
    return out;
}

/// The outline exactly as described: every edge compared with every later edge, then a linear
/// search for each next edge. The fast version must give the same loops in the same order.
std::vector<std::vector<int>> QuadraticOutline(const std::vector<int>& triangles) {
    std::vector<std::pair<int, int>> edges;
    // Adding 2 to i, not subtracting from size(), keeps the test correct for an empty list, where
    // an unsigned subtraction would wrap round. One or two leftover indices form no edge.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        edges.push_back({triangles[i], triangles[i + 1]});
        edges.push_back({triangles[i + 1], triangles[i + 2]});
        edges.push_back({triangles[i + 2], triangles[i]});
    }
    // Flags are collected first and applied afterwards, so an edge found shared is still there to
    // be compared with later copies.
    std::vector<bool> shared(edges.size(), false);
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const auto [a, b] = edges[i];
            const auto [c, d] = edges[j];
            // Direction does not matter, and both partners are marked. With an edge in three
            // triangles each copy is marked, so none survives as open: in "fin of three" all three
            // 0-1 edges go.
            if ((a == c && b == d) || (a == d && b == c)) shared[i] = shared[j] = true;
        }
    // Open edges keep the order of the triangle list. Both the starting edge of each loop and the
    // choice at a branch depend on that order.
    std::vector<std::pair<int, int>> open;
    for (size_t i = 0; i < edges.size(); ++i)
        if (!shared[i]) open.push_back(edges[i]);
    std::vector<std::vector<int>> loops;
    while (!open.empty()) {
        // The first edge left gives two points in its own direction. The single triangle 2, 0, 1
        // therefore starts at 2 and not at the lowest index.
        std::vector<int> loop{open[0].first, open[0].second};
        // Erasing from the front keeps the remaining order. Swapping in the last edge would be
        // cheaper but would change which loop comes next.
        open.erase(open.begin());
        for (;;) {
            const int last = loop.back();
            // An edge may be entered from either end, and the earliest match wins. In "fin of
            // three" the open edges are 1-2, 2-0, 1-3, 3-0, 1-4, 4-0; standing at 0, the walk
            // takes 3-0 before 4-0, giving 1, 2, 0, 3.
            auto it = open.begin();
            while (it != open.end() && it->first != last && it->second != last) ++it;
            // A dead end still yields a loop, as with 1, 4, 0 in the fin case, where no edge is
            // left at 0.
            if (it == open.end()) break;
            // For an edge from a vertex to itself, both ends equal last and the same index is
            // added again. The triangle 2, 2, 5 leaves only 2-2 open and gives the loop 2, 2.
            const int other = it->first == last ? it->second : it->first;
            open.erase(it);
            // The closing edge is used up but the first point is not repeated: the quad walks 0-1,
            // 1-2, 2-3, and 3-0 ends it as 0, 1, 2, 3.
            if (other == loop.front()) break;
            loop.push_back(other);
        }
        loops.push_back(loop);
    }
    return loops;
}

class MeshVertexLineRendererTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // Sorts console lines by type: errors into errors_, everything else into messages_. The
        // callback captures this, so it must be removed before the fixture goes away.
        subscription_ = engine::Console::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                (type == engine::LogType::Error ? errors_ : messages_).push_back(text);
            });
    }
    void TearDown() override {
        // Unsubscribing comes before the base teardown, so nothing logged there reaches the two
        // lists.
        engine::Console::Unsubscribe(subscription_);
        EngineTest::TearDown();
    }

    engine::Console::SubscriptionId subscription_ = 0;
    std::vector<std::string> messages_, errors_;
};

TEST_F(MeshVertexLineRendererTest, OutlineLoopsComeInEdgeOrder) {
    const struct {
        const char* name;
        std::vector<int> triangles;
        std::vector<std::vector<int>> loops;
    } cases[] = {
        {"single quad", {0, 1, 2, 0, 2, 3}, {{0, 1, 2, 3}}},
        {"one triangle", {2, 0, 1}, {{2, 0, 1}}},
        {"two separate quads", {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
        // Three triangles on one edge: the first loop takes the first edge touching 0, the
        // rest is a chain that ends where no edge goes on.
        {"fin of three", {0, 1, 2, 0, 1, 3, 0, 1, 4}, {{1, 2, 0, 3}, {1, 4, 0}}},
        // Edges shared in the same direction count as shared too.
        {"quad with flipped second triangle", {0, 1, 2, 2, 0, 3}, {{0, 1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Line(8) supplies indices 0 to 7, enough for the largest case, the two separate quads.
        const auto loops = MeshVertexLineRenderer::TrianglesAndVerticesEdge(Line(8), c.triangles);
        EXPECT_EQ(Indices(loops), c.loops);
        // Holding the reference to the same handwritten answers gives the random comparison below
        // a checked basis.
        EXPECT_EQ(Indices(loops), QuadraticOutline(c.triangles));
    }
    // Each case has at least one open edge, so the "not any valid line" message must stay away.
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(MeshVertexLineRendererTest, PointsAreTheVerticesOfTheLoop) {
    const std::vector<Vector3> quad{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const auto loops = MeshVertexLineRenderer::TrianglesAndVerticesEdge(quad, {0, 1, 2, 0, 2, 3});
    EXPECT_EQ(loops, (Loops{quad}));
}

TEST_F(MeshVertexLineRendererTest, AClosedMeshLogsAndGivesNoLoop) {
    // A tetrahedron: every edge belongs to two faces.
    const std::vector<int> tetra{0, 1, 2, 0, 3, 1, 1, 3, 2, 2, 3, 0};
    EXPECT_TRUE(MeshVertexLineRenderer::TrianglesAndVerticesEdge(Line(4), tetra).empty());
    // Comparing the whole list demands exactly one message. Finding it in messages_ also shows
    // that a closed mesh is not logged as an error.
    EXPECT_EQ(messages_, std::vector<std::string>{"Calculate wrong, there is not any valid line"});
}

TEST_F(MeshVertexLineRendererTest, BadIndicesAreAnErrorForTheMesh) {
    // Line(4) makes 0 to 3 the valid indices, so 4 is the first one past the end. The third case
    // has five indices, one short of two triangles.
    const struct {
        const char* name;
        std::vector<int> triangles;
    } cases[] = {
        {"index past the vertices", {0, 1, 4}},
        {"negative index", {0, -1, 2}},
        {"partial triangle", {0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // errors_ grows over the whole test, so it is emptied for each case to make the count of
        // one mean this mesh alone.
        errors_.clear();
        EXPECT_TRUE(MeshVertexLineRenderer::TrianglesAndVerticesEdge(Line(4), c.triangles).empty());
        EXPECT_EQ(errors_.size(), 1u);
    }
}

TEST_F(MeshVertexLineRendererTest, MatchesTheQuadraticOutlineOnRandomMeshes) {
    // A fixed seed repeats the same 200 meshes in every run, so a failing round number can be
    // reproduced.
    std::mt19937 random(1234);
    for (int round = 0; round < 200; ++round) {
        const int vertexCount = 3 + static_cast<int>(random() % 12);
        std::vector<int> triangles(3 * (1 + random() % 20));
        for (int& index : triangles) index = static_cast<int>(random() % vertexCount);
        SCOPED_TRACE(round);
        EXPECT_EQ(
            Indices(MeshVertexLineRenderer::TrianglesAndVerticesEdge(Line(vertexCount), triangles)),
            QuadraticOutline(triangles));
    }
}

TEST_F(MeshVertexLineRendererTest, AddLineMakesOneClosedLocalLinePerLoop) {
    auto mesh = std::make_shared<render::Mesh>();
    // Vertices 0 to 3 form a quad and 4 to 6 a separate triangle, so two loops are expected.
    mesh->setVertices(
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {5, 0, 0}, {6, 0, 0}, {6, 0, 1}});
    ASSERT_TRUE(mesh->setTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6}));
    auto material = std::make_shared<render::Material>("Unlit/Line");
    auto parent = Node::Create("Floor");
    // Moving the parent off the origin separates local from world space: a line built from world
    // positions would show the extra 3 in its points.
    parent->setPosition(Vector3(3, 3, 3));

    const auto lines = MeshVertexLineRenderer::AddLine(mesh, 0.2f, 0.5f, material, parent);
    ASSERT_EQ(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& line = *lines[i];
        EXPECT_EQ(line.node()->name(), "MeshVertexLine_" + std::to_string(i));
        EXPECT_EQ(line.node()->parent(), parent.get());
        EXPECT_EQ(line.node()->localPosition(), Vector3(0));
        EXPECT_FALSE(line.useWorldSpace);
        EXPECT_TRUE(line.loop);
        EXPECT_FLOAT_EQ(line.widthMultiplier, 0.2f);
        EXPECT_EQ(line.alignment, render::LineAlignment::View);
        EXPECT_EQ(line.textureMode, render::LineTextureMode::Tile);
        EXPECT_EQ(line.sharedMaterial(), material);
        EXPECT_EQ(line.shadowCastingMode, render::ShadowCastingMode::Off);
        EXPECT_FALSE(line.receiveShadows);
        EXPECT_FALSE(line.allowOcclusionWhenDynamic);
        EXPECT_EQ(line.motionVectorGenerationMode,
                  render::MotionVectorGenerationMode::ForceNoMotion);
        EXPECT_EQ(line.lightProbeUsage, render::LightProbeUsage::Off);
        EXPECT_EQ(line.reflectionProbeUsage, render::ReflectionProbeUsage::Off);
    }
    // The 0.5 passed to AddLine is added to y, so (1, 0, 1) becomes (1, 0.5, 1), while x and z
    // stay as in the mesh.
    EXPECT_EQ(lines[0]->GetPositions(),
              (std::vector<Vector3>{{0, 0.5f, 0}, {1, 0.5f, 0}, {1, 0.5f, 1}, {0, 0.5f, 1}}));
    EXPECT_EQ(lines[1]->GetPositions(),
              (std::vector<Vector3>{{5, 0.5f, 0}, {6, 0.5f, 0}, {6, 0.5f, 1}}));

    EXPECT_TRUE(MeshVertexLineRenderer::AddLine(nullptr, 1, 0, material, parent).empty());
}

TEST_F(MeshVertexLineRendererTest, DeleteLineRemovesOnlyTheLineChildren) {
    auto parent = Node::Create("Floor");
    auto keep = Node::Create("Decal", parent);
    auto own = Node::Create("MeshVertexLine_0", parent);
    // The text stands at the end of this name, not at its start, so the expected removal shows
    // that a match anywhere in the name counts.
    auto renamed = Node::Create("OldMeshVertexLine", parent);
    MeshVertexLineRenderer::DeleteLine(parent);
    // A null parent must be accepted without effect.
    MeshVertexLineRenderer::DeleteLine(nullptr);
    // Running a frame before the checks lets them hold whether nodes are destroyed at once or at
    // the end of the frame.
    Step();
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_FALSE(own->IsAlive());
    EXPECT_FALSE(renamed->IsAlive());
    EXPECT_EQ(parent->childCount(), 1);
}

}  // namespace
}  // namespace stalwyn::test
