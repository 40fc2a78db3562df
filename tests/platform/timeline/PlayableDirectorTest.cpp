// The sequence player: its clock on the game clock, the graph it builds to play and lets go when
// it stops, and the wrap modes at the end.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

class PlayableDirectorTest : public EngineTest {
protected:
    std::shared_ptr<PlayableDirector> Make(double duration, PlayableDirector::WrapMode mode) {
        auto director = engine::Node::Create("Seq")->AddComponent<PlayableDirector>();
        director->duration = duration;
        director->extrapolationMode = mode;
        director->stopped = [this](PlayableDirector&) { ++stops; };
        return director;
    }
    int stops = 0;
};

TEST_F(PlayableDirectorTest, PlaysOnTheGameClockAndStopsAtTheEndLettingGoOfItsGraph) {
    auto director = Make(1.0, PlayableDirector::WrapMode::None);
    EXPECT_FALSE(director->playableGraphValid());
    director->Play();
    EXPECT_TRUE(director->playableGraphValid());
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time, 0.5);
    director->Pause();
    Step(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time, 0.5);
    director->Play();  // resumes
    Step(2, 0.25f);
    EXPECT_TRUE(director->isStopped());
    EXPECT_FALSE(director->playableGraphValid());
    EXPECT_EQ(director->time, 0.0);
    EXPECT_EQ(stops, 1);
}

TEST_F(PlayableDirectorTest, WrapModesAtTheEnd) {
    auto loop = Make(1.0, PlayableDirector::WrapMode::Loop);
    auto hold = Make(1.0, PlayableDirector::WrapMode::Hold);
    loop->Play();
    hold->Play();
    Step(5, 0.25f);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_DOUBLE_EQ(loop->time, 0.25);
    EXPECT_TRUE(hold->isPlaying());
    EXPECT_DOUBLE_EQ(hold->time, 1.0);
    EXPECT_EQ(stops, 0);
}

TEST_F(PlayableDirectorTest, AGraphBuiltAheadIsPlayedFromItsTimeAndDisablingStops) {
    auto director = Make(2.0, PlayableDirector::WrapMode::None);
    director->time = 0.5;
    director->RebuildGraph();
    EXPECT_TRUE(director->isStopped());
    director->Play();
    Step(1, 0.25f);
    EXPECT_DOUBLE_EQ(director->time, 0.75);
    director->setEnabled(false);
    EXPECT_TRUE(director->isStopped());
    EXPECT_FALSE(director->playableGraphValid());
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace stalwyn::test
