// Navigation meshes from packages: the runtime loader registers a packaged .navmesh asset, and a
// script moves fifty characters across it to their goals, round the pillars, with none stuck.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "assets/scenes/NavMeshRuntimeLoader.h"
#include "client/ScriptSurface.h"
#include "lua/libs/movement/MoveComponent.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshDataFile.h"
#include "platform/nav/NavTestFloors.h"
#include "platform/physics/BoxCollider.h"

namespace stalwyn::test {
namespace {

// Location of the asset as the loader asks for it: lower case and without the extension, though
// SetUp writes the file as Arena.navmesh.
constexpr const char* kArena = "assets/res/extra/arena";
constexpr int kAgents = 50;

/// Pillars 4 m square on a 20 m grid, left out of the 100 x 100 m floor.
std::vector<FloorHole> Pillars() {
    std::vector<FloorHole> holes;
    // Gives 3 x 5 = 15 holes centred on multiples of 20. For i = 1, j = -2 the hole runs from 18
    // to 22 and from -42 to -38; i = j = 0 covers the origin, which the query test relies on.
    for (int i = -1; i <= 1; ++i)
        for (int j = -2; j <= 2; ++j)
            holes.push_back({i * 20.0f - 2, j * 20.0f - 2, i * 20.0f + 2, j * 20.0f + 2});
    return holes;
}

class NavMeshPackageTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterScriptSurface();
        // The callback writes the mesh into the source folder, so the floor reaches the loader
        // through the package like other content.
        InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/extra/Arena.navmesh",
                      nav::NavMeshDataFile::Write(*GridFloor(-50, -50, 50, 50, 2.0f, Pillars())));
        });
    }
    void TearDown() override {
        // Nodes go first, while the script state and the navigation data their components may use
        // still exist.
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        state_.reset();
        nav::NavMesh::RemoveAllNavMeshData();
        AssetsTest::TearDown();
    }
    std::shared_ptr<NavMeshRuntimeLoader> LoadArena() {
        auto n = engine::Node::Create("NavLoader");
        nodes_.push_back(n);
        // The node stays inactive until the locations are set, because activation starts the
        // loading. Added to an active node, the loader would start with an empty list.
        n->SetActive(false);
        auto loader = n->AddComponent<NavMeshRuntimeLoader>();
        loader->navMeshDataLocations = {kArena};
        n->SetActive(true);
        // Loading takes several frames. A timeout is recorded as a failure but the loader is still
        // returned, so callers check instances() themselves where they need it.
        EXPECT_TRUE(StepUntil([&] { return !loader->instances().empty(); }));
        return loader;
    }
    std::shared_ptr<engine::Node> Make(const std::string& name, Vector3 at) {
        auto n = engine::Node::Create(name);
        n->setPosition(at);
        // Keeps the node alive and records creation order, which the final position check uses to
        // find each agent.
        nodes_.push_back(n);
        return n;
    }
    lua_State* L() {
        // Uses the live script state if there is one and otherwise creates one owned by the
        // fixture. Run goes straight to the current state, so L() has to come first.
        if (lua::LuaState* live = lua::LuaState::Current()) return live->L();
        state_ = std::make_unique<lua::LuaState>();
        return state_->L();
    }
    void Run(const std::string& code) {
        try {
            lua::LuaState::Current()->DoString(code, "=scene");
        } catch (const lua::LuaException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
    std::unique_ptr<lua::LuaState> state_;
};

TEST_F(NavMeshPackageTest, ThePackagedMeshLoadsAndAnswersQueries) {
    auto loader = LoadArena();
    ASSERT_EQ(loader->instances().size(), 1u);
    nav::NavMeshHit hit;
    EXPECT_TRUE(nav::NavMesh::SamplePosition({-40, 0, -40}, hit, 0.5f, nav::AllAreas));
    // The pillar reaches 2 m from the origin, so a search radius of 0.5 m finds no floor.
    EXPECT_FALSE(nav::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, nav::AllAreas)) << "a pillar";
    nav::NavMeshPath path;
    ASSERT_TRUE(nav::NavMesh::CalculatePath({-10, 0, 0}, {10, 0, 0}, nav::AllAreas, path));
    EXPECT_EQ(path.status, nav::NavMeshPathStatus::PathComplete);
    // A straight path has two corners, start and end; any more prove a bend.
    EXPECT_GT(path.corners.size(), 2u) << "round the pillar at the centre";

    // Disabling the loader takes the mesh away again.
    loader->setEnabled(false);
    EXPECT_FALSE(nav::NavMesh::SamplePosition({-40, 0, -40}, hit, 0.5f, nav::AllAreas));
}

