// The scene-action track of skills: the graph build names the track's clips by kind and writes
// their ranges (clips of other kinds are left alone), the playables copy them (a darken clip's
// length becomes its duration), the clips' Lua fragments, and the checked reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/timeline/TimelineJson.h"
#include "sequences/scene/SceneActionTrack.h"
#include "sequences/skill/SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

/// A clip of another kind on the track.
class ForeignClip final : public engine::PlayableAsset {
public:
    // A behaviour of the base type is enough here: the track must carry the clip through the graph
    // build without recognising its kind.
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override {
        return std::make_shared<engine::PlayableBehaviour>();
    }
};

// Adds nothing to the skill fixture, which supplies Load, Track, At, the director and the log. The
// tests follow a clip from its JSON text to the track's clip list and on to the playable built
// from it.
class SceneActionTrackTest : public SkillTrackTest {};

TEST_F(SceneActionTrackTest, TheBuildNamesTheClipsAndHandsTheirRangesToThePlayables) {
    // The last clip names no group, so it shows the default further down. The names a, b and c are
    // there to be replaced by the build.
    Load("SceneActionTrack", R"([
        {"name": "a", "start": 0.5, "duration": 1, "asset": {"type": "SceneActionClip", "groupId": 1}},
        {"name": "b", "start": 2, "duration": 0.5, "asset": {"type": "SceneActionPressBlackClip", "groupId": 5, "black": 0.6}},
        {"name": "c", "start": 3, "duration": 1, "asset": {"type": "SceneActionClip"}}])");
    engine::TimelineClip foreign;
    foreign.displayName = "other";
    foreign.start = 1;
    foreign.duration = 2;
    foreign.asset = std::make_shared<ForeignClip>();
    // Put in by hand, since the reader accepts only the track's own kinds. It takes index 1 and
    // moves the darken clip to 2 and the last clip to 3, the indices used for the playables below.
    Track()->clips.insert(Track()->clips.begin() + 1, foreign);
    // Building again after the insertion makes the names and playables follow the list of four
    // clips.
    director->RebuildGraph();

    const auto& clips = Track()->clips;
    EXPECT_EQ(clips[0].displayName, "场景动作");
    EXPECT_EQ(clips[1].displayName, "other") << "another kind keeps its name";
    EXPECT_EQ(clips[2].displayName, "场景物体压黑");
    EXPECT_EQ(clips[3].displayName, "场景动作");

    auto action = std::dynamic_pointer_cast<SceneActionClipBehaviour>(director->GetClipBehaviour(Track(), 0));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->groupId, 1);
    EXPECT_DOUBLE_EQ(action->m_CustomClipStart, 0.5);
    // The end is start plus duration, 0.5 + 1 = 1.5; the clip itself stores no end.
    EXPECT_DOUBLE_EQ(action->m_CustomClipEnd, 1.5);
    EXPECT_EQ(action->_initGroupId, 0);

    // The cast gives null for a playable of the wrong kind, so the fatal check has to come before
    // the fields are read.
    auto black = std::dynamic_pointer_cast<SceneActionPressBlackBehaviour>(director->GetClipBehaviour(Track(), 2));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->groupId, 5);
    EXPECT_FLOAT_EQ(black->black, 0.6f);
    EXPECT_DOUBLE_EQ(black->m_CustomClipStart, 2.0);
    EXPECT_DOUBLE_EQ(black->m_CustomClipEnd, 2.5);
    // The length of the range, 2.5 - 2.0, which saves the author from giving the darkening a
    // duration of its own.
    EXPECT_DOUBLE_EQ(black->blackDuration, 0.5);

    auto last = std::dynamic_pointer_cast<SceneActionClipBehaviour>(director->GetClipBehaviour(Track(), 3));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->groupId, 1) << "the default group";
    EXPECT_DOUBLE_EQ(last->m_CustomClipEnd, 4.0);

    // The clips only carry data: playing through them changes nothing and nothing is logged.
    for (double t : {0.75, 2.25, 3.5, 5.0}) At(t);
    EXPECT_TRUE(log->empty());
}

