// The animator library: events added to the clips of a controller (once, stopping at the first
// duplicate, with a rebind), the relay's listeners, state callbacks, parameter steps that log
// what the controller lacks, and effects that end on a "destroy" event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/animator/AnimatorEventManager.h"
#include "character/animator/EffectAutoDestroy.h"
#include "character/animator/StateEventTrigger.h"
#include "platform/device/Console.h"
#include "platform/particles/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::AnimatorEventManager;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorState;
using M = AnimatorEventManager;

// Runs the animator event helpers against a small controller and checks what they leave behind:
// events on the clips, the animator's rebind count, the order of callbacks and the messages
// logged. SetUp builds two one-second clips, a state for each and three parameters, hands them to
// one animator and subscribes to the console. The tests then call the static helpers, play states
// or step frames, and read the result from the clips, the animator or `logged`. Clips and
// controller are built anew for each test, so events added in one test do not reach the next.
class AnimatorEventManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"attack", "idle"}) {
            auto clip = std::make_shared<AnimationClip>(name);
            clip->length = 1.0f;
            clips.push_back(clip);
        }
        controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Attack", engine::AnimatorControllerParameterType::Trigger},
                                  {"Run", engine::AnimatorControllerParameterType::Bool},
                                  {"Hp", engine::AnimatorControllerParameterType::Int}};
        // States follow the order of `clips` and take their names, so "attack" names both a clip
        // and a state, and `states[0]` is the attack state.
        for (const auto& clip : clips) {
            AnimatorState state(clip->name(), clip->length, false);
            state.clip = clip;
            controller->states.push_back(state);
        }
        node = engine::Node::Create("Hero");
        // The node stays inactive until the controller is assigned, so the animator first becomes
        // active with its states and parameters in place.
        node->SetActive(false);
        animator = node->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        node->SetActive(true);
        // Only the first text of each message is kept. The callback captures `this`, so it must be
        // unsubscribed before the fixture goes away.
        token = engine::Console::Subscribe([this](const std::string& c, const std::string&, engine::LogType) {
            logged.push_back(c);
        });
    }
    void TearDown() override {
        engine::Console::Unsubscribe(token);
        EngineTest::TearDown();
    }
    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::shared_ptr<AnimatorController> controller;
    engine::Node::Ptr node;
    std::shared_ptr<Animator> animator;
    std::vector<std::string> logged;
    engine::Console::SubscriptionId token = 0;
};

TEST_F(AnimatorEventManagerTest, DestroyEventsAreAddedOnceAndASecondCallNeitherAddsNorRebinds) {
    M::AddAnimationDestroyEvent(animator);
    EXPECT_EQ(animator->rebindCount(), 1);
    M::AddAnimationDestroyEvent(animator);
    // The second call meets its own event on the first clip and stops there, before the rebind, so
    // the count stays at 1.
    EXPECT_EQ(animator->rebindCount(), 1);
    for (const auto& clip : clips) {
        ASSERT_EQ(clip->events().size(), 1u) << clip->name();
        EXPECT_EQ(clip->events()[0].functionName, "OnAnimationEvent");
        EXPECT_EQ(clip->events()[0].stringParameter, "OnEnd");
        // The event sits at the end of the clip, whose length SetUp sets to 1.
        EXPECT_FLOAT_EQ(clip->events()[0].time, 1.0f);
    }
}

TEST_F(AnimatorEventManagerTest, TheFirstDuplicateEndsTheWholeInjection) {
    // Same function name and time as the event added next but a different text, which shows that
    // the text plays no part in deciding what a duplicate is.
    clips[0]->AddEvent({1.0f, "OnFinish", "other text"});
    M::AddAnimationEndEvent(animator, "OnFinish");
    EXPECT_TRUE(clips[1]->events().empty()) << "later clips are not visited";
    EXPECT_EQ(animator->rebindCount(), 0);
    // No match and a duplicate differ: a clip name that matches nothing still ends in a rebind,
    // while a duplicate leaves before it.
    M::AddAnimationEvent(animator, "nothing", "OnHit", 0.5f, "x");
    EXPECT_EQ(animator->rebindCount(), 1) << "no clip matched, still rebound";
    // With a clip name given, only that clip gets the event, and the name itself becomes the
    // event's text.
    M::AddAnimationEndEvent(animator, "idle", "OnIdleEnd");
    ASSERT_EQ(clips[1]->events().size(), 1u);
    EXPECT_EQ(clips[1]->events()[0].stringParameter, "idle");
    M::CleanAllEvent(animator);
    EXPECT_TRUE(clips[0]->events().empty()) << "authored events go too";
}

TEST_F(AnimatorEventManagerTest, TheRelayCallsTheNativeListenerThenTheScriptListener) {
    std::vector<std::string> order;
    M::AddAnimationEventListener(node, [&](float, int, const std::string& s, const auto&) { order.push_back("first " + s); });
    // A node holds one native listener, so this one replaces the first; "first hit" is therefore
    // absent from the expected order.
    M::AddAnimationEventListener(node, [&](float, int, const std::string& s, const auto&) { order.push_back("native " + s); });
    M::AddAnimationEventListenerLua(node, [&](float, int, const std::string& s, const auto&) { order.push_back("script " + s); });
    M::AddAnimationEvent(animator, "attack", "OnAnimationEvent", 0.5f, "hit");
    animator->Play("attack");
    // Three frames of 0.25 s reach 0.75 s: past the event at 0.5 s once, and short of the clip's
    // end at 1 s.
    Step(3, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"native hit", "script hit"}));
    auto bare = engine::Node::Create("Bare");
    // Removing a listener from a node that never had one still adds the relay component, only with
    // nothing in it.
    M::RemoveAnimationEventListener(bare);
    auto relay = bare->GetComponent<character::AnimationEventBehaviour>();
    ASSERT_TRUE(relay) << "an empty relay is left on the node";
    EXPECT_FALSE(relay->hasNativeListener());
}