TEST_F(NavMeshPackageTest, AScriptedSceneBringsFiftyCharactersToTheirGoals) {
    LoadArena();
    // A box 1 m high centred at -0.5 has its top at y = 0, the height at which the agents start.
    auto ground = Make("Ground", {0, -0.5f, 0});
    ground->AddComponent<physics::BoxCollider>()->size = {100, 1, 100};

    lua_State* state = L();
    lua_newtable(state);
    // Start z runs from -45 to -45 + 49 * 1.8 = 43.2. Lua arrays begin at 1, hence i + 1, and
    // lua_rawseti pops the node, leaving the table on top for the next round.
    for (int i = 0; i < kAgents; ++i) {
        // Starts along the west edge, goals along the east edge in reverse order: the paths cross
        // the field and wind between the pillars.
        auto n = Make("Agent" + std::to_string(i), {-46.0f, 0.0f, -45.0f + i * 1.8f});
        lua::LuaType<std::shared_ptr<engine::Node>>::Push(state, n);
        lua_rawseti(state, -2, i + 1);
    }
    lua_setglobal(state, "agents");
    Run(R"(
        movers, arrived, broken = {}, 0, 0
        for i, node in ipairs(agents) do
            movers[i] = LuaStaticFunctions.AddMoveComponent(node)
            movers[i].maxSpeed = 7
        end
    )");
    Step();  // the movers start
    // With 50 movers, the first goes to z = -45 + 49 * 1.8 = 43.2 and the last to -45. The
    // callback's flag is true for a broken walk, and the two outcomes are counted apart.
    Run(R"(
        for i, move in ipairs(movers) do
            local z = -45 + (#movers - i) * 1.8
            move:NavigateToTarget(46, 0, z, function(b)
                if b then broken = broken + 1 else arrived = arrived + 1 end
            end, 0.3)
        end
    )");
    lua_State* s = L();
    // Pops what it reads, so calling it every frame does not grow the stack. A global that is not
    // a number reads as 0.
    auto count = [&](const char* name) {
        lua_getglobal(s, name);
        const auto n = lua_tointeger(s, -1);
        lua_pop(s, 1);
        return n;
    };
    // About 100 m at 7 m/s: well within 60 s of game time.
    for (int frame = 0; frame < 60 * 60 && count("arrived") < kAgents; ++frame) Step();
    // The wait loop also ends when its frames run out, so the count is checked again here.
    EXPECT_EQ(count("arrived"), kAgents);
    EXPECT_EQ(count("broken"), 0);
    for (int i = 0; i < kAgents; ++i) {
        const auto& n = nodes_[1 + 1 + i];  // after the loader's node and the ground
        // Same goal as in the script, shifted to indices from 0: agent 0 is mover 1 and ends at z
        // = 43.2.
        const Vector3 goal(46.0f, 0.0f, -45.0f + (kAgents - 1 - i) * 1.8f);
        const Vector3 at = n->position();
        // Height is ignored. The 0.3 is the distance passed to NavigateToTarget, and 0.6 is extra
        // tolerance.
        EXPECT_LT(glm::length(Vector3(at.x, 0, at.z) - goal), 0.3f + 0.6f) << n->name();
        auto move = n->GetComponent<MoveComponent>();
        ASSERT_TRUE(move);
        EXPECT_TRUE(move->isStop()) << n->name();
    }
}

}  // namespace
}  // namespace stalwyn::test
