// Switching a sequence off and on through its authored children, and the callback reset.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class TimelineManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        seq = engine::Node::Create("Seq");
        on = engine::Node::Create("On", seq);
        off = engine::Node::Create("Off", seq);
        off->SetActive(false);
        behaviour = seq->AddComponent<TimeLineLuaBehaviour>();
    }
    std::shared_ptr<engine::Node> seq, on, off;
    std::shared_ptr<TimeLineLuaBehaviour> behaviour;
};

TEST_F(TimelineManagerTest, OffKeepsTheNodeOnAndBringsBackOnlyTheAuthoredChildren) {
    TimelineManager::SetTimelineActive(seq, false);
    EXPECT_TRUE(seq->activeSelf());
    EXPECT_FALSE(on->activeSelf());
    // A later capture keeps the first record.
    behaviour->CaptureInitialChildActiveStates();
    engine::Object::DestroyImmediate(off);
    TimelineManager::SetTimelineActive(seq, true);
    EXPECT_TRUE(on->activeSelf());
    ASSERT_EQ(behaviour->initialChildActiveStates().size(), 2u);
    EXPECT_TRUE(behaviour->initialChildActiveStates()[0].activeSelf);
}

TEST_F(TimelineManagerTest, NodesWithoutTheComponentAreLeftAlone) {
    auto bare = engine::Node::Create("Bare");
    auto child = engine::Node::Create("Child", bare);
    TimelineManager::SetTimelineActive(bare, false);
    TimelineManager::SetTimelineActive(nullptr, false);
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(TimelineManagerTest, ClearingCallbacksEmptiesOnlyListsThatExist) {
    int raised = 0;
    behaviour->playedCallbacks.emplace().push_back([&] { ++raised; });
    behaviour->ClearAllCallback();
    ASSERT_TRUE(behaviour->playedCallbacks.has_value());
    EXPECT_TRUE(behaviour->playedCallbacks->empty());
    EXPECT_FALSE(behaviour->stoppedCallbacks.has_value());
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace stalwyn::test
