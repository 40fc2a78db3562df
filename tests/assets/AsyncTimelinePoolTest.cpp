// Sequence pool: idle sequences stay active with their authored children switched off, a taken
// one is detached to the scene root, and giving back drops its script callbacks and the
// characters bound to its effects.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"
#include "character/CharacterEffectControl.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

// Takes, releases and preloads the sample sequence, whose children On and Off are authored active
// and inactive. The sequence's own node stays active throughout, so its idle state is read from
// the children and from which root it hangs under. TimeLineLuaBehaviour keeps the authored child
// states, and TimelineManager relies on such a record to switch the right children on again.
class AsyncTimelinePoolTest : public SceneNodePoolTest {};

TEST_F(AsyncTimelinePoolTest, IdleSequencesStayActiveWithTheirChildrenOff) {
    for (const bool sync : {true, false}) {
        std::vector<NodePtr> copies;
        auto keep = [&](const AsyncSceneNodePool::Instances* list) { copies = *list; };
        if (sync)
            Manager::AddToPoolSync(kSeqPath, 1, SceneNodeType::Timeline, keep);
        else
            Manager::AddToPoolAsync(kSeqBundle, kSeqName, 1, SceneNodeType::Timeline, keep);
        ASSERT_TRUE(StepUntil([&] { return copies.size() == 1; }));
        auto seq = copies[0];
        EXPECT_TRUE(seq->activeSelf());
        EXPECT_EQ(TypeRootOf(seq), Manager::GetRoot(SceneNodeType::Timeline));
        EXPECT_FALSE(seq->Find("On")->activeSelf());
        EXPECT_FALSE(seq->Find("Off")->activeSelf());
        auto behaviour = seq->GetComponent<TimeLineLuaBehaviour>();
        ASSERT_NE(behaviour, nullptr);
        // Recorded as authored, before the switch-off.
        ASSERT_EQ(behaviour->initialChildActiveStates().size(), 2u);
        // The entries follow the authored states, On first and Off second. Had they been recorded
        // after the switch-off, both would read false and On could not be told from Off later.
        EXPECT_TRUE(behaviour->initialChildActiveStates()[0].activeSelf);
        EXPECT_FALSE(behaviour->initialChildActiveStates()[1].activeSelf);
    }
}

TEST_F(AsyncTimelinePoolTest, TakingDetachesAndResetsGivingBackSwitchesOffAndDropsCallbacks) {
    auto seq = Manager::Get(kSeqPath, SceneNodeType::Timeline);
    ASSERT_TRUE(engine::IsAlive(seq));
    EXPECT_EQ(seq->parent(), nullptr);
    EXPECT_EQ(seq->position(), Vector3(0.0f));
    EXPECT_TRUE(seq->Find("On")->activeSelf());

    auto behaviour = seq->GetComponent<TimeLineLuaBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    // Only the stopped list is created, with one callback; the played list stays unset. The
    // release must empty the first and must not create the second.
    behaviour->stoppedCallbacks.emplace().push_back([] {});
    // The effect control sits on a child of the sequence, so the release has to search below the
    // root to unbind its character.
    auto own = engine::Node::Create("OwnEffect", seq)->AddComponent<CharacterEffectControl>();
    own->AddCharacter(engine::Node::Create("Hero"));
    // Moved away from the origin so that the position check after the next take proves a reset.
    seq->setPosition(Vector3(3, 3, 3));
    Manager::Release(seq);
    EXPECT_TRUE(seq->activeSelf());
    EXPECT_EQ(TypeRootOf(seq), Manager::GetRoot(SceneNodeType::Timeline));
    EXPECT_FALSE(seq->Find("On")->activeSelf());
    ASSERT_TRUE(behaviour->stoppedCallbacks.has_value());
    EXPECT_TRUE(behaviour->stoppedCallbacks->empty());
    EXPECT_FALSE(behaviour->playedCallbacks.has_value());
    EXPECT_EQ(own->characterCount(), 0u);

    auto again = Manager::Get(kSeqPath, SceneNodeType::Timeline);
    // The same node must come back, since a new instance would pass the parent and position checks
    // trivially.
    ASSERT_EQ(again, seq);
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(again->position(), Vector3(0.0f));
    // Switching on brings back only what was authored active.
    TimelineManager::SetTimelineActive(again, true);
    EXPECT_TRUE(again->Find("On")->activeSelf());
    EXPECT_FALSE(again->Find("Off")->activeSelf());
}

}  // namespace
}  // namespace stalwyn::test
