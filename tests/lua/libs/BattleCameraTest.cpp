// The battle camera's four ways of moving, its easings and its obstruction rays, and the unit
// camera that forwards to it.
#include <gtest/gtest.h>

#include "assets/sceneobjects/SceneObjectClick.h"
#include "lua/libs/CameraTestSupport.h"
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "platform/math/LayerMask.h"
#include "platform/physics/BoxCollider.h"

namespace stalwyn::test {
namespace {

using C = CameraStaticFunction;

// Moves a camera rig by fixed frame times and checks where it ends up, how often the end action
// runs and what is logged. The fixture hangs the main camera below the rig, so moves are read from
// the rig while viewport positions come from the camera. A move is only set up by its call, and
// the following steps carry it out; a cut to a target applies at once. The unit camera tests reuse
// this fixture because the unit camera passes its moves on to the current battle camera instance.
class BattleCameraTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        // The obstruction test relies on this pairing: it expects collideAgainst to be 8 and puts
        // its wall on that layer. The name is set through a static call, so TearDown has to clear
        // it.
        engine::LayerMask::SetLayerName(8, "SceneObjectClick");
        rig = MakeNode("BattleRig");
        camera = MakeNode("Camera", {}, rig)->AddComponent<engine::Camera>();
        camera->node()->setTag("MainCamera");
        C::InitBaseCamera(camera);
        battle = C::AddBattleCameraBehaviour(rig);
    }
    void TearDown() override {
        engine::LayerMask::SetLayerName(8, "");
        CameraTest::TearDown();
    }
    // A point on the horizon at depth `depth` that the camera sees at viewport x.
    Vector3 AtViewportX(float x, float depth = 10.0f) {
        // The result depends on where the camera stands at the moment of the call. Once the rig
        // moves, the same world point has another viewport x.
        return camera->ViewportToWorldPoint(Vector3(x, 0.5f, depth));
    }
    std::shared_ptr<engine::Node> rig;
    std::shared_ptr<engine::Camera> camera;
    std::shared_ptr<BattleCameraBehaviour> battle;
};

