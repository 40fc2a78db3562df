// Queries over the Recast-built mesh: sampling points, planning paths round holes and to
// unreachable islands, area names, agents following their paths, carving obstacles, and the
// package file of navigation-mesh data.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavTestFloors.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using nav::NavMesh;

// Adds up the straight pieces between neighbouring corners. A path with no corners or only one has
// length zero, because the loop starts at the second.
float Length(const nav::NavMeshPath& path) {
    float sum = 0.0f;
    for (size_t i = 1; i < path.corners.size(); ++i)
        sum += glm::length(path.corners[i] - path.corners[i - 1]);
    return sum;
}

// Nodes made through Make are kept here so that they live for the whole test and are destroyed in
// a known order after it.
class NavQueryTest : public EngineTest {
protected:
    void TearDown() override {
        // Nodes go first, so agents and obstacles are gone before the mesh they work on is taken
        // away and the engine shuts down.
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        NavMesh::RemoveAllNavMeshData();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> Make(const char* name, Vector3 at) {
        auto n = engine::Node::Create(name);
        // The position is set before the caller adds a component, so an agent or obstacle starts
        // out in the right place.
        n->setPosition(at);
        nodes_.push_back(n);
        return n;
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
};

TEST_F(NavQueryTest, SamplingFindsTheNearestPointWithinTheDistance) {
    nav::NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, nav::AllAreas)) << "no mesh yet";
    NavMesh::AddNavMeshData(GridFloor(-10, -10, 10, 10));
    ASSERT_TRUE(NavMesh::SamplePosition({1, 0.5f, 1}, hit, 1, nav::AllAreas));
    EXPECT_NEAR(hit.position.x, 1, 0.05);
    EXPECT_NEAR(hit.position.y, 0, 0.15);
    EXPECT_NEAR(hit.position.z, 1, 0.05);
    // The mask holds one bit per area: area 0, Walkable, gives 1 << 0 = 1.
    EXPECT_EQ(hit.mask, 1);
    // 3 m beyond the edge: found within 5, not within 1.
    EXPECT_FALSE(NavMesh::SamplePosition({13, 0, 0}, hit, 1, nav::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition({13, 0, 0}, hit, 5, nav::AllAreas));
    // The result is the point on the floor's edge at x = 10, not the position that was asked for.
    EXPECT_NEAR(hit.position.x, 10, 0.3);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5, 0)) << "an empty area mask";
    // A negative distance finds nothing, even for a point that lies on the mesh.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1, nav::AllAreas));
}

TEST_F(NavQueryTest, PathsGoRoundHolesAndEndShortOfIslands) {
    // A wall of holes across the middle with a gap at x > 6.
    NavMesh::AddNavMeshData(GridFloor(-10, -10, 10, 10, 1.0f, {{-10, -1, 6, 1}}));
    nav::NavMeshPath path;
    // The start and the goal are on either side of the wall. The shortest way bends at its end
    // near x = 6: about 11.7 m there, 2 m past it and 11.7 m back, some 25.4 m in all.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_GT(Length(path), 20.0f) << "round the wall through the gap, not 10 m straight";
    EXPECT_NEAR(path.corners.back().z, 5, 0.1);

    // An island 10 m away: a partial path that ends on the reachable side.
    NavMesh::AddNavMeshData(GridFloor(20, -2, 24, 2));
    // The same path object is passed again, so every call has to replace the status and corners of
    // the one before. A partial path still returns true; callers must look at the status to learn
    // whether the goal was reached.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {22, 0, 0}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathPartial);
    // The first floor ends at x = 10; the half metre allows for rounding at its edge.
    EXPECT_LT(path.corners.back().x, 10.5f);

    // Unlike the island, this goal has no mesh near it at all, so there is nothing to plan
    // towards: the call fails and the old corners are cleared.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {50, 0, 50}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavQueryTest, AreaNamesAreTheBuiltInOnes) {
    EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), 2);
    // The lookup is case-sensitive, and -1 stands for an unknown name because 0 is a real area.
    EXPECT_EQ(NavMesh::GetAreaFromName("walkable"), -1);
}

