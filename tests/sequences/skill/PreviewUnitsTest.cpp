// The skill editor's preview squad, its unit records, the knock-back trajectory, clip scrubbing
// in edit mode and the impulse listener that shakes a unit for one frame at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/device/Application.h"
#include "platform/engine/Node.h"
#include "platform/vcam/Impulse.h"
#include "sequences/skill/RoleUnitControl.h"
#include "sequences/skill/units/RoleEditorAniSync.h"
#include "sequences/skill/units/UnitEditorImpulseListener.h"
#include "sequences/skill/SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

// Fills a squad with unit nodes and checks which units each target mode, position offset and clip
// scrub reaches; the knock-back curve and the impulse shake are tested on their own, without the
// squad. List order carries the meaning: unit 1 is the default target, units 0 to 2 are the front
// row, and each index has its place in the formation, so expectations are written by index after
// Fill. The play flag and the impulse manager outlive a test, so TearDown restores the one and
// clears the other.
class PreviewUnitsTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        wasPlaying_ = engine::Application::isPlaying();
        squadNode = Make("Squad");
        squad = squadNode->AddComponent<RoleUnitControl>();
    }
    void TearDown() override {
        engine::Application::SetPlaying(wasPlaying_);
        // The impulse test adds one that sustains for 100 s; clearing here keeps it from shaking
        // later listeners even when that test stops early at a failure.
        vcam::ImpulseManager::Instance().Clear();
        SkillTrackTest::TearDown();
    }
    void Fill(int count) {
        for (int i = 0; i < count; ++i) squad->AddUnit(Make("Unit" + std::to_string(i), squadNode));
    }
    std::vector<bool> Up() const {
        std::vector<bool> up;
        for (const auto& unit : squad->UnitList) up.push_back(unit->UpBattle());
        return up;
    }
    std::shared_ptr<engine::Node> squadNode;
    std::shared_ptr<RoleUnitControl> squad;
    bool wasPlaying_ = true;
};

TEST_F(PreviewUnitsTest, TheSquadHoldsSixDistinctUnitsInFormation) {
    Fill(6);
    auto extra = Make("Seventh", squadNode);
    squad->AddUnit(extra);
    // This node is already in the squad. The error is counted once, for the seventh node, so a
    // duplicate has to be turned away before the size check can report it.
    squad->AddUnit(squad->UnitList[2]->Go);
    EXPECT_EQ(squad->Count(), 6);
    EXPECT_EQ(Count("Error 添加新单位失败，队伍数量超了，最多6个人！"), 1u);
    EXPECT_EQ(squad->Contains(extra.get()), nullptr);
    EXPECT_EQ(squad->UnitList[3]->Go->localPosition(), Vector3(2, 0, -2));
    EXPECT_EQ(squad->UnitList[5]->InitPos, Vector3(-2, 0, -2));
    EXPECT_EQ(squad->GetDefTarget(), squad->UnitList[1]->Go);

    struct Case {
        int index;
        int expected;  // -1: none
    };
    // -1 asks for the default target, unit 1, while -2 and 6, one past the last, find nothing.
    const Case cases[] = {{-1, 1}, {-2, -1}, {0, 0}, {5, 5}, {6, -1}};
    for (const auto& c : cases) {
        const auto unit = squad->GetUnit(c.index);
        EXPECT_EQ(unit, c.expected < 0 ? nullptr : squad->UnitList[c.expected]) << c.index;
    }
}

TEST_F(PreviewUnitsTest, ASquadOfOneCannotRun) {
    Fill(1);
    int acted = 0;
    squad->ExecuteUnitAct([&acted](RoleUnitVO&) { ++acted; });
    squad->ExecuteGoAct([&acted](engine::Node&) { ++acted; });
    // Mode 9 raises the whole of a full squad; here even unit 0 has to stay down, as the last
    // check confirms.
    squad->SelectTargetMode(9);
    EXPECT_EQ(acted, 0);
    EXPECT_TRUE(squad->IsUnableRun());
    EXPECT_EQ(squad->GetUnit(-1), nullptr);
    EXPECT_EQ(squad->GetUnit(0), nullptr);
    EXPECT_EQ(squad->GetDefTarget(), nullptr);
    EXPECT_FALSE(squad->GetSelectAllTarget().has_value());
    EXPECT_FALSE(squad->UnitList[0]->UpBattle());
}