// Arguments are elapsed time, start, change and duration. StrongOut at half time leaves 0.5^5 =
// 0.03125 of the way to go, hence 0.96875.
TEST_F(BattleCameraTest, TheThreeEasings) {
    EXPECT_FLOAT_EQ(battle->Liner(0.25f, 0, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(battle->StrongOut(0.5f, 0, 1, 1), 0.96875f);
    EXPECT_FLOAT_EQ(battle->StrongOut(1, 0, 1, 1), 1.0f);
    battle->SetAccelerated(1, 2);
    EXPECT_FLOAT_EQ(battle->Accelerated(0.5f, 0, 1, 1), 0.375f);  // (0.5 + 0.25) / (1 + 1)
    EXPECT_EQ(battle->currentEasingFunction(), EasingFunctionEnum::StrongOut);
    // A rejected number must leave the easing in use untouched, which the repeated check below
    // confirms.
    EXPECT_THROW(battle->SetEasingFun(4), std::invalid_argument);
    EXPECT_EQ(battle->currentEasingFunction(), EasingFunctionEnum::StrongOut);
    EXPECT_EQ(BattleCameraBehaviour::Ins(), battle);
}

TEST_F(BattleCameraTest, AOneTimeMoveArrivesRaisesItsEndOnceAndRests) {
    auto target = MakeNode("T", {3, 0, 6});
    // The turn gives the move a rotation to blend as well as a position.
    target->setRotation(math::Euler({0, 90, 0}));
    int ends = 0;
    battle->SetLiningEndAction([&] { ++ends; });
    battle->SetEasingFun(1);
    battle->LinearToTarget(target, 1.0f, false);
    int frames = 0;
    while (ends == 0 && frames < 100) {
        Step(1, 1 / 30.0f);
        ++frames;
        if (ends == 0) { EXPECT_LT(rig->position().z, 6.0f); }
    }
    // One second at 1/30 s is 30 frames, but the float sum of the steps may fall just short of 1,
    // so one extra frame is allowed.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    ExpectNear(rig->position(), {3, 0, 6});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(glm::abs(glm::dot(rig->rotation(), target->rotation())), 1.0f, 1e-5f);
    target->setPosition({9, 9, 9});
    Step(10, 1 / 30.0f);
    EXPECT_EQ(ends, 1);
    ExpectNear(rig->position(), {3, 0, 6});  // at rest, no longer tracking

    // The same with follow: after arriving it keeps copying the target.
    battle->LinearToTarget(target, 0.5f, true);
    // Twenty frames are about 0.67 s, past the 0.5 s blend, so the rig is already in the copying
    // phase when the target jumps.
    Step(20, 1 / 30.0f);
    target->setPosition({1, 1, 1});
    Step(1, 1 / 30.0f);
    ExpectNear(rig->position(), {1, 1, 1});
    EXPECT_EQ(ends, 1);  // a blended follow raises no end
}

TEST_F(BattleCameraTest, ZeroTimeMovesAndASecondMoveDuringTheFirst) {
    auto target = MakeNode("T", {5, 0, 0});
    int ends = 0;
    battle->SetLiningEndAction([&] { ++ends; });
    // With zero time and no follow the call moves nothing and raises no end. The same call with
    // follow puts the rig on the target at the next step and keeps it there.
    battle->LinearToTarget(target, 0, false);
    Step(5);
    ExpectNear(rig->position(), {0, 0, 0});
    EXPECT_EQ(ends, 0);
    battle->LinearToTarget(target, 0, true);
    Step();
    ExpectNear(rig->position(), {5, 0, 0});
    target->setPosition({6, 0, 0});
    Step();
    ExpectNear(rig->position(), {6, 0, 0});

    // Linear progress makes the halfway positions below exact to predict.
    battle->SetEasingFun(1);
    auto other = MakeNode("O", {6, 0, 10});
    battle->LinearToTarget(other, 1, false);
    Step(15, 1 / 30.0f);  // halfway
    const Vector3 halfway = rig->position();
    ExpectNear(halfway, {6, 0, 5});
    // The new move replaces the first and starts from the rig's present position. Z therefore runs
    // from 5 to 0, and half of the second gives 2.5.
    battle->LinearToTarget(target, 1, false);  // back to (6, 0, 0), starting from halfway
    Step(15, 1 / 30.0f);
    ExpectNear(rig->position(), {6, 0, 2.5f});
}

TEST_F(BattleCameraTest, PointKindsResolveOnlyAgainstTheMap) {
    auto target = MakeNode("T", {1, 0, 0});
    battle->CutToTarget(target, true, false);
    Step();
    // A point missing from the map logs an error and also ends the follow in progress, so the
    // target's next move to x = 2 leaves the rig at 1.
    battle->CutToTarget(CameraPointEnum::Skill, true, false);
    EXPECT_EQ(logs->errors, (std::vector<std::string>{"BattleCameraBehaviour: Point not found!"}));
    target->setPosition({2, 0, 0});
    Step();
    ExpectNear(rig->position(), {1, 0, 0});  // no longer following
    auto point = MakeNode("P", {0, 4, 0});
    battle->_cameraPointDic[CameraPointEnum::CloseUp] = point;
    battle->LinearToTarget(CameraPointEnum::CloseUp, 0.5f, false);
    // The anchor changes as soon as the move is requested, before any frame has run.
    EXPECT_EQ(battle->CurrentAnchor, CameraPointEnum::CloseUp);
    EXPECT_EQ(battle->GetPointTransform(CameraPointEnum::CloseUp), point);
    EXPECT_EQ(battle->GetPointTransform(CameraPointEnum::Idle), nullptr);
}

TEST_F(BattleCameraTest, TheGroupIsKeptInTheBandByASidewaysMove) {
    auto member = MakeNode("M", AtViewportX(0.7f));
    battle->SetTargetGroup({member});
    Step(10);
    ExpectNear(rig->position(), {0, 0, 0});  // inside [0.5, 1]: still

    // Viewport x 0.3 lies left of the band. The rig must slide towards negative x to bring the
    // member right to the nearer edge, 0.5, and it does so gradually over the frames.
    member->setPosition(AtViewportX(0.3f));
    float last = 0.3f;
    for (int i = 0; i < 120; ++i) {
        Step();
        const float x = camera->WorldToViewportPoint(member->position()).x;
        EXPECT_GE(x + 1e-4f, last);  // approaches from the left, never overshoots
        EXPECT_LE(x, 0.5f + 1e-4f);
        last = x;
    }
    EXPECT_NEAR(last, 0.5f, 2e-3f);
    EXPECT_LT(rig->position().x, 0.0f);
    EXPECT_FLOAT_EQ(rig->position().y, 0.0f);
    EXPECT_FLOAT_EQ(rig->position().z, 0.0f);

    // With a default position the height and distance settle on it.
    battle->SetDefaultPosAndRot(0, 2, -3, 0, 0, 0);
    member->setPosition(rig->position() + Vector3(-8, 0, 10));
    Step(240);
    EXPECT_NEAR(rig->position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(rig->position().z, -3.0f, 1e-3f);

    // The first member destroyed ends every mode.
    auto second = MakeNode("S", {1, 0, 10});
    // Only the first member is destroyed; the surviving second one doesn't keep the group alive.
    battle->SetTargetGroup({member, second});
    engine::Object::DestroyImmediate(member);
    Step();
    EXPECT_TRUE(battle->targetGroup().empty());
}

TEST_F(BattleCameraTest, AFixedOffsetAndTheUndefinedAcceleratedEasingStayFinite) {
    auto target = MakeNode("T", {1, 0, 0});
    rig->setPosition({0, 2, -5});
    // The offset is taken at this call: (0, 2, -5) minus (1, 0, 0) is (-1, 2, -5). With the target
    // at x = 4 the rig belongs at (3, 2, -5).
    battle->SetFixedRelativeTarget(target);
    target->setPosition({4, 0, 0});
    Step();
    ExpectNear(rig->position(), {3, 2, -5});

    int ends = 0;
    battle->SetLiningEndAction([&] { ++ends; });
    battle->SetEasingFun(3);  // speed and acceleration still 0: no defined progress
    auto goal = MakeNode("G", {10, 0, 0});
    battle->LinearToTarget(goal, 0.5f, false);
    // Forty frames last about 1.33 s, well beyond the 0.5 s move, so the end is reached even
    // without usable progress values. The assertion stops at the first frame with a NaN or
    // infinite position.
    for (int i = 0; i < 40; ++i) {
        Step(1, 1 / 30.0f);
        ASSERT_TRUE(std::isfinite(rig->position().x));
    }
    EXPECT_EQ(ends, 1);
    ExpectNear(rig->position(), {10, 0, 0});
}

TEST_F(BattleCameraTest, ObstructionsReportTheClickDataOfEveryBlockingObject) {
    ASSERT_EQ(battle->collideAgainst, 8);
    rig->setPosition({0, 0, -10});
    auto a = MakeNode("A", {-0.5f, 0, 10});
    auto b = MakeNode("B", {0.5f, 0, 10});
    std::vector<std::vector<int>> calls;
    // Both targets lie at z = 10 and the rig at z = -10, so the rays pass z = 0 at x = -0.25 and
    // 0.25. The wall added there is 4 wide and blocks both, which is why its value 7 is reported
    // twice, once per ray. The second box also crosses both rays, but its layer is not 8, so 9
    // never appears.
    battle->SetUnobstructableTarget({a, b}, [&](std::vector<int> data) { calls.push_back(data); });
    battle->ObstructionStep();
    EXPECT_TRUE(calls.empty());  // nothing between: no call

    auto wall = MakeNode("Wall", {0, 0, 0});
    wall->setLayer(8);
    wall->AddComponent<physics::BoxCollider>()->size = {4, 4, 1};
    wall->AddComponent<SceneObjectClick>()->IntData = 7;
    auto other = MakeNode("OtherLayer", {0, 0, 5});
    other->AddComponent<physics::BoxCollider>()->size = {4, 4, 1};
    other->AddComponent<SceneObjectClick>()->IntData = 9;
    battle->ObstructionStep();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<int>{7, 7}));

    // The physics step runs it.
    Step(1, 0.05f);
    // A frame of 0.05 s may hold more than one physics step, so only a lower bound is checked.
    EXPECT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back(), (std::vector<int>{7, 7}));
    battle->CleanUnobstructableTarget();
    const size_t before = calls.size();
    Step(1, 0.05f);
    EXPECT_EQ(calls.size(), before);
}

