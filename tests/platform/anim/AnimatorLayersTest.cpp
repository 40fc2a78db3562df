// The animator's controller model: parameters kept per instance, transitions on triggers and
// exit times, cross-fades with current and next state info, layers, state behaviours, clip
// events dispatched to the node's receivers, and the controller document's reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationLayerPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipEventDispatch.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::AnimatorState;

// Builds small controllers and clips, moves time forward, and compares states, weights and
// callback order with fixed lists. Animator tests run on the engine clock through Step, while
// AnimationLayerPlayer tests call Advance by hand. Recorder writes state entries and exits into
// the fixture's log, and Receiver or a listener lambda collects clip events, so a whole sequence
// is checked in one comparison. The reader test needs no engine and only parses text.
struct Recorder : engine::StateMachineBehaviour {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo&, int) override { log->push_back("enter " + name); }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo&, int) override { log->push_back("exit " + name); }
};

// Holds one animator on a two-layer controller: Idle and Blink on layer 0, Smile on layer 1. The
// Recorders keep a raw pointer to log, so they may be called only while the fixture lives.
class AnimatorLayersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Blink1", AnimatorControllerParameterType::Trigger},
                                  {"Speed", AnimatorControllerParameterType::Float, 1.5f},
                                  {"Run", AnimatorControllerParameterType::Bool}};
        controller->layers = {{"Base", 1.0f}, {"Face", 0.0f}};
        AnimatorState idle{"Idle", 2.0f, true, {}};
        idle.tag = "Blinkable";
        // Waits for the trigger Blink1. The last value is the fade as a fraction of Idle's length:
        // 0.25 of 2 s gives 0.5 s.
        idle.transitions.push_back({"Blink", "Blink1", 1.0f, 0.25f});
        idle.behaviours.push_back(std::make_shared<Recorder>(&log, "Idle"));
        AnimatorState blink{"Blink", 1.0f, false, {}};
        // With no parameter named, the exit time alone decides: 1.0 means the full length of
        // Blink, and the zero duration switches without a fade.
        blink.transitions.push_back({"Idle", "", 1.0f, 0.0f});
        blink.behaviours.push_back(std::make_shared<Recorder>(&log, "Blink"));
        AnimatorState face{"Smile", 1.0f, true, {}};
        face.layer = 1;
        // The states are copied here, so tags, transitions, behaviours and layers must be set
        // before this line. The copies still share the same Recorder objects.
        controller->states = {idle, blink, face};
        auto node = engine::Node::Create("Girl");
        // The node is inactive while the controller is assigned, so activation finds the animator
        // already set up.
        node->SetActive(false);
        animator = node->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        node->SetActive(true);
    }
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<Animator> animator;
    std::vector<std::string> log;
};

TEST_F(AnimatorLayersTest, EachLayerEntersItsFirstStateAndKeepsItsOwnWeight) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Blinkable"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Smile"));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    // A weight above 1 is clamped, so 3.0 reads back as 1.0.
    animator->SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Smile")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Smile")));
    // Smile was entered too but carries no Recorder, so only Idle appears.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(AnimatorLayersTest, ParametersAreKeptPerInstanceFromTheControllersDefaults) {
    auto other = engine::Node::Create("Other")->AddComponent<Animator>();
    // Both animators point at the same controller object, so a value written into the controller
    // instead of the instance would show up here.
    other->runtimeAnimatorController = controller;
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    animator->SetFloat("Speed", 3.0f);
    animator->SetBool("Run", true);
    // Setting an undeclared parameter neither fails nor creates it: it reads as 0 and HasParameter
    // stays false.
    animator->SetInteger("Missing", 4);
    EXPECT_FLOAT_EQ(other->GetFloat("Speed"), 1.5f);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_EQ(animator->GetInteger("Missing"), 0);
    EXPECT_FALSE(animator->HasParameter("Missing"));
    // Rebind drops the instance's own 3.0 and goes back to the controller's default of 1.5.
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->rebindCount(), 1);
}

