// Sequence pool: idle sequences stay active with their authored children switched off, a taken
// one is detached to the scene root, and giving back drops its script callbacks and the
// characters bound to its effects.
#include <gtest/gtest.h>

#include "assets/SceneNodePoolFixture.h"
#include "character/effects/CharacterEffectControl.h"
#include "sequences/AsyncTimelinePool.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "platform/timeline/PlayableDirector.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

/// The fixture's client context starts the sequence layer, which installs its pool.
class AsyncTimelinePoolTest : public SceneNodePoolTest {};

// Both key forms, a path alone and a bundle with an asset name, have to give the derived pool. The
// cast yields null for any other pool type, so this checks the type and not only that a pool came
// back.
TEST_F(AsyncTimelinePoolTest, TheSequenceLayerMakesTheSequencePools) {
    EXPECT_NE(dynamic_cast<AsyncTimelinePool*>(
                  Manager::GetPoolAndCreate("x", SceneNodeType::Timeline).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<AsyncTimelinePool*>(
                  Manager::GetPoolAndCreate("x.assetpack", "X", SceneNodeType::Timeline).get()),
              nullptr);
}

TEST_F(AsyncTimelinePoolTest, IdleSequencesStayActiveWithTheirChildrenOff) {
    // The same checks run for both preload routes: by path in one call, then by bundle and name
    // over several frames. Each pass keeps its own copies.
    for (const bool sync : {true, false}) {
        std::vector<NodePtr> copies;
        // Copies the list itself, not the pointer, so the nodes can still be examined after the
        // callback has returned.
        auto keep = [&](const AsyncSceneNodePool::Instances* list) { copies = *list; };
        if (sync)
            Manager::AddToPoolSync(kSeqPath, 1, SceneNodeType::Timeline, keep);
        else
            Manager::AddToPoolAsync(kSeqBundle, kSeqName, 1, SceneNodeType::Timeline, keep);
        // The asynchronous route needs frames to pass before its callback fills copies. The wait
        // has to end before the indexing below.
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
        // Entry 0 belongs to the child On and entry 1 to Off. Entry 0 reads true although On is
        // inactive by now, so the states were taken before the switch-off and can restore it
        // later.
        EXPECT_TRUE(behaviour->initialChildActiveStates()[0].activeSelf);
        EXPECT_FALSE(behaviour->initialChildActiveStates()[1].activeSelf);
        // The player's graph is ready, at the start, and it does not play while idle.
        auto director = seq->GetComponent<engine::PlayableDirector>();
        ASSERT_NE(director, nullptr);
        EXPECT_TRUE(director->playableGraphValid());
        EXPECT_EQ(director->time(), 0.0);
        EXPECT_FALSE(director->isPlaying());
    }
}

TEST_F(AsyncTimelinePoolTest, ThePreloadSwitchesOffOnlyCopiesWithASequencePlayer) {
    // What the preload's callback sees, before the copies go back to the pool.
    for (const auto& [path, withPlayer] : {std::pair{kSeqPath, true}, std::pair{kPlainPath, false}}) {
        SCOPED_TRACE(path);
        bool onActive = !withPlayer;
        // Starts at 0 and has to end at 2, which is also what shows that the callback ran.
        // onActive can't show that, as it already starts at the expected value.
        size_t recorded = 0;
        Manager::AddToPoolSync(path, 1, SceneNodeType::Timeline, [&](const AsyncSceneNodePool::Instances* list) {
            // Inside a lambda a failed ASSERT leaves only the lambda. The checks after the call
            // still run and then fail on recorded being 0.
            ASSERT_EQ(list->size(), 1u);
            onActive = (*list)[0]->Find("On")->activeSelf();
            recorded = (*list)[0]->GetComponent<TimeLineLuaBehaviour>()->initialChildActiveStates().size();
        });
        EXPECT_EQ(onActive, !withPlayer);
        EXPECT_EQ(recorded, 2u);
    }
}

TEST_F(AsyncTimelinePoolTest, GivingBackPausesAPlayingSequence) {
    std::vector<NodePtr> copies;
    Manager::AddToPoolSync(kSeqPath, 1, SceneNodeType::Timeline,
                           [&](const AsyncSceneNodePool::Instances* list) { copies = *list; });
    ASSERT_EQ(copies.size(), 1u);
    auto director = copies[0]->GetComponent<engine::PlayableDirector>();
    auto taken = Manager::Get(kSeqPath, SceneNodeType::Timeline);
    // The pool hands out the preloaded node, so the director fetched above is the one inside the
    // taken sequence.
    ASSERT_EQ(taken, copies[0]);
    director->Play();
    // Three steps of 0.25 s bring the director to 0.75, which shows it was really playing before
    // the release. Both values are exact in binary.
    Step(3, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.75);
    Manager::Release(taken);
    EXPECT_TRUE(director->isPaused());
}

TEST_F(AsyncTimelinePoolTest, TakingDetachesAndResetsGivingBackSwitchesOffAndDropsCallbacks) {
    auto seq = Manager::Get(kSeqPath, SceneNodeType::Timeline);
    ASSERT_TRUE(engine::IsAlive(seq));
    EXPECT_EQ(seq->parent(), nullptr);
    EXPECT_EQ(seq->position(), Vector3(0.0f));
    EXPECT_TRUE(seq->Find("On")->activeSelf());

    auto behaviour = seq->GetComponent<TimeLineLuaBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    // Only Stop gets a callback. After the release its list still exists but is empty, while the
    // Play list, never bound, has no value at all.
    behaviour->BindingLuaCallback(TimeLineLuaEventType::Stop, {{}, [](engine::PlayableDirector*) {}});
    // This effect is added after the sequence was taken, so it is not part of the authored
    // content. Its character list must be emptied by the release all the same.
    auto own = engine::Node::Create("OwnEffect", seq)->AddComponent<CharacterEffectControl>();
    own->AddCharacter(engine::Node::Create("Hero"));
    // Moves the sequence off the origin, so that finding it at zero after the next Get proves a
    // reset.
    seq->setPosition(Vector3(3, 3, 3));
    Manager::Release(seq);
    EXPECT_TRUE(seq->activeSelf());
    EXPECT_EQ(TypeRootOf(seq), Manager::GetRoot(SceneNodeType::Timeline));
    EXPECT_FALSE(seq->Find("On")->activeSelf());
    ASSERT_TRUE(behaviour->_stopActions.has_value());
    EXPECT_TRUE(behaviour->_stopActions->empty());
    EXPECT_FALSE(behaviour->_playActions.has_value());
    EXPECT_EQ(own->characterCount(), 0u);

    auto again = Manager::Get(kSeqPath, SceneNodeType::Timeline);
    // The same node has to come back; otherwise the checks below would look at a fresh copy and
    // say nothing about reuse.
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
