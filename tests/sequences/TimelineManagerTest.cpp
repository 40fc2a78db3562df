// Switching a sequence off and on through its authored children, the callback reset, and
// letting go of the characters bound to the sequence's effects.
#include <gtest/gtest.h>

#include "character/effects/CharacterEffectControl.h"
#include "platform/engine/Node.h"
#include "platform/render/MeshRenderer.h"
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

TEST_F(TimelineManagerTest, ClearAllBindLetsGoOfBothSidesCharacters) {
    auto material = std::make_shared<render::Material>("Character/Toon");
    material->SetFloat("_UseEmissive", 0.0f);
    auto hero = engine::Node::Create("Hero");
    hero->AddComponent<render::MeshRenderer>()->sharedMaterials = {material};
    auto own = engine::Node::Create("OwnEffect", seq)->AddComponent<CharacterEffectControl>();
    auto enemy = engine::Node::Create("EnemeyEffect", seq)->AddComponent<CharacterEffectControl>();
    auto other = engine::Node::Create("Other", seq)->AddComponent<CharacterEffectControl>();
    for (const auto& control : {own, enemy, other}) {
        control->AddCharacter(hero);
        control->AddCharacter(hero);
    }
    // The controllers write into the renderer's own instance of the material.
    auto instance = hero->GetComponent<render::MeshRenderer>()->materials()[0];
    instance->SetFloat("_UseEmissive", 1.0f);
    TimelineManager::ClearAllBind(seq);
    EXPECT_EQ(own->characterCount(), 0u);
    EXPECT_EQ(enemy->characterCount(), 0u);
    EXPECT_EQ(other->characterCount(), 1u);
    EXPECT_EQ(instance->GetFloat("_UseEmissive"), 0.0f);

    // A side present without a controller is passed over, and the other side still let go of.
    engine::Node::Create("OwnEffect", on);
    auto onEnemy = engine::Node::Create("EnemeyEffect", on)->AddComponent<CharacterEffectControl>();
    onEnemy->AddCharacter(hero);
    ASSERT_EQ(onEnemy->characterCount(), 1u);
    TimelineManager::ClearAllBind(on);
    EXPECT_EQ(onEnemy->characterCount(), 0u);
    // A node without either side, and none at all, change nothing.
    other->AddCharacter(engine::Node::Create("Second"));
    TimelineManager::ClearAllBind(off);
    TimelineManager::ClearAllBind(nullptr);
    EXPECT_EQ(other->characterCount(), 2u);
}

}  // namespace
}  // namespace stalwyn::test
