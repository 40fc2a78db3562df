// The tracks that move the enemy's preview squad: knock-back trajectories chained clip after
// clip (mirrored horizontally on request), and the hook that pulls the squad so the target's
// attach bone follows the caster's bone, released or held when the clip ends.
#include <string>

#include "platform/engine/Node.h"
#include "platform/timeline/TimelineAsset.h"
#include "sequences/skill/EnemyMotionTracks.h"
#include "SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

// Writes tracks as JSON with this helper, loads them into the shared skill fixture, moves the
// director to chosen times and reads the offsets found on a squad of three units. Knock-backs move
// the two units that are set up for battle and leave the third alone, while the hook pulls all
// three. The hook tests also install static callbacks on the agent that supply the bones and the
// squad, so these must be in place before the director evaluates. Export and refusal of bad fields
// are checked at the end.
std::string Clip(double start, double duration, const std::string& asset) {
    return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
           R"(, "asset": )" + asset + "}";
}

// Sets up a squad at z = 10 with three child units. The first two are put into battle and the
// third isn't, so each test can see who is affected.
class EnemyMotionTracksTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        squadNode = Make("Squad");
        squadNode->setPosition({0, 0, 10});
        squad = squadNode->AddComponent<RoleUnitControl>();
        for (int i = 0; i < 3; ++i) squad->AddUnit(Make("Unit" + std::to_string(i), squadNode));
        squad->UnitList[0]->SetUpBattle(true);
        squad->UnitList[1]->SetUpBattle(true);
    }
    RoleUnitVO& Unit(int i) const { return *squad->UnitList[static_cast<size_t>(i)]; }

    std::shared_ptr<engine::Node> squadNode;
    std::shared_ptr<RoleUnitControl> squad;
};