TEST_F(PreviewUnitsTest, TargetModesRaiseTheUnitsTheyReach) {
    Fill(6);
    using U = std::vector<bool>;
    const U frontRow{true, true, true, false, false, false};
    const U target{false, true, false, false, false, false};
    // Mode 3 takes units 1 and 4, the target and the unit at the same place in the back row.
    const std::pair<int, U> cases[] = {{1, target},   {2, frontRow}, {3, {false, true, false, false, true, false}},
                                       {4, frontRow}, {5, frontRow}, {6, target},
                                       {7, target},   {8, target},   {9, U(6, true)}};
    // The modes run one after another on the same squad, so each must also lower what the last one
    // raised: going from 2 to 3 has to drop units 0 and 2.
    for (const auto& [mode, expected] : cases) {
        squad->SelectTargetMode(mode);
        EXPECT_EQ(Up(), expected) << mode;
        for (const auto& unit : squad->UnitList) EXPECT_EQ(unit->Go->activeSelf(), unit->UpBattle());
    }
    squad->SelectTargetMode(3);
    EXPECT_EQ(squad->GetSelectAllTarget()->size(), 2u);
    // Only two units were up before this call, so the throw comes after the units have changed: a
    // caller that catches it does not get the earlier selection back.
    EXPECT_THROW(squad->SelectTargetMode(10), std::out_of_range);
    EXPECT_EQ(Up(), U(6, true)) << "an unknown mode leaves every unit up";
    squad->NoTargetMode();
    EXPECT_EQ(Up(), U(6, false));
}

TEST_F(PreviewUnitsTest, UnitPositionsAddTheirOffsetsOnlyWhileUp) {
    Fill(2);
    RoleUnitVO& unit = *squad->UnitList[0];
    unit.SetPos({1, 1, 1});
    EXPECT_EQ(unit.Pos(), Vector3(2, 0, 0)) << "a unit that is not up stays where it is";
    unit.SetUpBattle(true);
    unit.SetHookPos({0, 1, 0});
    // Base (2, 0, 0) plus hook (0, 1, 0). The position refused above was not kept, or it would
    // show here.
    EXPECT_EQ(unit.Pos(), Vector3(2, 1, 0));
    unit.SetMovePos({1, -3, 0});
    EXPECT_EQ(unit.Pos(), Vector3(3, 0, 0)) << "the offsets never take the unit below its base";
    unit.SetPos({0, 0.5f, 0});
    // Hook 1 and move -3 add up to -2, which is held at 0 before the 0.5 counts; holding only the
    // final sum would give 0.
    EXPECT_EQ(unit.Pos(), Vector3(3, 0.5f, 0));
    unit.IsHookPos = true;
    unit.SetPos({0, 0, 1});
    // The move offset's x of 1 is dropped: base (2, 0, 0), hook (0, 1, 0) and the given (0, 0, 1)
    // make (2, 1, 1).
    EXPECT_EQ(unit.Pos(), Vector3(2, 1, 1)) << "a hooked unit takes the hook offset alone";
    squadNode->setEulerAngles({0, 90, 0});
    const Quaternion expected = glm::inverse(squadNode->rotation());
    EXPECT_NEAR(std::fabs(glm::dot(unit.Rot(), expected)), 1.0f, 1e-5f);
}

TEST_F(PreviewUnitsTest, KnockBackTrajectories) {
    DisplacementImpact impact;
    impact.hSpeed = 4;
    impact.hAcceleration = -8;
    impact.m_CustomClipStart = 1.0;
    impact.m_CustomClipEnd = 2.0;
    impact.parentWorldPos = {1, 0, 10};
    struct Case {
        float t;
        float horizontal;
    };
    // The distance is 4t - 4t², and the speed reaches zero at 0.5 s. Later times keep 1.0 instead
    // of sliding back: at 0.8 the bare formula would give 0.64. Times before the start count as 0.
    for (const Case c : {Case{0.25f, 0.75f}, Case{0.5f, 1.0f}, Case{0.8f, 1.0f}, Case{5.0f, 1.0f}, Case{-1.0f, 0.0f}})
        EXPECT_FLOAT_EQ(impact.CalOffsetByTime(c.t).x, c.horizontal) << c.t;
    impact.vSpeed = 2;
    impact.vAcceleration = -4;
    EXPECT_TRUE(impact.IsYParabola());
    // The height is 2t - 2t², which peaks at t = 0.5 with 1 - 0.5 = 0.5.
    EXPECT_FLOAT_EQ(impact.GetMaxHeightPoint().y, 0.5f);
    // The offset's x is the distance travelled, which the 3D position adds to the parent's z: 10 +
    // 1 = 11.
    EXPECT_FLOAT_EQ(impact.CalPos3DByTime(0.5f).z, 11.0f);
    EXPECT_FLOAT_EQ(impact.CalOffsetByTime(1.0f).y, 0.0f) << "the ground holds it";
    EXPECT_EQ(impact.ToString(), "hs = 4, ha = -8, vs = 2, va = -4");

    // The clip now lasts 0.1 s, six steps at 60 a second: points 0 to 5 lie at i/60 and a seventh
    // at durTime() itself, so the path ends on the clip's end.
    impact.m_CustomClipEnd = 1.1;
    const auto points = impact.GetPointByFPS();
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[5], impact.CalPos3DByTime(5.0f / 60.0f));
    EXPECT_EQ(points[6], impact.CalPos3DByTime(impact.durTime()));
    impact.m_CustomClipEnd = 0.5;
    // An end before the start is refused at any time asked for, even 0.
    EXPECT_THROW(impact.CalOffsetByTime(0.0f), std::invalid_argument);
}

