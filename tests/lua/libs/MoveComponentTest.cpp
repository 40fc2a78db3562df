// The movement component: free movement (acceleration, deceleration, straight-line targets),
// navigation over a Recast mesh (arrival by the stop test and by the no-progress test, closest
// points off the mesh, unreachable destinations), random destinations, teleports, the off-mesh
// check, and the depth limit; and the script surface driving them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/movement/DisplacementLimitBehaviour.h"
#include "lua/libs/movement/MoveComponent.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaStack.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTestFloors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace stalwyn::test {
namespace {

class MoveComponentTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
        auto ground = Make("Ground", {0, -0.5f, 0});
        ground->AddComponent<physics::BoxCollider>()->size = {200, 1, 200};
        auto camera = Make("MainCamera", {0, 10, -10});
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>();  // looks along +z
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        for (auto& n : nodes_) engine::Object::DestroyImmediate(n);
        nodes_.clear();
        nav::NavMesh::RemoveAllNavMeshData();
        LibsTest::TearDown();
    }
    std::shared_ptr<engine::Node> Make(const char* name, Vector3 at) {
        auto n = engine::Node::Create(name);
        n->setPosition(at);
        nodes_.push_back(n);
        return n;
    }
    /// A character with a started movement component.
    std::shared_ptr<MoveComponent> Character(Vector3 at) {
        auto move = Make("Hero", at)->AddComponent<MoveComponent>();
        Step();  // Start: controller and agent
        return move;
    }
    /// Records each call of a stop callback.
    MoveComponent::CallbackEvent Record() {
        return [this](bool broken) { calls.push_back(broken); };
    }
    /// Steps frames until the predicate holds (at most `frames`); the frames taken.
    template <class P>
    int StepUntil(P done, int frames = 60 * 30) {
        for (int i = 1; i <= frames; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    std::vector<bool> calls;
    std::vector<std::string> console;
    std::vector<std::shared_ptr<engine::Node>> nodes_;
    uint64_t consoleId_ = 0;
};

TEST_F(MoveComponentTest, StartAddsTheControllerAndADisabledAgent) {
    auto move = Character({0, 0, 0});
    ASSERT_TRUE(move->characterController());
    EXPECT_FLOAT_EQ(move->characterController()->height, 1.86f);
    EXPECT_FLOAT_EQ(move->characterController()->radius, 0.15f);
    ASSERT_TRUE(move->navMeshAgent());
    EXPECT_FALSE(move->navMeshAgent()->enabled());
    EXPECT_FALSE(move->navMeshAgent()->updatePosition);
    EXPECT_FLOAT_EQ(move->navMeshAgent()->radius, 0.01f);
    EXPECT_FALSE(move->obstacle());
    EXPECT_TRUE(move->isStop());
}

TEST_F(MoveComponentTest, FreeMovementAcceleratesToTopSpeedAndDeceleratesAfterStop) {
    auto move = Character({0, 0, 0});
    move->MoveDirection(0, 1);
    EXPECT_NEAR(move->moveDirection().z, 1, 1e-5);
    Step(24);  // 0.4 s: half way
    EXPECT_NEAR(move->speed, 3, 0.01);
    Step(24);
    EXPECT_NEAR(move->speed, 6, 1e-4);
    const float z = move->node()->position().z;
    EXPECT_GT(z, 2.0f);
    // The capsule's foot (centre 1, height 1.86) is 0.07 above the node: that foot stands on the
    // ground.
    EXPECT_NEAR(move->node()->position().y, -0.07f, 1e-4) << "standing on the ground";
    move->Stop(false);
    Step(6);
    EXPECT_NEAR(move->speed, 3, 0.01);
    Step(6);
    EXPECT_NEAR(move->speed, 0, 1e-4);
    const float stopped = move->node()->position().z;
    Step(10);
    EXPECT_FLOAT_EQ(move->node()->position().z, stopped);
}

TEST_F(MoveComponentTest, WithoutACameraTheDirectionIsZeroAndTheErrorLogged) {
    auto move = Character({0, 0, 0});
    engine::Object::DestroyImmediate(nodes_[1]);  // the camera
    move->MoveDirection(1, 0);
    EXPECT_TRUE(move->isRunning);
    EXPECT_EQ(move->moveDirection(), Vector3(0.0f));
    ASSERT_FALSE(logs->errors.empty());
    EXPECT_EQ(logs->errors.back(), "TransformStaticFunctions: Camera.main Cannot Find");
}

TEST_F(MoveComponentTest, AStraightLineTargetStopsOnArrivalOrOvershootWithFalse) {
    auto move = Character({0, 0, 0});
    move->MoveToTarget(0, 0, 3, Record());
    EXPECT_NEAR(move->node()->forward().z, 1, 1e-4);
    ASSERT_GT(StepUntil([&] { return !move->isRunning; }), 0);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_LE(glm::length(move->node()->position() - Vector3(0, 0, 3)), 0.2f);
    EXPECT_TRUE(std::isinf(move->target.x));

    // A target behind the way it runs: the first frame's distance grows, and it stops.
    calls.clear();
    move->MoveDirection(0, 1);
    Step(60);
    move->MoveToTarget(0, 0, move->node()->position().z - 0.05f, Record());
    move->MoveDirection(0, 1);  // keeps the target, runs away from it
    Step(2);
    EXPECT_FALSE(move->isRunning);
}

class NavigationTest : public MoveComponentTest {
protected:
    void SetUp() override {
        MoveComponentTest::SetUp();
        // A 40 x 40 m floor with a wall of holes across it, open at x > 10.
        nav::NavMesh::AddNavMeshData(GridFloor(-20, -20, 20, 20, 1.0f, {{-20, -1, 10, 1}}));
    }
};

TEST_F(NavigationTest, NavigationArrivesRoundTheWallAndCallsBackOnce) {
    auto move = Character({0, 0, -10});
    move->NavigateToTarget(0, 0, 10, Record(), 0.0f);
    EXPECT_TRUE(move->inNavigation());
    EXPECT_TRUE(move->navMeshAgent()->enabled());
    EXPECT_TRUE(move->isRunning);
    ASSERT_GT(StepUntil([&] { return !move->isRunning; }), 0);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_FALSE(move->inNavigation());
    EXPECT_FALSE(move->navMeshAgent()->enabled());
    EXPECT_LT(glm::length(move->node()->position() - Vector3(0, 0, 10)), 0.2f);
}

TEST_F(NavigationTest, TheStopTestNeedsMoreThanATenthOfASecondAtTheEnd) {
    auto move = Character({5, 0, 5});
    move->NavigateToTarget(5.01f, 0, 5, Record(), 0.5f);  // already within the stopping distance
    Step(6);
    EXPECT_TRUE(move->isRunning) << "0.1 s is not more than 0.1 s";
    Step(2);
    EXPECT_FALSE(move->isRunning);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(NavigationTest, ABlockedCharacterNearTheEndArrivesByTheNoProgressTest) {
    // A box just before the destination keeps the character about 0.4 m short of it.
    auto box = Make("Crate", {5.5f, 1, -10});
    box->AddComponent<physics::BoxCollider>()->size = {0.4f, 2, 4};
    auto move = Character({0, 0, -10});
    move->NavigateToTarget(5.6f, 0, -10, Record(), 0.0f);
    int stuckSince = -1;
    const int frames = StepUntil([&] {
        if (stuckSince < 0 && move->node()->position().x > 4.9f) stuckSince = 0;
        if (stuckSince >= 0) ++stuckSince;
        return !move->isRunning;
    });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_LT(move->node()->position().x, 5.2f);
    EXPECT_GE(stuckSince, 21) << "0.35 s without progress";
}

TEST_F(NavigationTest, APointOffTheMeshNavigatesToTheClosestPointWithinFive) {
    auto move = Character({15, 0, 15});
    move->NavigateToTarget(15, 0, 23, Record(), 0.0f);  // 3 m beyond the edge at z = 20
    EXPECT_TRUE(move->isRunning);
    EXPECT_NEAR(move->navMeshAgent()->destination().z, 20, 0.3);
    ASSERT_GT(StepUntil([&] { return !move->isRunning; }), 0);
    EXPECT_NEAR(move->node()->position().z, 20, 0.4);

    // Nothing within 5: no path, so the navigation fails at once (true, not the arrival value).
    calls.clear();
    move->NavigateToTarget(15, 0, 40, Record(), 0.0f);
    EXPECT_TRUE(move->isRunning);
    Step();
    EXPECT_FALSE(move->isRunning);
    EXPECT_EQ(calls, std::vector<bool>{true});
}

// A destination without a complete path fails the move: the stop callback hears true, not the
// arrival value, and the character does not walk to the end of the partial path.
TEST_F(NavigationTest, AnUnreachableDestinationFailsTheMoveInsteadOfArriving) {
    nav::NavMesh::AddNavMeshData(GridFloor(40, 0, 44, 4));  // an island
    auto move = Character({0, 0, -10});
    const Vector3 start = move->node()->position();
    move->NavigateToTarget(42, 0, 2, Record(), 0.0f);
    Step();
    EXPECT_FALSE(move->isRunning);
    EXPECT_EQ(calls, std::vector<bool>{true});
    Step(10);
    EXPECT_EQ(calls, std::vector<bool>{true}) << "called back once";
    EXPECT_LT(glm::length(move->node()->position() - start), 0.5f);
}

TEST_F(NavigationTest, ANewCommandBreaksANavigationOffWithTrue) {
    auto move = Character({0, 0, -10});
    move->NavigateToTarget(0, 0, 10, Record(), 0.0f);
    Step(10);
    move->MoveDirection(1, 0);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(move->inNavigation());
    EXPECT_TRUE(move->isRunning);

    // A second navigation command drops the first one's callback without a call.
    calls.clear();
    move->NavigateToTarget(0, 0, 10, Record(), 0.0f);
    move->NavigateToTarget(5, 0, -10, [this](bool b) { calls.push_back(!b); }, 0.0f);
    ASSERT_GT(StepUntil([&] { return !move->isRunning; }), 0);
    EXPECT_EQ(calls, std::vector<bool>{true}) << "only the second callback, with false";
}

TEST_F(NavigationTest, TeleportDuringNavigationCallsBackTrueOnce) {
    auto move = Character({0, 0, -10});
    move->NavigateToTarget(0, 0, 10, Record(), 0.0f);
    Step(5);
    move->Teleport(3, 0, -3);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_EQ(move->node()->position(), Vector3(3, 0, -3));
    EXPECT_FALSE(move->isRunning);
    EXPECT_FALSE(move->inNavigation());
    Step(30);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NavigationTest, RandomDestinationsLieWithinTheTimeRange) {
    auto move = Character({-10, 0, -10});
    EXPECT_TRUE(move->SetRandomReachablePosition(0.5f, 2.0f, 0.1f, Record()));
    EXPECT_TRUE(move->inNavigation());
    const Vector3 goal = move->navMeshAgent()->destination();
    EXPECT_LE(glm::length(goal - move->node()->position()), 12.0f + 0.1f);
    ASSERT_GT(StepUntil([&] { return !move->isRunning; }), 0);
    EXPECT_EQ(calls, std::vector<bool>{false});

    // No path on this floor can be 600 m long.
    console.clear();
    EXPECT_FALSE(move->SetRandomReachablePosition(100, 101, 0.1f, Record()));
    EXPECT_EQ(console, std::vector<std::string>{"Hero 未找到合适随机点"});

    move->Teleport(0, 0, 100);
    console.clear();
    EXPECT_FALSE(move->SetRandomReachablePosition(0.5f, 2, 0.1f, Record()));
    EXPECT_EQ(console, std::vector<std::string>{"Hero 起点不在导航网格上，无法寻找随机点"});
}

TEST_F(NavigationTest, TheOffMeshCheckRepeatsUntilSwitchedOffOrTheComponentGoes) {
    auto move = Character({0, 0, 0});
    int offMesh = 0;
    move->SetIllegalCheck(true, [&](bool) { ++offMesh; });
    EXPECT_EQ(offMesh, 0) << "on the mesh";
    move->node()->setPosition({0, 0, 50});
    Step(121);  // the next check, 2 s later
    EXPECT_EQ(offMesh, 1);
    Step(120);
    EXPECT_EQ(offMesh, 2);
    move->SetIllegalCheck(false, nullptr);
    Step(130);
    EXPECT_EQ(offMesh, 2);

    move->SetIllegalCheck(true, [&](bool) { ++offMesh; });
    EXPECT_EQ(offMesh, 3) << "at once";
    engine::Object::DestroyImmediate(move);
    Step(130);
    EXPECT_EQ(offMesh, 3) << "cancelled with the component";
}

TEST_F(MoveComponentTest, TheDepthLimitClampsLateInTheFrame) {
    auto n = Make("Runner", {1, 2, 5});
    auto limit = DisplacementLimitBehaviour::Add(n);
    ASSERT_TRUE(limit);
    limit->SetZRange(-1, 3);
    Step();
    EXPECT_EQ(n->position(), Vector3(1, 2, 3));
    limit->SetZRange(4, 2);  // min above max: min wins
    Step();
    EXPECT_EQ(n->position(), Vector3(1, 2, 4));
    DisplacementLimitBehaviour::Remove(n);
    DisplacementLimitBehaviour::Remove(nullptr);
    EXPECT_EQ(DisplacementLimitBehaviour::Add(nullptr), nullptr);
    Step();
    n->setPosition({0, 0, 100});
    Step();
    EXPECT_EQ(n->position().z, 100);
}

TEST_F(NavigationTest, ScriptsAddAndDriveTheComponent) {
    auto hero = Make("ScriptHero", {0, 0, -10});
    lua_State* L = Lua().L();
    lua::LuaType<std::shared_ptr<engine::Node>>::Push(L, hero);
    lua_setglobal(L, "hero");
    Run(R"(
        move = LuaStaticFunctions.AddMoveComponent(hero)
        assert(LuaStaticFunctions.AddMoveComponent(hero) == move)
        assert(move.maxSpeed == 6 and move.isStop and not move.inNavigation)
        move.maxSpeed = 8
        arrived = nil
    )");
    Step();
    Run(R"(
        move:NavigateToTarget(0, 0, 10, function(broken) arrived = broken end, 0.2)
        assert(move.inNavigation and not move.isStop)
    )");
    ASSERT_GT(StepUntil([&] {
        Run("done = tostring(arrived ~= nil)");
        return GlobalString("done") == "true";
    }), 0);
    Run("arrivedText = tostring(arrived)");
    EXPECT_EQ(GlobalString("arrivedText"), "false");
    Run(R"(
        assert(move:IsTooFar(0, 0, -10, 5))
        assert(not move:IsTooFar(0, 0, 10, 1))
        LuaStaticFunctions.RemoveMoveComponent(hero)
    )");
    Step();
    EXPECT_FALSE(hero->GetComponent<MoveComponent>());
    EXPECT_FALSE(hero->GetComponent<physics::CharacterController>()) << "destroyed with it";
}

}  // namespace
}  // namespace stalwyn::test