TEST_F(AnimatorEventManagerTest, StateCallbacksReachTheTriggerWithTheBehavioursStateName) {
    std::vector<std::string> seen;
    auto behaviour = std::make_shared<character::StateBehaviour>("AttackState");
    // The behaviour goes on a copy, and since states are held by value the fixture's own
    // controller keeps a state without it.
    auto withBehaviour = std::make_shared<AnimatorController>(*controller);
    withBehaviour->states[0].behaviours.push_back(behaviour);
    animator->runtimeAnimatorController = withBehaviour;
    // This frame puts the animator in its first state, attack, before any callback is set, so that
    // first entry is not recorded.
    Step(1);  // nothing set yet: no trigger on the node
    EXPECT_FALSE(node->GetComponent<character::StateEventTrigger>());
    M::AddAnimatorEnterEventCallBack(animator, [&](const std::string& n) { seen.push_back("enter " + n); });
    M::AddAnimatorExitEventCallBack(animator, [&](const std::string& n) { seen.push_back("exit " + n); });
    M::Play(animator, "attack");
    // The idle state has no behaviour, so leaving attack is reported but entering idle is not. The
    // texts carry the behaviour's name, "AttackState", not the state's.
    M::Play(animator, "idle");
    // Playing the playing state leaves it and enters it again.
    EXPECT_EQ(seen, (std::vector<std::string>{"exit AttackState", "enter AttackState", "exit AttackState"}));
}

TEST_F(AnimatorEventManagerTest, ParameterStepsRunInOrderAndLogWhatTheControllerLacks) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<std::string> logs;
    };
    const std::vector<Case> cases = {
        {"empty last name skips silently", [&] { M::PlayParameterTriggerTrigger(animator, "Attack", "", "", ""); }, {}},
        {"missing last parameter logs, the new step still runs",
         [&] { M::PlayParameterTriggerBool(animator, "Attack", "", "Gone", true); }, {"Not Find Parameter Gone"}},
        {"missing new parameter logs", [&] { M::PlayParameterInt(animator, "Mp", 3); }, {"Not Find Parameter Mp"}},
        {"a missing state logs and plays nothing", [&] { M::Play(animator, "Dance"); }, {"Not Find State Dance"}},
    };
    for (const auto& c : cases) {
        logged.clear();
        // Clears what the previous case may have left set, so each case starts with the trigger
        // down.
        animator->ResetTrigger("Attack");
        c.call();
        EXPECT_EQ(logged, c.logs) << c.what;
    }
    // The last pass of the loop reset the trigger and set nothing after it, so the true read below
    // comes from this call alone.
    M::PlayParameterTriggerBool(animator, "Attack", "", "Gone", true);
    EXPECT_TRUE(animator->GetBool("Attack")) << "the step after a missing parameter still ran";
    M::PlayParameterBoolBool(animator, "Run", true, "", false);
    M::PlayParameterInt(animator, "Hp", 7);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetInteger("Hp"), 7);
    // Playing the missing state "Dance" changed nothing, so the animator is still in its first
    // state.
    EXPECT_EQ(*M::GetCurPlayAnimationName(animator), "attack");
    EXPECT_FLOAT_EQ(M::GetClipLength(animator, "idle"), 1.0f);
    // An unknown clip gives length 0 rather than an error; below, a null animator gives no name
    // and speed 0.
    EXPECT_FLOAT_EQ(M::GetClipLength(animator, "none"), 0.0f);
    EXPECT_FALSE(M::GetCurPlayAnimationName(nullptr));
    EXPECT_EQ(M::GetAnimatorSpeed(nullptr), 0.0f);
}

TEST_F(AnimatorEventManagerTest, AnEffectEndsOnItsDestroyEventOnceItsParticlesStop) {
    struct Case {
        bool animator, particles;
        int framesUntilGone;
    };
    // With frames of 0.25 s, particles lasting 0.4 s are over in the second frame, at 0.5 s. An
    // animator adds the wait for the "destroy" event, sent after frame 2 and acted on in frame 3.
    // With neither there is nothing to wait for, and the first frame ends the effect.
    for (const Case c : {Case{true, true, 3}, Case{false, true, 2}, Case{false, false, 1}}) {
        auto effect = engine::Node::Create("Effect");
        // Kept inactive while it is put together, so the auto-destroy component starts with the
        // animator and particles already on the node.
        effect->SetActive(false);
        std::shared_ptr<Animator> anim;
        if (c.animator) anim = effect->AddComponent<Animator>();
        if (c.particles) {
            auto ps = effect->AddComponent<engine::ParticleSystem>();
            ps->duration = 0.4f;
            ps->loop = false;
        }
        effect->AddComponent<character::EffectAutoDestroy>();
        effect->SetActive(true);
        int frames = 0;
        // The cap of 10 frames turns an effect that never ends into a failed count instead of an
        // endless loop.
        while (effect->IsAlive() && frames < 10) {
            Step(1, 0.25f);
            ++frames;
            if (anim && frames == 2) anim->DispatchEvent({0.0f, "OnAnimationEvent", "destroy"});
        }
        EXPECT_EQ(frames, c.framesUntilGone) << c.animator << c.particles;
    }
}

}  // namespace
}  // namespace stalwyn::test