TEST_F(BattleCameraTest, AnEndCallThatDestroysTheCameraAndAScriptErrorAreSafe) {
    auto target = MakeNode("T", {1, 0, 0});
    battle->SetEasingFun(1);
    // The action destroys the rig from inside the component's own end call, and the remaining
    // steps run without it.
    battle->SetLiningEndAction([&] { engine::Object::DestroyImmediate(rig); });
    battle->LinearToTarget(target, 0.1f, false);
    Step(10);
    EXPECT_FALSE(rig->IsAlive());
    EXPECT_EQ(BattleCameraBehaviour::Ins(), nullptr);

    auto second = C::AddBattleCameraBehaviour(MakeNode("Rig2"));
    // The exception is caught and logged with its message, so Step returns normally.
    second->SetLiningEndAction([] { throw std::runtime_error("script failed"); });
    second->LinearToTarget(target, 0.1f, false);
    Step(10);
    EXPECT_EQ(logs->errors.back(), "BattleCameraBehaviour: lining end action: script failed");
}

TEST_F(BattleCameraTest, TheInstanceGoesWithItsComponent) {
    auto second = C::AddBattleCameraBehaviour(MakeNode("Rig2"));
    EXPECT_EQ(BattleCameraBehaviour::Ins(), second);
    EXPECT_EQ(C::GetBattleCameraBehaviour(rig), battle);
    // The instance is the component added last. Destroying it leaves null and does not fall back
    // to the first one, though that is still alive on its rig; a unit camera then has nothing to
    // forward to and throws.
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(BattleCameraBehaviour::Ins(), nullptr);
    auto unit = C::AddUnitCameraBehaviour(MakeNode("Unit"));
    EXPECT_THROW(unit->CutToTarget(MakeNode("T"), false), std::runtime_error);
}

