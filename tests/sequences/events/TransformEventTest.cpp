// Transform events and the position-lerp track over a real director stepping 1/8 s frames: each
// move's positions at its clip times and the frame it finishes on, texts that are no numbers,
// the start position kept as text, and the lerp with and without the owner's event component.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/TimeLineEventBehaviour.h"
#include "sequences/events/TransformEvent.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;
// A power of two, so frame times add up without rounding and a mark such as 1.125 s is exactly
// frame 9.
constexpr double kFrame = 0.125;

// The director and the moved object sit on separate nodes, joined only by the track's binding.
// That lets tests change the binding, the owner's components and the mover's position
// independently.
class TransformEventTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        seq = engine::Node::Create("Seq");
        mover = engine::Node::Create("Mover");
        director = seq->AddComponent<PlayableDirector>();
    }
    void TearDown() override {
        seq.reset();
        mover.reset();
        director.reset();
        client.reset();
        EngineTest::TearDown();
    }
    /// A sequence of one track of `type` holding one clip from 0 to 4 s, bound to the mover.
    void Load(const std::string& type, const std::string& asset, double duration = 4.0) {
        const std::string text = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Move", "type": ")" +
                                 type + R"(", "clips": [{"start": 0, "duration": )" + std::to_string(duration) +
                                 R"(, "asset": )" + asset + "}]}]}";
        director->setPlayableAsset(engine::ReadTimeline(text, "move.playable"));
        // Bindings are set per track, and the track comes from the asset just assigned, so this
        // has to follow the line above and be repeated for each load.
        director->SetGenericBinding(track(), mover);
    }
    // Needs a loaded asset with at least one track. The asset owns the track, so the pointer
    // should not be kept across a later Load.
    const engine::TrackAsset* track() const { return director->playableAsset()->tracks()[0].get(); }
    /// Plays frames until the director's time reaches `t`.
    void PlayTo(double t) {
        // A director already playing is not started again, so successive calls with rising times
        // continue one run. The small tolerance keeps a rounding difference from adding a frame,
        // and the test of isPlaying ends the loop when the sequence finishes before `t`.
        if (!director->isPlaying()) director->Play();
        while (director->isPlaying() && director->time() < t - 1e-9) director->Tick(kFrame, kFrame);
    }
    // A move that is under way keeps a per-frame function in its behaviour; a finished one, or one
    // refused for its arguments, has none. A missing behaviour also counts as not moving.
    bool Moving() const {
        auto b = std::dynamic_pointer_cast<TransformEventBehaviour>(director->GetClipBehaviour(track(), 0));
        return b && b->OnProcessFrame != nullptr;
    }
    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq, mover;
    std::shared_ptr<PlayableDirector> director;
};