TEST_F(PreviewUnitsTest, ScrubbingHoldsEveryUnitButTheTargetInEditModeOnly) {
    Fill(3);
    for (const auto& unit : squad->UnitList) unit->Go->AddComponent<engine::Animator>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->length = 2.0f;
    engine::Application::SetPlaying(true);
    squad->UpdateAni(clip, 0.5, false, 1.0f);
    EXPECT_EQ(squad->UnitList[0]->scrub.graph, nullptr) << "a playing game scrubs nothing";

    engine::Application::SetPlaying(false);
    squad->UpdateAni(clip, 0.5, true, 1.0f);
    const auto graph = squad->UnitList[0]->scrub.graph;
    ASSERT_TRUE(graph);
    EXPECT_EQ(squad->UnitList[1]->scrub.graph, nullptr) << "the target is not scrubbed";
    const auto playable = squad->UnitList[0]->scrub.playable;
    EXPECT_DOUBLE_EQ(graph->GetTime(playable), 0.5);
    // Speed 0 keeps the graph from advancing by itself, so its time moves only when UpdateAni sets
    // it.
    EXPECT_DOUBLE_EQ(graph->GetSpeed(playable), 0.0);
    EXPECT_DOUBLE_EQ(graph->GetDuration(playable), 2.0);

    squad->UpdateAni(clip, 0.50005, true, 1.0f);
    EXPECT_DOUBLE_EQ(graph->GetTime(playable), 0.5) << "a change below 0.0001 s is no change";
    squad->UpdateAni(clip, 1.0, true, 1.0f);
    EXPECT_EQ(squad->UnitList[2]->scrub.graph->GetTime(squad->UnitList[2]->scrub.playable), 1.0);
    EXPECT_EQ(squad->UnitList[0]->scrub.graph, graph) << "the same clip keeps its graph";
    // The time stays at 1.0, so the different clip object alone must cause the rebuild. The local
    // graph still refers to the old one, which is how its end can be seen.
    squad->UpdateAni(std::make_shared<engine::AnimationClip>(), 1.0, true, 1.0f);
    EXPECT_FALSE(graph->IsValid()) << "a new clip builds a new graph";

    squad->ResetAni();
    EXPECT_EQ(squad->_clipPlayTime, 0.0);
    EXPECT_EQ(squad->UnitList[0]->scrub.graph, nullptr);

    // Put on the target, which the squad's own scrubbing passes over, so the graph found below can
    // only be the component's.
    auto sync = squad->UnitList[1]->Go->AddComponent<RoleEditorAniSync>();
    Step();  // starts it
    sync->UpdateAni(clip, 0.25, false, 1.0f);
    ASSERT_TRUE(sync->_scrub.graph);
    EXPECT_DOUBLE_EQ(sync->_scrub.graph->GetTime(sync->_scrub.playable), 0.25);
    sync->Clear();
    // Clear leaves -1 here, whereas the squad's ResetAni leaves 0.
    EXPECT_EQ(sync->_clipPlayTime, -1.0);
    EXPECT_EQ(sync->_scrub.graph, nullptr);
}

// Ignores the time it is given, so during the sustain the shake is equal from frame to frame and
// positions can be compared directly.
class ConstantSignal : public vcam::SignalSource {
public:
    void GetSignal(float, Vector3& position, Quaternion& rotation) const override {
        position = {0.0f, 1.0f, 0.0f};
        rotation = math::Identity();
    }
};

TEST_F(PreviewUnitsTest, AnImpulseShakesTheUnitForOneFrameAtATime) {
    auto unit = Make("Unit");
    unit->setPosition({5, 0, 0});
    auto listener = unit->AddComponent<UnitEditorImpulseListener>();
    listener->m_Gain = 2.0f;
    vcam::ImpulseDefinition impulse;
    impulse.m_RawSignal = std::make_shared<ConstantSignal>();
    impulse.m_SustainTime = 100.0f;
    impulse.m_DecayTime = 0.0f;
    vcam::ImpulseManager::Instance().Add(impulse, 1.0f);
    Step();
    const Vector3 shaken = unit->position();
    EXPECT_GT(shaken.y, 0.0f);
    EXPECT_NEAR(shaken.y, listener->impulsePosLastFrame.y, 1e-5f);
    Step();
    // Adding a new shake without removing the old one would double the height here.
    EXPECT_NEAR(unit->position().y, shaken.y, 1e-4f) << "each frame takes off the last frame's shake first";
    vcam::ImpulseManager::Instance().Clear();
    // With no impulse left, this frame still takes off the last shake, which brings the unit back
    // to where it began.
    Step();
    EXPECT_NEAR(glm::length(unit->position() - Vector3(5, 0, 0)), 0.0f, 1e-5f);
    listener->m_Gain = 3.0f;
    listener->Reset();
    EXPECT_EQ(listener->m_Gain, 1.0f);
}

}  // namespace
}  // namespace stalwyn::test