class UnitCameraTest : public BattleCameraTest {
protected:
    void SetUp() override {
        BattleCameraTest::SetUp();
        unitNode = MakeNode("Unit", {10, 0, 0});
        // The point root sits at Unit/Root/Point001 with no offset of its own, so a local point
        // (0, 1, 2) is at (10, 1, 2) in the world.
        pointRoot = MakeNode("Point001", {}, MakeNode("Root", {}, unitNode));
        unit = C::AddUnitCameraBehaviour(unitNode);
    }
    std::shared_ptr<engine::Node> unitNode, pointRoot;
    std::shared_ptr<UnitCameraBehaviour> unit;
};

TEST_F(UnitCameraTest, ACreatedSkillPointIsRegisteredAndUsedFirst) {
    unit->InitSkillPoint(0, 1, 2, 0, 180, 0);
    auto point = pointRoot->Find("skillCameraPoint");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(unit->skillPoint(), point);
    EXPECT_EQ(point->localPosition(), Vector3(0, 1, 2));
    unit->CutToTarget(CameraPointEnum::Skill, true);
    ExpectNear(rig->position(), {10, 1, 2});
    EXPECT_EQ(battle->CurrentAnchor, CameraPointEnum::Skill);
    // A plain node has no point kind, so the anchor goes back to UnKnown.
    unit->CutToTarget(MakeNode("T", {1, 2, 3}), false);
    EXPECT_EQ(battle->CurrentAnchor, CameraPointEnum::UnKnown);
    ExpectNear(rig->position(), {1, 2, 3});
}

TEST_F(UnitCameraTest, AnExistingSkillPointMovesButIsNotRegistered) {
    // A child of this name already exists, so InitSkillPoint moves it instead of creating a second
    // one and leaves the unit's map empty. A cut by kind then finds nothing in either map, while
    // passing the node itself still works.
    auto existing = MakeNode("skillCameraPoint", {}, pointRoot);
    unit->InitSkillPoint(4, 5, 6, 0, 0, 0);
    EXPECT_EQ(existing->localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(pointRoot->childCount(), 1);
    EXPECT_TRUE(unit->_cameraPointDic.empty());
    unit->CutToTarget(CameraPointEnum::Skill, true);  // falls back to the battle camera's map
    EXPECT_EQ(logs->errors.back(), "BattleCameraBehaviour: Point not found!");
    unit->LinearToTarget(existing, 1, false);
    EXPECT_EQ(battle->CurrentAnchor, CameraPointEnum::UnKnown);
    EXPECT_EQ(battle->linearTarget(), existing);
}

}  // namespace
}  // namespace stalwyn::test
