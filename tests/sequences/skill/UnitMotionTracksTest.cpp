// The unit motion tracks: the z-movement stations worked out from the editor's own and enemy
// positions and followed by the sequence's time, the high-detail swap hook around a clip, and the
// fight-length clips that only carry data.
#include "platform/timeline/TimelineAsset.h"
#include "sequences/skill/UnitMotionTracks.h"
#include "SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

// `asset` is raw JSON text, not a quoted string. std::to_string writes six decimals, which is
// exact enough for the times used here.
std::string Clip(double start, double duration, const std::string& asset) {
    return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
           R"(, "asset": )" + asset + "}";
}

class UnitMotionTracksTest : public SkillTrackTest {};

// A forward clip ends at the enemy's place less the offsets walked so far: with the enemy at z =
// 5, the first offset of 1 gives 4 and the second gives 3. Each start is the station reached
// before it. A reposition ends at zero whatever its offset of 7 says, and the next forward still
// starts from 4. The scene centre ends at its own offset, 2, and the artifact clip stays where it
// starts.
TEST_F(UnitMotionTracksTest, ZMovementStationsAdvanceFromTheOwnPlaceTowardTheEnemy) {
    struct Station {
        Vector3 start, end;
        const char* name;
    };
    struct Case {
        const char* what;
        std::string clips;
        std::vector<Station> stations;
    } cases[] = {
        {"two forwards",
         "[" + Clip(0, 1, R"({"moveOffset": 1})") + ", " + Clip(1, 1, R"({"moveOffset": 1})") + "]",
         {{{0, 0, -5}, {0, 0, 4}, "前进"}, {{0, 0, 4}, {0, 0, 3}, "前进"}}},
        {"a reposition between forwards goes back to zero and keeps the station",
         "[" + Clip(0, 1, R"({"moveOffset": 1})") + ", " + Clip(1, 1, R"({"targetType": "Reposition", "moveOffset": 7})") +
             ", " + Clip(2, 1, R"({"moveOffset": 1})") + "]",
         {{{0, 0, -5}, {0, 0, 4}, "前进"}, {{0, 0, 4}, {0, 0, 0}, "倒回"}, {{0, 0, 4}, {0, 0, 3}, "前进"}}},
        {"the scene centre and the artifact",
         "[" + Clip(0, 1, R"({"targetType": "SceneCenter", "moveOffset": 2})") + ", " +
             Clip(1, 1, R"({"targetType": "ArtifactBack", "moveOffset": 1})") + "]",
         {{{0, 0, -5}, {0, 0, 2}, "中心"}, {{0, 0, 2}, {0, 0, 2}, "神器"}}},
    };
    // The own and enemy places come from these hooks, so they are set before the graph is built.
    // SetUp and TearDown reset them, which keeps them out of other tests.
    SkillEditorAgent::GetOwnPos = [] { return Vector3(0, 0, -5); };
    SkillEditorAgent::GetEnemyPos = [] { return Vector3(0, 0, 5); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load("CharacterZMovementTrack", c.clips);
        Bind(Make("Caster"));
        // Building the graph is enough to fill in the stations and the display names; the sequence
        // is not evaluated at any time here.
        director->RebuildGraph();
        const auto& clips = Track()->clips;
        ASSERT_EQ(clips.size(), c.stations.size());
        for (size_t i = 0; i < clips.size(); ++i) {
            const auto* clip = dynamic_cast<const CharacterZMovementClip*>(clips[i].asset.get());
            ASSERT_NE(clip, nullptr);
            ExpectNear(clip->startPos, c.stations[i].start);
            ExpectNear(clip->endPos, c.stations[i].end);
            EXPECT_EQ(clips[i].displayName, c.stations[i].name) << i;
            // The clip asset carries a copy of its own start and end on the track, and the rebuild
            // has to fill it in.
            EXPECT_DOUBLE_EQ(clip->m_CustomClipStart, clips[i].start);
            EXPECT_DOUBLE_EQ(clip->m_CustomClipEnd, clips[i].end());
        }
    }
}

TEST_F(UnitMotionTracksTest, TheCasterFollowsTheStationsByTheSequencesTime) {
    SkillEditorAgent::GetOwnPos = [] { return Vector3(0, 0, -5); };
    SkillEditorAgent::GetEnemyPos = [] { return Vector3(1, 0, 5); };
    // Gap before the first clip and between the two.
    Load("CharacterZMovementTrack",
         "[" + Clip(0.5, 1, R"({"moveOffset": 1})") + ", " + Clip(2, 2, R"({"moveOffset": 1})") + "]");
    auto caster = Make("Caster", nullptr);
    // A place that is on no station, so the check at t = 0 passes only if the track moves the
    // caster before its first clip has begun.
    caster->setPosition({9, 9, 9});
    Bind(caster);
    // The enemy stands at x = 1 here, so the first clip also moves sideways. At t = 1.0 it has run
    // 0.5 of its 1 s, which is half of the way from z = -5 to 4, or -0.5. At t = 3.0 the second
    // clip has run 1 of its 2 s, half of the way from 4 to 3, or 3.5.
    struct Case {
        double t;
        Vector3 position;
    } cases[] = {
        {0.0, {0, 0, -5}},    // before the first clip: its start
        {1.0, {0.5f, 0, -0.5f}},  // half way from (0,0,-5) to (1,0,4)
        {1.75, {1, 0, 4}},    // between clips: the first's end
        {3.0, {1, 0, 3.5f}},  // half way to (1,0,3)
        {4.5, {1, 0, 3}},     // after the last: its end
    };
    for (const auto& c : cases) {
        At(c.t);
        ExpectNear(caster->position(), c.position);
    }
}