TEST_F(NavQueryTest, AnAgentDrivingItsNodeArrivesAndStops) {
    NavMesh::AddNavMeshData(GridFloor(-10, -10, 10, 10, 1.0f, {{-10, -1, 6, 1}}));
    auto node = Make("Agent", {-5, 0, -5});
    auto agent = node->AddComponent<nav::NavMeshAgent>();
    agent->speed = 4;
    // The goal lies 30 m beyond the floor's edge. A refused destination leaves the agent without a
    // path.
    EXPECT_FALSE(agent->SetDestination({40, 0, 0})) << "far off the mesh";
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetDestination({-5, 0, 5}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), nav::NavMeshPathStatus::PathComplete);
    // The same wall as in the path test, so the way is much longer than the 10 m straight across.
    // No step has run yet: the path is ready when SetDestination returns.
    const float start = agent->remainingDistance();
    EXPECT_GT(start, 20.0f);
    Step(30);
    // Only some progress is asked for here; the next 600 steps have to cover the rest of the way.
    EXPECT_LT(agent->remainingDistance(), start - 1.5f);
    Step(60 * 10);
    EXPECT_NEAR(node->position().x, -5, 0.2);
    EXPECT_NEAR(node->position().z, 5, 0.2);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0.0f));
    // The path is dropped by hand, and the remaining distance must then read zero and not keep its
    // last value.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavQueryTest, AnAgentSteeredByItsOwnerFollowsTheReportedPosition) {
    NavMesh::AddNavMeshData(GridFloor(-10, -10, 10, 10));
    auto node = Make("Agent", {0, 0, 0});
    auto agent = node->AddComponent<nav::NavMeshAgent>();
    // The agent now plans and steers but leaves the node alone; its owner reports back through
    // setNextPosition.
    agent->updatePosition = false;
    agent->speed = 6;
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // The goal lies straight along +X, so the wanted velocity is the full speed of 6 on x and
    // nothing on z. It can be read before the first step.
    const Vector3 v = agent->desiredVelocity();
    EXPECT_NEAR(v.x, 6, 0.01);
    EXPECT_NEAR(v.z, 0, 0.01);
    Step();
    EXPECT_EQ(node->position(), Vector3(0, 0, 0)) << "the owner moves the node";
    agent->setNextPosition({4.6f, 0, 0});
    // From 4.6 to the goal at 5 is 0.4 m, which is inside the stopping distance of 0.5 m.
    EXPECT_NEAR(agent->remainingDistance(), 0.4f, 0.05);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0.0f)) << "within the stopping distance";
    // A jump across the mesh places the agent anew and plans again from there.
    agent->setNextPosition({-8, 0, 0});
    EXPECT_NEAR(agent->nextPosition().x, -8, 0.1);
    // The destination outlives the jump: from -8 to 5 is 13 m. No step runs in between, so the new
    // distance is available at once.
    EXPECT_NEAR(agent->remainingDistance(), 13, 0.1);
}

TEST_F(NavQueryTest, CarvingObstaclesCutTheMeshUntilRemoved) {
    // A corridor 2 m wide: an obstacle in it blocks the way.
    NavMesh::AddNavMeshData(GridFloor(-10, -1, 10, 1, 0.5f));
    nav::NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathComplete);

    auto block = Make("Block", {0, 0.5f, 0});
    auto obstacle = block->AddComponent<nav::NavMeshObstacle>();
    obstacle->shape = nav::NavMeshObstacleShape::Capsule;
    // The corridor reaches only 1 m to either side of its middle, so a radius of 1.5 m closes it
    // from edge to edge.
    obstacle->radius = 1.5f;
    obstacle->height = 2;
    // Shape and size are set before carving is switched on. The next path is asked for without a
    // step, so the cut must already count by then.
    obstacle->setCarving(true);
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathPartial);
    // The path stops on the start's side of the obstacle, which stands at x = 0.
    EXPECT_LT(path.corners.back().x, 0.0f);

    // Switching the component off is enough to give the floor back; the node and its obstacle stay
    // alive.
    obstacle->setEnabled(false);
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathComplete);
}