TEST_F(EnemyMotionTracksTest, KnockBacksChainAndMoveTheUnitsThatTakePart) {
    // Horizontal speeds 2, 1, -1; the second clip also rises at 2 per second.
    Load("DisplacementImpactTrack", "[" + Clip(0, 1, R"({"hSpeed": 2})") + ", " +
                                        Clip(1, 1, R"({"hSpeed": 1, "vSpeed": 2})") + ", " +
                                        Clip(3, 2, R"({"hSpeed": -1})") + "]");
    // The squad is bound before the graph is rebuilt, and the clips' chained values are read after
    // that: parentWorldPos, for one, has to be the position of the bound squad.
    Bind(squadNode);
    director->RebuildGraph();
    struct Chain {
        Vector2 start, end;
    } chain[] = {{{0, 0}, {2, 0}}, {{2, 0}, {3, 2}}, {{3, 2}, {1, 2}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* clip = dynamic_cast<const DisplacementImpactClip*>(Track()->clips[i].asset.get());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->displacement.m_Index, static_cast<int32_t>(i));
        EXPECT_NEAR(clip->displacement.startPos.x, chain[i].start.x, 1e-5f);
        EXPECT_NEAR(clip->displacement.startPos.y, chain[i].start.y, 1e-5f);
        EXPECT_NEAR(clip->displacement.endPos.x, chain[i].end.x, 1e-5f);
        EXPECT_NEAR(clip->displacement.endPos.y, chain[i].end.y, 1e-5f);
        EXPECT_DOUBLE_EQ(clip->displacement.m_CustomClipStart, Track()->clips[i].start);
        EXPECT_DOUBLE_EQ(clip->displacement.m_CustomClipEnd, Track()->clips[i].end());
        ExpectNear(clip->displacement.parentWorldPos, {0, 0, 10});
    }
    // The horizontal part of a trajectory runs along z. At 1.5 it is 2 + 0.5 = 2.5 with a height
    // of 1, and at 4.0 it is 3 - 1 = 2 with the height still 2. Mirroring changes the sign of z
    // alone.
    struct Case {
        double t;
        bool mirror;
        Vector3 move;
    } cases[] = {
        {0.5, false, {0, 0, 1}},    {0.5, true, {0, 0, -1}},  // half way through the first
        {1.5, false, {0, 1, 2.5f}}, {1.5, true, {0, 1, -2.5f}},  // the vertical part is not mirrored
        {2.5, false, {0, 2, 3}},    // between clips: where the next one starts
        {4.0, false, {0, 2, 2}},    {4.0, true, {0, 2, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Set before At, as the evaluation there has to see the new value. The flag is copied into
        // the lambda, which stays installed after this round of the loop.
        SkillEditorAgent::IsMirrorPreview = [mirror = c.mirror] { return mirror; };
        At(c.t);
        ExpectNear(Unit(0).MovePos(), c.move);
        ExpectNear(Unit(1).MovePos(), c.move);
        ExpectNear(Unit(1).Go->localPosition(), Unit(1).InitPos + c.move);
        ExpectNear(Unit(2).MovePos(), {0, 0, 0});  // down: left alone
    }
    // The graph's stop puts every unit back.
    director->Play();
    // Stopping has to clear the offsets and also move the nodes back; otherwise a preview would
    // leave the units displaced.
    director->Stop();
    ExpectNear(Unit(0).MovePos(), {0, 0, 0});
    ExpectNear(Unit(1).Go->localPosition(), Unit(1).InitPos);
}

TEST_F(EnemyMotionTracksTest, AKnockBackTurnsWithTheSquadsParentAndNeedsASquad) {
    // With the squad turned, a world offset and a local one differ, which the unturned squad of
    // the test above couldn't show. One second at speed 1 is a length of 1 in either space.
    squadNode->setLocalEulerAngles({0, 90, 0});
    Load("DisplacementImpactTrack", "[" + Clip(0, 2, R"({"hSpeed": 1})") + "]");
    Bind(squadNode);
    At(1);
    // The offset is turned into the parent's space: world +z is the parent's -x.
    ExpectNear(Unit(0).MovePos(), {-1, 0, 0});
    // Bound to a node without a squad, nothing moves.
    auto other = Make("Other");
    Bind(other);
    // The offset left by the first half is cleared by hand, so a value other than zero after the
    // next evaluation would have to come from the track.
    Unit(0).SetMovePos({0, 0, 0});
    At(1.5);
    ExpectNear(Unit(0).MovePos(), {0, 0, 0});
}

// Adds a caster bone and an enemy root and bone with simple positions, so that the hook's result
// can be worked out by hand.
class HookBoneTest : public EnemyMotionTracksTest {
protected:
    void SetUp() override {
        EnemyMotionTracksTest::SetUp();
        casterBone = Make("S_Hand");
        // The caster's bone is at height 1 and so is the enemy's, one above its root. The heights
        // cancel out, and the pull is along z.
        casterBone->setPosition({0, 1, 5});
        enemyRoot = Make("Root");
        enemyRoot->setPosition({0, 0, 10});
        enemyBone = Make("S_Hit");
        enemyBone->setPosition({0, 1, 10});
        // Stands in for the editor's node lookup: an empty group asks for the caster's bones, the
        // named group for the enemy's, and anything else finds nothing. The nodes are captured by
        // shared pointer, so the callback keeps them alive as long as it is installed.
        SkillEditorAgent::GetParentNodeHandle = [own = casterBone, root = enemyRoot, hit = enemyBone](
                                                    const std::string& path, const std::string& group, int32_t index) {
            EXPECT_EQ(index, -1);
            if (group.empty()) return path == "S_Hand" ? own : nullptr;
            if (group != "敌人挂点组") return std::shared_ptr<engine::Node>();
            return path == "Root" ? root : path == "S_Hit" ? hit : nullptr;
        };
        SkillEditorAgent::GetEnemyControl = [squad = squad] { return squad; };
    }
    /// One hooked clip 0..1 (spacing halved) and a clip without a bone from 3 s that closes its window.
    void LoadHook(bool endReset) {
        const std::string hook = std::string(R"({"ownBonePath": "S_Hand", "enemyBonePath": "S_Hit", "offset": [0, 0, 1],)") +
                                 R"("spacingScaleVec2": [0.5, 0.5], "isEndReset": )" + (endReset ? "true" : "false") + "}";
        Load("HookBoneMotionTrack", "[" + Clip(0, 1, hook) + ", " + Clip(3, 1, "{}") + "]");
        auto* clip = dynamic_cast<HookBoneMotionClip*>(Track()->clips[0].asset.get());
        ASSERT_NE(clip, nullptr);
        // Loading sets just the path texts. These two calls look up the nodes for them through the
        // agent, so they need the callback from SetUp and come before the graph is rebuilt.
        clip->OnOwnPathChange();
        clip->OnEnemyPathChange();
        director->RebuildGraph();
    }
    // With a lessMove the squad is in the held state after the clip: the hook offsets are still
    // there, reduced for the two units in battle, but IsHookPos is already false. Without one the
    // flag and the offsets go together.
    void ExpectHooked(bool hooked, Vector3 lessMove = Vector3(0.0f)) {
        // The caster's bone (0,1,5) plus the offset, less the enemy bone's height above its root,
        // is (0,0,6): (0,0,-4) below the squad. The side units close in by half their spacing.
        const Vector3 hooks[] = {{-1, 0, -4}, {0, 0, -4}, {1, 0, -4}};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Unit(i).IsHookPos, hooked && lessMove == Vector3(0.0f));
            ExpectNear(Unit(i).HookPos(), hooked ? hooks[i] - (i < 2 ? lessMove : Vector3(0.0f)) : Vector3(0.0f));
        }
    }

    // Owned here because the clip keeps its bone through a weak pointer, which on its own wouldn't
    // keep the node alive.
    std::shared_ptr<engine::Node> casterBone, enemyRoot, enemyBone;
};