// With no hooks both places count as zero, so a forward offset of 2 ends at 0 - 2 = -2. The time
// 1.5 is past the clip's end at 1, where the end station holds.
TEST_F(UnitMotionTracksTest, WithoutEditorHooksTheStationsStartAtTheOrigin) {
    Load("CharacterZMovementTrack", "[" + Clip(0, 1, R"({"moveOffset": 2})") + "]");
    auto caster = Make("Caster");
    Bind(caster);
    At(1.5);
    ExpectNear(caster->position(), {0, 0, -2});
    // A track without clips puts its node at the origin; an unbound one moves nothing.
    Load("CharacterZMovementTrack", "[]");
    caster->setPosition({3, 3, 3});
    // Bound again because Load has replaced the asset, and a binding belongs to the track it was
    // made for.
    Bind(caster);
    At(0);
    ExpectNear(caster->position(), {0, 0, 0});
}

// The hook hears changes, not frames: nothing at 0.5 before the clip, true at 1.2, nothing more at
// 1.8 while it still plays, and false at 2.2 once it is over. The first two evaluations show that
// running through the clip with no hook set is harmless.
TEST_F(UnitMotionTracksTest, TheHighDetailModelIsAskedForWhileTheClipPlays) {
    auto calls = std::make_shared<std::vector<bool>>();
    Load("ApplyHDModelTrack", "[" + Clip(1, 1, "{}") + "]");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 1.0);
    At(1.5);  // no hook: nothing to ask
    At(2.5);
    SkillEditorAgent::ApplyHDModel = [calls](bool on) { calls->push_back(on); };
    At(0.5);
    At(1.2);
    At(1.8);
    At(2.2);
    EXPECT_EQ(*calls, (std::vector<bool>{true, false}));
    // Without a duration of its own the clip lasts half a second.
    Load("ApplyHDModelTrack", R"([{"start": 0, "asset": {}}])");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 0.5);
}

// The clips move nothing, so the unit must end where it was placed. What they leave behind is one
// error line per clip end and the direction read from the file.
TEST_F(UnitMotionTracksTest, FightLengthClipsChangeNothingAndReportEachEnd) {
    Load("FightLengthTweenTrack", "[" + Clip(0, 1, R"({"dirFlag": "Backward"})") + ", " + Clip(1, 1, "{}") + "]");
    auto unit = Make("Unit");
    unit->setPosition({1, 2, 3});
    Bind(unit);
    // Played on the game clock: each clip ends inside a frame that takes it to its end.
    director->timeUpdateMode = engine::DirectorUpdateMode::GameTime;
    director->Play();
    // 25 frames of 0.1 s make 2.5 s, past the 2 s the two clips fill, so the director has stopped
    // by itself and both ends have been reported.
    Step(25, 0.1f);
    EXPECT_FALSE(director->isPlaying());
    ExpectNear(unit->position(), {1, 2, 3});
    EXPECT_EQ(Count("Error OnBehaviourPause"), 2u);
    const auto* clip = dynamic_cast<const FightLengthTweenClip*>(Track()->clips[0].asset.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->dirFlag, MotionDir::Backward);
}

// Covers a wrong type, an unknown enum name, a number out of range and an unknown key. The message
// has to name both the sequence file and the field or kind of fault, so that an author can find
// the place.
TEST_F(UnitMotionTracksTest, BadClipFieldsAreRefusedWithTheirPath) {
    struct Case {
        const char* type;
        const char* asset;
        const char* fault;
    } cases[] = {
        {"CharacterZMovementTrack", R"({"moveOffset": "far"})", "moveOffset"},
        {"CharacterZMovementTrack", R"({"targetType": "Sideways"})", "targetType"},
        {"CharacterZMovementTrack", R"({"moveOffset": 1e9})", "moveOffset"},
        {"CharacterZMovementTrack", R"({"speed": 1})", "unknown key"},
        {"ApplyHDModelTrack", R"({"on": true})", "unknown key"},
        {"FightLengthTweenTrack", R"({"dirFlag": "Up"})", "dirFlag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            Load(c.type, "[" + Clip(0, 1, c.asset) + "]");
            // Reached only when the bad clip was read without an exception.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("skill.playable"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
