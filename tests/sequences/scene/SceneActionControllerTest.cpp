// Scene actions on a scene root: the default group at start, switching the remembered group,
// stopping a group back to the default one, the delayed restore of an activation with and without
// a controller, and a light fading on unscaled time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/lighting/Light.h"
#include "sequences/scene/SceneActionActivation.h"
#include "sequences/scene/SceneActionCloseLight.h"
#include "sequences/scene/SceneActionController.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using NodePtr = std::shared_ptr<engine::Node>;

// Runs activation and light actions below a controller on a root node, and checks what is shown,
// what is running and which group is remembered. The three activations start in the opposite
// visibility to the one their play mode sets, so both playing and stopping make a visible change.
// The first Step starts the controller, which plays group 1; the tests then continue with Play,
// PlayOne, Stop and StopAll. Settings that the start must use are therefore made before that Step.
class SceneActionControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::Node::Create("Root");
        fog = Action("Fog", SceneActionActivePlayMode::Show, false);
        pillar = Action("Pillar", SceneActionActivePlayMode::Hide, true);
        shade = Action("Shade", SceneActionActivePlayMode::Show, false);
        controller = root->AddComponent<SceneActionController>();
        // Playing group 1 has to pass over the null entry, and a lookup of id 5 has to settle on
        // the first of two groups, since the second is empty.
        controller->actionGroupTriggers = {{1, {fog, pillar, nullptr}}, {5, {shade}}, {5, {}}};
    }
    void TearDown() override {
        // The time scale is global and some tests set it to 0; left there, it would freeze scaled
        // time for whatever runs next.
        engine::Time::setTimeScale(1.0f);
        root.reset();
        controller.reset();
        fog = pillar = shade = nullptr;
        EngineTest::TearDown();
    }
    std::shared_ptr<SceneActionActivation> Action(const char* name, SceneActionActivePlayMode mode, bool active) {
        auto node = engine::Node::Create(name, root);
        // Visibility is set before the action is added, so the action never meets the node in a
        // state the test did not ask for.
        node->SetActive(active);
        auto action = node->AddComponent<SceneActionActivation>();
        action->playMode = mode;
        return action;
    }
    static bool Shown(const std::shared_ptr<SceneActionActivation>& a) { return a->node()->activeSelf(); }

    NodePtr root;
    std::shared_ptr<SceneActionController> controller;
    std::shared_ptr<SceneActionActivation> fog, pillar, shade;
};

TEST_F(SceneActionControllerTest, StartPlaysTheDefaultGroupAndPlayOneSwitchesTheRememberedGroup) {
    Step();
    EXPECT_TRUE(Shown(fog));
    EXPECT_FALSE(Shown(pillar));
    EXPECT_TRUE(fog->IsRunning());
    EXPECT_FALSE(shade->IsRunning());
    // The play at start does not remember its group. That is why PlayOne(1) below still succeeds
    // once, moving the id from 0 to 1, and is refused the second time, when 1 is already
    // remembered.
    EXPECT_EQ(controller->oldPlayGroupId(), 0);
    EXPECT_EQ(fog->ActionController(), controller);

    EXPECT_TRUE(controller->PlayOne(1)) << "running actions are not played again";
    EXPECT_EQ(controller->oldPlayGroupId(), 1);
    EXPECT_FALSE(controller->PlayOne(1));
    EXPECT_FALSE(controller->PlayOne(7)) << "no such group";

    // Group 1 is the remembered one by now, so switching stops it before group 5 takes over. With
    // the id still at 0, group 1 would have kept running.
    EXPECT_TRUE(controller->PlayOne(5));
    EXPECT_FALSE(Shown(fog)) << "group 1 stopped: the fog is back to hidden";
    EXPECT_TRUE(Shown(pillar));
    EXPECT_FALSE(fog->IsRunning());
    EXPECT_TRUE(shade->IsRunning());
    EXPECT_EQ(controller->oldPlayGroupId(), 5);
    // Compares addresses, so GetGroup must return the controller's own entry and not a copy. Index
    // 1 is the group holding the shade; index 2 is the empty one with the same id.
    EXPECT_EQ(controller->GetGroup(5), &controller->actionGroupTriggers[1]) << "the first group with the id";
}

TEST_F(SceneActionControllerTest, StoppingAGroupForgetsItOnlyWhenItIsTheRememberedOne) {
    Step();
    ASSERT_TRUE(controller->PlayOne(1));
    // Play, unlike PlayOne, leaves the remembered id alone. Stopping 5 therefore keeps the id at
    // 1, and stopping 1 is what clears it to 0.
    EXPECT_TRUE(controller->Play(5));
    EXPECT_TRUE(controller->Stop(5));
    EXPECT_FALSE(shade->IsRunning());
    EXPECT_EQ(controller->oldPlayGroupId(), 1);
    EXPECT_TRUE(controller->Stop(1));
    EXPECT_EQ(controller->oldPlayGroupId(), 0);
    EXPECT_FALSE(controller->Stop(3));
    controller->StopAll(true);
    EXPECT_FALSE(Shown(shade)) << "a forced stop restores actions that are not running too";
}