TEST_F(HookBoneTest, WindowsRunToTheNextHookClipAndTheLastToTheMixersEnd) {
    Load("HookBoneMotionTrack", "[" + Clip(0.5, 1, "{}") + ", " + Clip(2, 1, "{}") + ", " + Clip(3, 0.5, "{}") + "]");
    director->RebuildGraph();
    struct Window {
        // A window goes on past its clip up to the next clip's start: the first clip ends at 1.5
        // but its window at 2. The last one has no successor and stays open without limit. The
        // clip's own end is kept separately, since release or hold is decided there.
        double start, end, clipEnd;
    } windows[] = {{0.5, 2, 1.5}, {2, 3, 3}, {3, std::numeric_limits<double>::infinity(), 3.5}};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto* clip = dynamic_cast<const HookBoneMotionClip*>(Track()->clips[static_cast<size_t>(i)].asset.get());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->m_Index, i);
        EXPECT_DOUBLE_EQ(clip->m_CustomClipStart, windows[i].start);
        EXPECT_DOUBLE_EQ(clip->m_CustomClipEnd, windows[i].end);
        EXPECT_DOUBLE_EQ(clip->m_ClipEnd, windows[i].clipEnd);
    }
    // A clip without its own duration lasts a second.
    Load("HookBoneMotionTrack", R"([{"start": 0, "asset": {}}])");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 1.0);
}

TEST_F(HookBoneTest, AnEndResetClipReleasesTheSquadOnceItEnds) {
    LoadHook(true);
    At(0.5);
    ExpectHooked(true);
    ExpectNear(Unit(0).Go->localPosition(), Unit(0).InitPos + Vector3(-1, 0, -4));
    // The clip ended at 1, yet its window is open until 3. The release therefore comes from the
    // end reset and not from the window closing.
    At(1.5);
    ExpectHooked(false);
    ExpectNear(Unit(0).Go->localPosition(), Unit(0).InitPos);
}

TEST_F(HookBoneTest, WithoutEndResetTheSquadStaysHookedLessItsMoveOnce) {
    LoadHook(false);
    At(0.5);
    ExpectHooked(true);
    // Given by hand, so that there is something to subtract when the clip ends: for the first unit
    // the hook goes from (-1, 0, -4) to (-1, -0.5, -4). The third unit has the same move but isn't
    // in battle, so its hook stays.
    for (int i = 0; i < 3; ++i) Unit(i).SetMovePos({0, 0.5f, 0});
    At(1.5);  // past the clip's end: held, the hook less the move offset of the units that take part
    ExpectHooked(true, {0, 0.5f, 0});
    // The move is still 0.5 here, so subtracting it at each evaluation would have brought the
    // height to -1 by now.
    At(2.5);  // only once
    ExpectHooked(true, {0, 0.5f, 0});
    At(3.5);  // the next window has no bone: released
    ExpectHooked(false);
    // Going back into the clip works the hook out afresh: the full offset returns, without the
    // earlier subtraction. The stop that follows has to release it even though this clip has no
    // end reset.
    At(0.5);
    ExpectHooked(true);
    director->Play();
    director->Stop();
    ExpectHooked(false);
}