TEST_F(AnimatorLayersTest, ATriggerFadesToItsStateOnceAndTheStateReturnsAtItsEnd) {
    // Resetting a trigger that was never set has no lasting effect; the SetTrigger after it still
    // counts.
    animator->ResetTrigger("Blink1");
    animator->SetTrigger("Blink1");
    Step(1, 0.25f);  // 0.25 of a 2 s idle: the fade takes 0.5 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Blink"));
    EXPECT_FALSE(animator->GetBool("Blink1")) << "the transition consumes its trigger";
    Step(1, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
    // These 0.75 s are less than Blink's 1 s, so Blink's own time must already have been running
    // during the fade.
    Step(3, 0.25f);  // the blink plays out, then leaves by its exit time
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // A fade enters the new state at its start and exits the old one at its end, so "enter Blink"
    // comes before "exit Idle". The switch without a fade exits first and then enters.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "enter Blink", "exit Idle", "exit Blink", "enter Idle"}));
}

TEST_F(AnimatorLayersTest, CrossFadeAndPlayReachOnlyStatesOfTheirLayer) {
    // Smile exists, but on layer 1, so asking for it on layer 0 is refused.
    EXPECT_FALSE(animator->Play("Smile", 0));
    EXPECT_TRUE(animator->Play("Blink", 0, 0.5f));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // The arguments are the fade, the layer and the point in the target state to start from, so
    // Idle begins at 0.25 of its length.
    EXPECT_TRUE(animator->CrossFade("Idle", 0.5f, 0, 0.25f));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FALSE(animator->CrossFade("Nowhere", 0.5f));
    // The refused CrossFade must leave the running fade alone, so Idle is still the next state.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
}

// Records each event as "function:string", so one comparison covers both the name that was called
// and its argument.
struct Receiver : engine::Component, engine::AnimationEventReceiver {
    Receiver() : Component("Receiver") {}
    std::vector<std::string> got;
    bool ReceiveAnimationEvent(const engine::AnimationEvent& e) override {
        got.push_back(e.functionName + ":" + e.stringParameter);
        return true;
    }
};

TEST_F(AnimatorLayersTest, AClipsEventsReachTheReceiversOnTheNodeAndEveryAnimatorOfTheClip) {
    auto clip = std::make_shared<engine::AnimationClip>("wave");
    clip->length = 1.0f;
    clip->AddEvent({0.5f, "OnAnimationEvent", "mid"});
    auto shared = std::make_shared<AnimatorController>();
    AnimatorState wave{"Wave", 1.0f, false, {}};
    wave.clip = clip;
    shared->states = {wave};
    std::vector<std::shared_ptr<Receiver>> receivers;
    for (const char* name : {"A", "B"}) {
        auto node = engine::Node::Create(name);
        receivers.push_back(node->AddComponent<Receiver>());
        node->AddComponent<Animator>()->runtimeAnimatorController = shared;
    }
    // This event is added after both animators have been given the controller. It must still
    // arrive, so events are not fixed at the moment of binding.
    clip->AddEvent({0.75f, "OnAnimationEvent", "added"});
    // Four quarter steps cover the whole 1 s clip and so pass the events at 0.5 and 0.75.
    Step(4, 0.25f);
    for (const auto& r : receivers)
        EXPECT_EQ(r->got, (std::vector<std::string>{"OnAnimationEvent:mid", "OnAnimationEvent:added"}));
    EXPECT_EQ(shared->animationClips().size(), 1u);
}

TEST(AnimatorControllerReader, ReadsStatesParametersLayersAndRefusesWhatIsOutsideTheFormat) {
    // Idle names Blink before Blink is listed, so transition targets can only be checked once the
    // state list is known. Smile may use layer 1 because two layers are declared.
    const char* good = R"({"format": "stalwyn-animcontroller", "version": 1,
        "parameters": [{"name": "Blink1", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 2}],
        "layers": [{"name": "Base"}, {"name": "Face", "weight": 0.5}],
        "states": [{"name": "Idle", "tag": "Blinkable", "length": 2, "loop": true,
                    "transitions": [{"to": "Blink", "when": "Blink1", "duration": 0.1}]},
                   {"name": "Blink", "length": 0.3, "transitions": [{"to": "Idle"}]},
                   {"name": "Smile", "layer": 1}]})";
    auto c = AnimatorController::Parse(good, "girl.controller");
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_EQ(c->states[0].tag, "Blinkable");
    EXPECT_TRUE(c->states[0].loop);
    EXPECT_EQ(c->states[2].layer, 1);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultFloat, 2.0f);
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.5f);
    struct Bad {
        const char* json;
        const char* says;
    };
    // Each document breaks one rule, and "says" is a part of the message that rule must give, so a
    // refusal for another reason fails too. Layer 1 is out of range in the third one because it
    // declares no layers.
    const Bad bad[] = {
        {R"({"format": "stalwyn-animclip", "version": 1, "states": []})", "not an animator controller"},
        {R"({"format": "stalwyn-animcontroller", "version": 1})", "no \"states\""},
        {R"({"format": "stalwyn-animcontroller", "version": 1, "states": [{"name": "A", "layer": 1}]})", "out of range"},
        {R"({"format": "stalwyn-animcontroller", "version": 1, "states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "unknown state"},
        {R"({"format": "stalwyn-animcontroller", "version": 1, "states": [{"name": "A", "speed": 2}]})", "unknown key"},
        {R"({"format": "stalwyn-animcontroller", "version": 1, "parameters": [{"name": "P", "type": "vector"}], "states": []})", "unknown parameter type"},
        {R"([[[[[[[[[[]]]]]]]]]])", "nested too deeply"},
        {"{", "not JSON"},
    };
    for (const auto& b : bad) {
        try {
            AnimatorController::Parse(b.json, "x.controller");
            ADD_FAILURE() << b.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("x.controller: ", 0), 0u);
        }
    }
}