TEST_F(SceneActionControllerTest, PlayedActionsAnimatorsAndParticlesRunOnUnscaledTimeUntilTheControllerGoes) {
    // The animator and both particle systems sit on child nodes of the shade, so playing the
    // shade's group has to reach below the action's own node.
    auto animator = engine::Node::Create("Flag", shade->nodeShared())->AddComponent<engine::Animator>();
    animator->node()->SetActive(false);
    auto sparks = engine::Node::Create("Sparks", shade->nodeShared())->AddComponent<engine::ParticleSystem>();
    auto embers = engine::Node::Create("Embers", shade->nodeShared())->AddComponent<engine::ParticleSystem>();
    // The embers start with the flag on and the sparks with it off, so giving the old flags back
    // can be told apart from writing false everywhere.
    embers->useUnscaledTime = true;
    sparks->node()->SetActive(false);
    Step();
    controller->Play(5);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime) << "inactive ones included";
    EXPECT_TRUE(sparks->useUnscaledTime) << "inactive ones included";
    controller->Stop(5);
    embers->useUnscaledTime = false;
    controller->Play(5);  // the flag each had when first met is kept
    EXPECT_TRUE(embers->useUnscaledTime);
    // What comes back is the first record: sparks false, embers true. Had the second Play recorded
    // again, the embers would end on the false written in between.
    engine::Object::DestroyImmediate(controller);
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::Normal);
    EXPECT_FALSE(sparks->useUnscaledTime);
    EXPECT_TRUE(embers->useUnscaledTime);
}

TEST_F(SceneActionControllerTest, ADelayedRestoreNeedsAControllerAndRunsOnRealTime) {
    pillar->restoreDelay = 2.0f;
    Step();
    ASSERT_FALSE(Shown(pillar));
    // Scaled time stands still from here, so only a wait on real time can end. At 60 steps a
    // second, the first 111 steps come to 1.85 s, short of the 2 s delay, and 131 come to about
    // 2.18 s.
    engine::Time::setTimeScale(0.0f);
    Step(110);
    EXPECT_FALSE(Shown(pillar));
    Step(20);
    EXPECT_TRUE(Shown(pillar)) << "restored after two real seconds although the node itself was hidden";
    EXPECT_FALSE(pillar->IsRunning());

    // This node has no parent and no controller to carry the wait. After 60 steps, twice its
    // half-second delay, it is still hidden, and an explicit Stop is what shows it.
    auto loose = engine::Node::Create("Loose")->AddComponent<SceneActionActivation>();
    loose->playMode = SceneActionActivePlayMode::Hide;
    loose->restoreDelay = 0.5f;
    loose->Play();
    Step(60);
    EXPECT_FALSE(loose->node()->activeSelf()) << "hidden with its own node: no restore is scheduled";
    loose->Stop();
    EXPECT_TRUE(loose->node()->activeSelf());
}

TEST_F(SceneActionControllerTest, StoppingBeforeTheDelayEndsTheRestoreRoutine) {
    pillar->restoreDelay = 1.0f;
    Step();
    controller->StopAll(false);
    EXPECT_TRUE(Shown(pillar));
    // Hidden by hand after the stop, so a routine that was still waiting would give itself away by
    // showing the node. The 90 steps last 1.5 s, longer than the 1 s delay.
    pillar->node()->SetActive(false);
    Step(90);
    EXPECT_FALSE(Shown(pillar)) << "the stopped routine does not show it again";
}

TEST_F(SceneActionControllerTest, ALightFadesOutOnUnscaledTimeAndBackOnStop) {
    auto lamp = engine::Node::Create("Lamp", root);
    auto light = lamp->AddComponent<render::Light>();
    light->intensity = 2.0f;
    auto close = lamp->AddComponent<SceneActionCloseLight>();
    close->duration = 1.0f;
    controller->actionGroupTriggers.push_back({2, {close}});
    Step();
    engine::Time::setTimeScale(0.0f);
    ASSERT_TRUE(controller->Play(2));
    Step(31);
    // Half of the 1 s fade has passed, so 2.0 is down to about 1.0. One step changes the light by
    // about 0.033, so the tolerance allows for one step more or less.
    EXPECT_NEAR(light->intensity, 1.0f, 0.05f);
    Step(40);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);
    ASSERT_TRUE(controller->Stop(2));
    // The way back takes the same duration as the fade, and 70 steps cover its full second while
    // the time scale is still 0.
    Step(70);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);

    // No Step lies between Play and the check, so a zero duration has to take effect inside Play
    // itself.
    close->duration = 0.0f;
    controller->Play(2);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f) << "at once without a duration";
}

}  // namespace
}  // namespace stalwyn::test