TEST_F(HookBoneTest, WithoutTheEditorNothingIsHooked) {
    LoadHook(false);
    // Reset after loading, so the clip already has its bones but the squad can no longer be asked
    // for. The evaluation and the stop must both manage without it.
    SkillEditorAgent::Reset();
    At(0.5);
    ExpectHooked(false);
    director->Stop();
    // Bone lookups and the path list fall back to none.
    HookBoneMotionClip clip;
    clip.ownBonePath = "S_Hand";
    clip.OnOwnPathChange();
    EXPECT_EQ(clip.ownBoneObj.lock(), nullptr);
    EXPECT_TRUE(clip.bonePaths().empty());
}

TEST_F(HookBoneTest, HookClipsExportTheirFragment) {
    struct Case {
        const char* what;
        void (*edit)(HookBoneMotionClip&);
        const char* fragment;
    } cases[] = {
        {"defaults", [](HookBoneMotionClip&) {},
         "offset = {0, 0, 0}, isLockFirstFrame = false, isEndReset = false, spacingScale = {1, 1}, "
         "isBeforeX = true, isBeforeY = true"},
        {"every field",
         [](HookBoneMotionClip& c) {
             c.offset = {0.0625f, 1, -2};
             c.ownBonePath = "S_Hand";
             c.enemyBonePath = "S_\"Hit";
             c.isLockFirstFrame = c.isEndReset = true;
             c.spacingScaleVec2 = {0.5f, 0.1875f};
             c.isBeforeX = c.isBeforeY = false;
             c.isBeforeZ = true;
         },
         "offset = {0.062, 1, -2}, ownPath = \"S_Hand\", enemyPath = \"S_\\\"Hit\", isLockFirstFrame = true, "
         "isEndReset = true, spacingScale = {0.5, 0.188}, isBeforeZ = true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HookBoneMotionClip clip;
        c.edit(clip);
        EXPECT_EQ(clip.ExportLua(), c.fragment);
    }
}

TEST_F(EnemyMotionTracksTest, BadClipFieldsAreRefusedWithTheirPath) {
    struct Case {
        const char* type;
        const char* asset;
        // The texts are all valid JSON, so the refusal comes from reading the fields: a wrong
        // type, a value out of range, a list of the wrong length or an unknown key. ownBoneObj is
        // a member of the clip but can't be set from a file.
        const char* fault;
    } cases[] = {
        {"DisplacementImpactTrack", R"({"hSpeed": "fast"})", "hSpeed"},
        {"DisplacementImpactTrack", R"({"vAcceleration": 1e9})", "vAcceleration"},
        {"DisplacementImpactTrack", R"({"preheatTime": -1})", "preheatTime"},
        {"DisplacementImpactTrack", R"({"mass": 1})", "unknown key"},
        {"HookBoneMotionTrack", R"({"offset": [1, 2]})", "offset"},
        {"HookBoneMotionTrack", R"({"isEndReset": 1})", "isEndReset"},
        {"HookBoneMotionTrack", R"({"spacingScaleVec2": [1, "a"]})", "spacingScaleVec2"},
        {"HookBoneMotionTrack", R"({"ownBoneObj": "S_Hand"})", "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            Load(c.type, "[" + Clip(0, 1, c.asset) + "]");
            // Reached when the bad field was accepted. It records a failure and doesn't throw, so
            // the handler below can't swallow it.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            // The message has to name both the file and the field at fault, so that an author can
            // find the place in a large timeline.
            EXPECT_NE(std::string(e.what()).find("skill.playable"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