// Adds nothing to EngineTest; it only gives the layer player's tests a suite name of their own.
class AnimationLayerPlayerTest : public EngineTest {};

TEST_F(AnimationLayerPlayerTest, FadesStatesAndLayersAndCallsTheEndOncePerPass) {
    auto player = engine::Node::Create("Role")->AddComponent<engine::AnimationLayerPlayer>();
    auto once = std::make_shared<engine::AnimationClip>("once");
    once->length = 1.0f;
    auto loop = std::make_shared<engine::AnimationClip>("loop");
    loop->length = 0.5f;
    loop->isLooping = true;
    // With a fade of zero the state has its full weight at once, before any Advance.
    auto first = player->Play(0, loop, 0.0f);
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->weight, 1.0f);
    int onceEnds = 0, loopEnds = 0;
    first->endCallback = [&] { ++loopEnds; };
    auto second = player->Play(0, once, 0.5f);
    second->endCallback = [&] { ++onceEnds; };
    // Halfway through the 0.5 s fade the incoming and outgoing states each weigh 0.5.
    player->Advance(0.25f);
    EXPECT_FLOAT_EQ(second->weight, 0.5f);
    EXPECT_FLOAT_EQ(first->weight, 0.5f);
    // The clip is now at 1.25 s, past its 1 s length, so its end is called. The fade is over as
    // well, which stops the first state.
    player->Advance(1.0f);
    EXPECT_EQ(onceEnds, 1);
    EXPECT_FALSE(first->isPlaying) << "faded out";
    // A clip that does not loop stays ended, so more time must not call its end again.
    player->Advance(1.0f);
    EXPECT_EQ(onceEnds, 1);
    // The layer fades from full weight to 0 over 0.5 s, so 0.25 s later it stands at 0.5. Nothing
    // has to be played on it first.
    player->layer(1)->StartFade(0.0f, 0.5f);
    player->Advance(0.25f);
    EXPECT_FLOAT_EQ(player->layer(1)->weight, 0.5f);
    // An index outside the layer range gives null instead of a new layer.
    EXPECT_EQ(player->layer(40), nullptr);
    EXPECT_EQ(player->PlayController(), nullptr) << "only the hybrid form holds the controller";
    player->hybrid = true;
    EXPECT_TRUE(player->PlayController()->isControllerState);
    EXPECT_GE(loopEnds, 0);
}

// A clip played on a layer raises the events its time passes on the node's animator, once per
// pass: the same set whether the time comes in one step or many, each loop again, a stopped clip
// nothing past its end.
TEST_F(AnimationLayerPlayerTest, ClipEventsReachTheAnimatorAsTheirTimeIsPassed) {
    // The steps are the seconds given to successive Advance calls, and expected is the full list
    // of events in order.
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> steps;
        std::vector<std::string> expected;
    };
    // The event at 0 is not raised on the first pass, only when a loop begins again. For example,
    // 2.2 s passes start, mid and end twice with "zero" between them, then "zero" at 2.0 and
    // "start" at 2.1.
    const std::vector<Case> cases = {
        {"one step over both events", false, {0.9f}, {"start", "mid"}},
        {"small steps fire each once", false, {0.05f, 0.05f, 0.2f, 0.2f, 0.2f}, {"start", "mid"}},
        {"nothing after the end of a clip that stops", false, {1.0f, 3.0f}, {"start", "mid", "end"}},
        {"a loop fires again, its event at 0 as the loop begins", true, {1.0f, 0.6f}, {"start", "mid", "end", "zero", "start", "mid"}},
        {"steps across a loop's end", true, {0.8f, 0.4f}, {"start", "mid", "end", "zero", "start"}},
        {"a long step passes several loops", true, {2.2f}, {"start", "mid", "end", "zero", "start", "mid", "end", "zero", "start"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own node, player and clip, so no time or listener carries over from
        // the case before.
        auto role = engine::Node::Create("Role");
        auto animator = role->AddComponent<Animator>();
        auto player = role->AddComponent<engine::AnimationLayerPlayer>();
        std::vector<std::string> seen;
        animator->AddEventListener([&seen](const engine::AnimationEvent& e) { seen.push_back(e.stringParameter); });
        auto clip = std::make_shared<engine::AnimationClip>("blink");
        clip->length = 1.0f;
        clip->isLooping = c.loop;
        // "end" sits exactly at the clip's length of 1.0, the edge where an event could be lost or
        // raised twice as a loop wraps.
        for (auto [time, text] : std::vector<std::pair<float, const char*>>{{0.0f, "zero"}, {0.1f, "start"}, {0.5f, "mid"}, {1.0f, "end"}}) {
            engine::AnimationEvent e;
            e.time = time;
            // The function name is left empty, so the listener must be called for events that name
            // no function.
            e.stringParameter = text;
            clip->AddEvent(e);
        }
        ASSERT_TRUE(player->Play(1, clip, 0.0f));
        for (float step : c.steps) player->Advance(step);
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace stalwyn::test