TEST_F(TransformEventTest, EachMoveReachesItsPositionsAtItsClipTimesAndFinishesOnTheFrameAfter) {
    struct Mark {
        double time;
        Vector3 position;
        bool moving;
    };
    struct Case {
        const char* method;
        const char* args;
        Vector3 start;
        std::vector<Mark> marks;
    };
    // MoveTo brings both axes in together: half the way at 0.5 s, all of it at 1.0 s, with the
    // function dropped one frame later. MoveRelative takes a speed per axis: -1 step aims at x =
    // -0.75, and at 2 per second x is -0.5 after 0.25 s. With an x speed of 0 the z axis still
    // arrives, but the move never finishes. MoveToWithHeight moves each axis at the one speed, so
    // x = 1 is reached at 1 s and y = 2 at 2 s.
    const Case cases[] = {
        {"MoveTo", R"(["5", "3", "2"])", {0, 1, 0},
         {{0.5, {1.0f, 0, -0.84f}, true}, {1.0, {2.0f, 0, -1.68f}, true}, {1.125, {2.0f, 0, -1.68f}, false}}},
        {"MoveTo", R"(["5", "3", "0"])", {0, 1, 0}, {{0.5, {0, 0, 0}, true}, {3.0, {0, 0, 0}, true}}},
        // Standing on the cell's x and z already: finished at once, the height kept.
        {"MoveTo", R"(["0", "0", "1"])", {0, 1, 0}, {{0.125, {0, 1, 0}, false}}},
        {"FlyTo", R"(["3", "4"])", {0, 2, 0}, {{0.125, {3, 2, 4}, false}}},
        {"MoveRelative", R"(["-1", "0", "2", "1"])", {0, 0, 0},
         {{0.25, {-0.5f, 0, 0}, true}, {0.5, {-0.75f, 0, 0}, true}, {0.625, {-0.75f, 0, 0}, false}}},
        {"MoveRelative", R"(["1", "1", "0", "2"])", {0, 0, 0}, {{0.5, {0, 0, 0.75f}, true}, {3.0, {0, 0, 0.75f}, true}}},
        {"MoveToWithHeight", R"(["1", "2", "0", "1"])", {0, 0, 0},
         {{0.5, {0.5f, 0.5f, 0}, true}, {1.0, {1, 1, 0}, true}, {2.0, {1, 2, 0}, true}, {2.125, {1, 2, 0}, false}}},
        {"MoveToWithHeight", R"(["1", "2", "0", "1"])", {1, 2, 0}, {{0.125, {1, 2, 0}, false}}},
        // Texts that are no numbers (a comma decimal among them) move nothing.
        {"MoveTo", R"(["5", "three", "2"])", {0, 1, 0}, {{0.5, {0, 1, 0}, false}}},
        {"FlyTo", R"(["0,5", "4"])", {0, 1, 0}, {{0.5, {0, 1, 0}, false}}},
        {"MoveTo", R"(["5"])", {0, 1, 0}, {{0.5, {0, 1, 0}, false}}},
        {"MoveToWithHeight", R"(["1", "nan", "0", "1"])", {0, 1, 0}, {{0.5, {0, 1, 0}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.args);
        director->Stop();
        // Placed while the director is stopped and before it plays again, so each move starts from
        // its own case's position and not from where the previous one ended.
        mover->setPosition(c.start);
        Load("TransformEventTrack", std::string(R"({"method": ")") + c.method + R"(", "args": )" + c.args + "}");
        for (const Mark& m : c.marks) {
            PlayTo(m.time);
            SCOPED_TRACE(m.time);
            const Vector3 at = mover->position();
            // The positions are results of float arithmetic, so they are compared with a tolerance
            // instead of exactly.
            EXPECT_NEAR(at.x, m.position.x, 1e-6f);
            EXPECT_NEAR(at.y, m.position.y, 1e-6f);
            EXPECT_NEAR(at.z, m.position.z, 1e-6f);
            EXPECT_EQ(Moving(), m.moving);
        }
    }
}

TEST_F(TransformEventTest, NoSpeedOrDistanceWritesANonFiniteCoordinate) {
    // Zero and negative zero threaten a division by zero, and 1e-30 a huge travel time. The
    // distances of 1e30 in the last move are worse: their square, 1e60, is far beyond the largest
    // float, about 3.4e38, so a plain length calculation would give infinity.
    const char* speeds[] = {"0", "-1", "1e-30", "1e30", "-0"};
    const char* moves[] = {R"("MoveTo", "args": ["5", "3", "%s"])", R"("MoveRelative", "args": ["0", "-1", "%s", "%s"])",
                           R"("MoveToWithHeight", "args": ["0", "0", "0", "%s"])",
                           R"("MoveToWithHeight", "args": ["1e30", "-1e30", "0", "%s"])"};
    for (const char* move : moves)
        for (const char* speed : speeds) {
            char fields[160];
            // The speed is passed twice because MoveRelative has two places for it; printf-style
            // formatting evaluates and ignores the surplus argument for the other moves.
            std::snprintf(fields, sizeof fields, move, speed, speed);
            SCOPED_TRACE(fields);
            director->Stop();
            mover->setPosition({0, 0, 0});
            Load("TransformEventTrack", std::string(R"({"method": )") + fields + "}");
            director->Play();
            // 40 frames are 5 s, so the check also covers the clip's end at 4 s and what follows
            // it.
            for (int frame = 0; frame < 40; ++frame) {
                director->Tick(kFrame, kFrame);
                const Vector3 at = mover->position();
                ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << "frame " << frame;
            }
        }
}

TEST_F(TransformEventTest, TheStartPositionIsAppendedOnceAsTextsThatReadBackExactly) {
    // Values chosen to expose lossy text: with six fixed decimals 1e-7 would read back as 0, and
    // 0.1f and -12345.678f need enough digits to give the same float again.
    mover->setPosition({0.1f, -12345.678f, 1e-7f});
    Load("TransformEventTrack", R"({"method": "MoveTo", "args": ["5", "3", "2"]})");
    PlayTo(0.25);
    auto b = std::dynamic_pointer_cast<TransformEventBehaviour>(director->GetClipBehaviour(track(), 0));
    ASSERT_TRUE(b && b->actual_args);
    // A copy, because the behaviour's own list is compared with it after the second play. The
    // three given arguments come first, then x, y and z, which makes six; the size is asserted
    // before indexes 3 to 5 are read.
    const auto first = *b->actual_args;
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(TransformEvent::ParseFloat(first[3]), 0.1f);
    EXPECT_EQ(TransformEvent::ParseFloat(first[4]), -12345.678f);
    EXPECT_EQ(TransformEvent::ParseFloat(first[5]), 1e-7f);
    // Played again, the same behaviour keeps its start.
    director->Pause();
    // By now the mover has left its start, so appending again would give nine entries, and
    // overwriting would give other numbers. Either would break the comparison below.
    director->Play();
    PlayTo(0.5);
    EXPECT_EQ(*b->actual_args, first);
}

TEST_F(TransformEventTest, NumbersReadInTheCLocaleOnly) {
    // Blanks around a number and a leading plus are accepted, but the rest of the text has to be
    // used up, so "1.5x" is refused, as are infinity and NaN. The expected floats can be compared
    // exactly.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"0.5", 0.5f}, {" -2.25 ", -2.25f}, {"+3", 3.0f}, {"1e3", 1000.0f}, {"0,5", std::nullopt},
        {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1.5x", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const auto& [text, expected] : floats) EXPECT_EQ(TransformEvent::ParseFloat(text), expected) << text;
    // An integer with a decimal part is refused instead of cut, and 99999999999 is refused because
    // it exceeds the int range, which ends at 2147483647.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"5", 5}, {"-3", -3}, {" 7 ", 7}, {"5.0", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : ints) EXPECT_EQ(TransformEvent::ParseInt(text), expected) << text;
}

TEST_F(TransformEventTest, AnUnboundTrackNeverMovesTheNodeAnotherInstanceBound) {
    Load("TransformEventTrack", R"({"method": "FlyTo", "args": ["3", "4"]})");
    auto other = engine::Node::Create("Other");
    auto otherDirector = other->AddComponent<PlayableDirector>();
    // Both directors now share the same track objects, while bindings belong to each director. A
    // mover remembered in the shared asset would be moved by the second director too.
    otherDirector->setPlayableAsset(director->playableAsset());  // the same sequence, nothing bound
    mover->setPosition({0, 0, 0});
    PlayTo(0.25);
    // Shows first that the event does move a bound node, so that the unchanged position at the end
    // means something.
    EXPECT_EQ(mover->position(), Vector3(3, 0, 4));
    mover->setPosition({0, 0, 0});
    otherDirector->Play();
    otherDirector->Tick(kFrame, kFrame);
    EXPECT_EQ(mover->position(), Vector3(0, 0, 0));
}

TEST_F(TransformEventTest, ALerpFollowsTheClipOnlyWithTheOwnersEventComponent) {
    struct Case {
        const char* name;
        bool eventComponent;
        const char* asset;
        double duration;
        float midX;  // at 0.5 s
    };
    // The middle of a 1 s clip from x = 0 to x = 2 is x = 1. Without the component the node sits
    // at the start position, x = 0, instead of following the clip.
    const Case cases[] = {
        {"with the component", true, R"({"startPosition": [0, 0, 0], "endPosition": [2, 0, 0]})", 1.0, 1.0f},
        {"without it", false, R"({"startPosition": [0, 0, 0], "endPosition": [2, 0, 0]})", 1.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->Stop();
        // The sequence node is shared by the cases, so the component added for the first has to be
        // gone before the second runs.
        if (auto component = seq->GetComponent<TimeLineEventBehaviour>()) engine::Object::DestroyImmediate(component);
        if (c.eventComponent) seq->AddComponent<TimeLineEventBehaviour>();
        // Differs from both the start and the end position, so a lerp that wrote nothing would be
        // noticed.
        mover->setLocalPosition({5, 5, 5});
        Load("TransformTrackAsset", c.asset, c.duration);
        PlayTo(0.5);
        EXPECT_FLOAT_EQ(mover->localPosition().x, c.midX);
        // The time lies past the clip's end at 1.0 s. Both cases have to finish on the end
        // position, whatever happened in between.
        PlayTo(1.25);
        EXPECT_EQ(mover->localPosition(), Vector3(2, 0, 0));
    }
}

TEST_F(TransformEventTest, ALerpClipMovesItsReferencedNodeElseTheTracksNode) {
    auto child = engine::Node::Create("Child", seq);
    // Start and end are equal, so the expected position does not depend on the time within the
    // clip. The child is under the sequence's node, and the bound mover has to stay put.
    Load("TransformTrackAsset", R"({"sceneNodePath": "Child", "startPosition": [1, 0, 0], "endPosition": [1, 0, 0]})");
    PlayTo(0.25);
    EXPECT_EQ(child->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(mover->localPosition(), Vector3(0, 0, 0));
    director->Stop();
    // The path finds no node, so the clip falls back to the one bound to its track.
    Load("TransformTrackAsset", R"({"sceneNodePath": "Missing", "startPosition": [1, 0, 0], "endPosition": [1, 0, 0]})");
    PlayTo(0.25);
    EXPECT_EQ(mover->localPosition(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace stalwyn::test
