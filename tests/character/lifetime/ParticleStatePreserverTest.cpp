// Particle state across hiding: snapshots while visible, one restore on the first late frame
// after being shown again (a looping system to one cycle plus its phase, a non-looping one to at
// most 30 s), and lines that follow their live targets.
#include <gtest/gtest.h>

#include "character/lifetime/LineRendererSyncObjects.h"
#include "character/lifetime/ParticleStatePreserver.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::ParticleStatePreserver;

// Hides and shows effects over simulated frames and checks where their particle systems stand
// afterwards. System builds a playing system with a preserver on a new node and stores both in the
// fixture, so a second call in a test moves the later steps to the new effect. Steps while the
// node is active give the preserver its snapshots, hidden steps let time pass, and one tiny step
// after showing runs the restore. The last test covers the line follower.
class ParticleStatePreserverTest : public EngineTest {
protected:
    std::shared_ptr<engine::ParticleSystem> System(float duration, bool loop) {
        effect = engine::Node::Create("Effect");
        auto ps = effect->AddComponent<engine::ParticleSystem>();
        ps->duration = duration;
        ps->loop = loop;
        ps->Play();
        preserver = ParticleStatePreserver::Add(effect);
        return ps;
    }
    engine::Node::Ptr effect;
    std::shared_ptr<ParticleStatePreserver> preserver;
};

TEST_F(ParticleStatePreserverTest, ALoopingSystemComesBackOneCyclePlusItsPhaseOn) {
    auto ps = System(2.0f, true);
    // Adding the preserver turns this flag off; otherwise the system could start over by itself
    // when the node is shown, against the restored state.
    EXPECT_FALSE(ps->playOnAwake);
    Step(6, 0.25f);  // time 1.5 at the last snapshot
    ASSERT_TRUE(preserver->hasSavedOnce());
    effect->SetActive(false);
    Step(32, 0.1f);  // 3.2 s hidden
    effect->SetActive(true);
    EXPECT_TRUE(preserver->restorePending());
    // The restore waits for a frame, and the tiny step provides one while adding almost nothing to
    // the time. The time due is 1.5 + 3.2 = 4.7 s, which in cycles of 2 s leaves a phase of 0.7 s.
    Step(1, 0.0001f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.7f, 0.01f) << "2.7 s simulated: one cycle plus 0.7";
}

TEST_F(ParticleStatePreserverTest, ANonLoopingSystemCatchesUpAtMostThirtySeconds) {
    auto ps = System(100.0f, false);
    // The system has run for 1 s and then stays hidden for 60 s. The 61 s due are cut to 30 in
    // total, so the expected time is 30 and not 31, still within the duration of 100.
    Step(4, 0.25f);
    effect->SetActive(false);
    Step(60, 1.0f);
    effect->SetActive(true);
    Step(1, 0.0001f);
    EXPECT_NEAR(ps->time(), 30.0f, 0.01f);
    EXPECT_TRUE(ps->isPlaying()) << "still alive";
    // The same 61 s go far past a duration of 5 s, so this system has to end up stopped and not
    // playing at its last moment.
    auto shortLived = System(5.0f, false);
    Step(4, 0.25f);
    effect->SetActive(false);
    Step(60, 1.0f);
    effect->SetActive(true);
    Step(1, 0.0001f);
    EXPECT_TRUE(shortLived->isStopped()) << "ran out on the way: stopped and cleared";
}

TEST_F(ParticleStatePreserverTest, AStoppedSystemStaysStoppedAndAddResetsForReuse) {
    auto ps = System(2.0f, true);
    // The stop comes before the snapshots, so they record a stopped system, and the restore must
    // not start it.
    ps->Stop();
    Step(2, 0.5f);
    effect->SetActive(false);
    Step(5, 0.5f);
    effect->SetActive(true);
    Step(1, 0.0001f);
    EXPECT_TRUE(ps->isStopped());
    // Adding to a node that already has a preserver returns the same one with its saved state
    // forgotten. The system is listed once, not a second time.
    EXPECT_EQ(ParticleStatePreserver::Add(effect), preserver);
    EXPECT_FALSE(preserver->hasSavedOnce());
    EXPECT_EQ(preserver->states().size(), 1u);
}

class LineRendererSyncObjectsTest : public EngineTest {};

TEST_F(LineRendererSyncObjectsTest, TheLineKeepsOnePointPerLiveTarget) {
    auto lineNode = engine::Node::Create("Line");
    lineNode->SetActive(false);
    auto line = lineNode->AddComponent<render::LineRenderer>();
    auto sync = lineNode->AddComponent<character::LineRendererSyncObjects>();
    lineNode->SetActive(true);
    EXPECT_FALSE(line->enabled());
    std::vector<engine::Node::Ptr> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(engine::Node::Create("T" + std::to_string(i)));
        targets.back()->setPosition({static_cast<float>(i), 0, 0});
    }
    // The null entry gets no point, so four entries give three points.
    sync->InitWithTargets({targets[0], nullptr, targets[1], targets[2]});
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->positionCount(), 3);
    // The follower drops the dead target on the next frame, not at once. T2 then moves up from
    // point 2 to point 1, which is why x 2 is expected there.
    engine::Object::DestroyImmediate(targets[1]);
    Step(1);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->GetPosition(1).x, 2.0f);
    sync->InitWithTargets({});
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(sync->initialized());
}

}  // namespace
}  // namespace stalwyn::test