TEST_F(NavQueryTest, AgentsPlanAgainWhenTheMeshChanges) {
    auto first = NavMesh::AddNavMeshData(GridFloor(-10, -1, 10, 1, 0.5f));
    auto node = Make("Agent", {-8, 0, 0});
    auto agent = node->AddComponent<nav::NavMeshAgent>();
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_NEAR(agent->remainingDistance(), 16, 0.1);
    // A second floor data instance replaces the first: the agent stands on the new mesh.
    NavMesh::AddNavMeshData(GridFloor(-10, -1, 10, 1, 0.5f));
    // The new floor is in place before the old one goes, so the agent is never without a mesh
    // under it.
    NavMesh::RemoveNavMeshData(first);
    // One step is all the agent gets to notice the change and plan again; the destination is not
    // set a second time.
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 16, 0.1);
}

TEST_F(NavQueryTest, TheFileFormatRoundTripsAndRefusesBadData) {
    auto floor = GridFloor(0, 0, 4, 4);
    const std::string text = nav::NavMeshDataFile::Write(*floor);
    // The span only points into the string. Where a C string is passed, the temporary std::string
    // lives until the end of the full expression, which covers the Parse call.
    auto bytes = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    auto back = nav::NavMeshDataFile::Parse("floor", bytes(text));
    // The name comes from the argument to Parse and not from the floor that was written, which is
    // called "Floor".
    EXPECT_EQ(back->name(), "floor");
    EXPECT_EQ(back->vertices(), floor->vertices());
    EXPECT_EQ(back->triangles(), floor->triangles());

    // In order: no JSON, no object, a foreign format, another version, coordinates that are no
    // multiple of three, an index past the only vertex, a negative index, a coordinate that is no
    // number, one that is far too large, and a fractional index.
    const char* bad[] = {
        "not json",
        "[1, 2, 3]",
        R"({"format": "other", "version": 1, "vertices": [], "triangles": []})",
        R"({"format": "stalwyn-navmesh", "version": 2, "vertices": [], "triangles": []})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 0], "triangles": []})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 0, 0], "triangles": [0, 0, 1]})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 0, 0], "triangles": [0, 0, -1]})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, "a", 0], "triangles": []})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 1e30, 0], "triangles": []})",
        R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 0, 0], "triangles": [0, 0, 0.5]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(nav::NavMeshDataFile::Parse("bad", bytes(text)), std::runtime_error);
    }
    // Values of the wrong type are runtime errors naming the file and the key, not the JSON
    // library's own exceptions.
    const std::pair<const char*, const char*> typed[] = {
        {R"({"format": []})", "bad.format: expected a string, got an array"},
        {R"({"format": "stalwyn-navmesh", "version": "1"})", "bad.version: expected an integer"},
        {R"({"format": "stalwyn-navmesh", "version": 1, "vertices": {}, "triangles": []})", "bad.vertices: expected an array"},
        {R"({"format": "stalwyn-navmesh", "version": 1, "vertices": [0, 0, 0], "triangles": [0, 0, 1e300]})",
         "bad.triangles[2]: expected an integer"},
        {R"({"format": "stalwyn-navmesh", "version": 1e309})", "bad: not valid JSON"},
    };
    // Each message is searched for inside what(), so more text may surround it. 1e300 is valid
    // JSON but no integer, so the error names its place in the array; 1e309 is beyond the range of
    // a double, so parsing itself fails and no key is named.
    for (const auto& [text, message] : typed) {
        SCOPED_TRACE(text);
        try {
            nav::NavMeshDataFile::Parse("bad", bytes(text));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