TEST_F(SceneActionTrackTest, ClipsDefaultToHalfASecond) {
    Load("SceneActionTrack", R"([{"start": 0, "asset": {"type": "SceneActionClip"}},
                                 {"start": 1, "asset": {"type": "SceneActionPressBlackClip"}}])");
    EXPECT_DOUBLE_EQ(Track()->clips[0].duration, 0.5);
    EXPECT_DOUBLE_EQ(Track()->clips[1].duration, 0.5);
    auto black = std::dynamic_pointer_cast<SceneActionPressBlackClip>(Track()->clips[1].asset);
    ASSERT_TRUE(black);
    // The default group depends on the kind: 5 for a darken clip, 1 for a plain one.
    EXPECT_EQ(black->groupId, 5);
}

TEST_F(SceneActionTrackTest, TheClipsExportTheirGroupAndDarkening) {
    SceneActionClip action;
    EXPECT_EQ(action.ExportLua(), "groupId = 1");
    action.groupId = -3;
    EXPECT_EQ(action.ExportLua(), "groupId = -3");
    struct Case {
        int groupId;
        float black;
        const char* expected;
    };
    // The darkness is written as the shortest decimal that fits the float: 0.3 without trailing
    // digits, 1 without a point, zero without a sign. Very small values take an exponent, which
    // Lua reads as a number too.
    const Case cases[] = {
        {5, 0.5f, "groupId = 5, black = 0.5"},
        {5, 1.0f, "groupId = 5, black = 1"},
        {2, 0.3f, "groupId = 2, black = 0.3"},
        {5, 0.0f, "groupId = 5, black = 0"},
        {5, -0.0f, "groupId = 5, black = 0"},
        {5, 0.00001f, "groupId = 5, black = 1E-05"},
    };
    for (const auto& c : cases) {
        SceneActionPressBlackClip clip;
        clip.groupId = c.groupId;
        clip.black = c.black;
        EXPECT_EQ(clip.ExportLua(), c.expected);
    }
}

TEST_F(SceneActionTrackTest, TheGroupChoiceOffersTheDefaultAndTheDarkenedGroup) {
    const auto options = SceneActionClip::GetGroupIdDropdown();
    // Fatal on a wrong size, since the lines below index both options. The number that opens a
    // label is the value the option sets.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].label, "1-默认播放组");
    EXPECT_EQ(options[0].value, 1);
    EXPECT_EQ(options[1].label, "5-随技能压黑组");
    EXPECT_EQ(options[1].value, 5);
}

TEST_F(SceneActionTrackTest, TheReaderRefusesWhatAClipCannotHold) {
    // All entries are well-formed JSON, so the refusal has to come from checking the clip and not
    // from parsing the text. The last is a bare string where an object is needed.
    const char* bad[] = {
        R"({"groupId": 1})",                                          // no kind
        R"({"type": "SceneActionCloseLight"})",                       // not a clip kind of the track
        R"({"type": "SceneActionClip", "black": 0.5})",               // a darken field on a plain clip
        R"({"type": "SceneActionClip", "groupId": 1.5})",             // a group is whole
        R"({"type": "SceneActionClip", "groupId": "1"})",
        R"({"type": "SceneActionPressBlackClip", "black": 1e9})",     // beyond any authored number
        R"({"type": "SceneActionPressBlackClip", "duration": 1})",    // an unknown key
        R"("SceneActionClip")",
    };
    for (const char* asset : bad) {
        SCOPED_TRACE(asset);
        try {
            Load("SceneActionTrack", std::string(R"([{"start": 0, "asset": )") + asset + "}]");
            // Reached only if the asset was accepted. The failure is recorded without ending the
            // test, so the remaining entries are still tried.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            // Pins down that the message names where the fault lies, and leaves its wording free.
            // An exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find("skill.playable"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
