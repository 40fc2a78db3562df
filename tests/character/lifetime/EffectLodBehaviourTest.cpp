// Effect LOD levels on an effect template: only the listed nodes of the level and the nodes above
// them are shown, a repeated level changes nothing, an unknown level hides everything below the
// root with an error, and a disabled effect catches up when enabled again.
#include <gtest/gtest.h>

#include <mutex>

#include "character/lifetime/EffectLodBehaviour.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/render/RenderingLodState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::EffectLodBehaviour;
using engine::Node;
using render::RenderingLodState;

// Drives the LOD component with a small node tree and reads back which nodes are switched on. The
// level lives in RenderingLodState, which is shared by the whole process, so the fixture resets it
// before and after each test. Make attaches the component with its lists filled, and from then on
// a level arrives either through the shared state, which notifies enabled effects, or by a direct
// call. The recorder takes the place of a real logger and keeps error lines for comparison.
class ErrorRecorder : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        std::lock_guard lock(mutex_);
        lines.push_back(std::string(tag) + "|" + std::string(message));
    }
    std::mutex mutex_;
    std::vector<std::string> lines;
};

// Effect
//   High        (level 1)
//     Sparks    (level 1)
//     Smoke     (never listed)
//   Mid         (level 2)
//   Low         (level 3)
class EffectLodBehaviourTest : public EngineTest {
protected:
    // The reset comes before the nodes are made, so an effect that wakes in a test starts from the
    // default level and not from one that an earlier test has set.
    void SetUp() override {
        EngineTest::SetUp();
        RenderingLodState::Reset();
        effect = Node::Create("Effect");
        high = Node::Create("High", effect);
        sparks = Node::Create("Sparks", high);
        smoke = Node::Create("Smoke", high);
        mid = Node::Create("Mid", effect);
        low = Node::Create("Low", effect);
    }
    void TearDown() override {
        RenderingLodState::Reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<EffectLodBehaviour> Make() {
        // As content does: the lists are set before the effect wakes.
        effect->SetActive(false);
        auto lod = effect->AddComponent<EffectLodBehaviour>();
        // The null entry stands for a listed node that is gone; switching has to skip it and still
        // show Sparks. High is not in the list, so it is shown just because it is the parent of
        // Sparks.
        lod->_effectGoList_L1 = {sparks, nullptr};
        lod->_effectGoList_L2 = {mid};
        lod->_effectGoList_L3 = {low};
        // Activating the root wakes the component, which takes on the current shared level at
        // once. With the lists set after this, the first switch would find nothing to show.
        effect->SetActive(true);
        return lod;
    }
    // The order is High, Sparks, Smoke, Mid, Low. These are the nodes' own flags, not whether a
    // parent hides them, so a false for Sparks means that Sparks itself was switched off.
    std::vector<bool> Shown() const {
        return {high->activeSelf(), sparks->activeSelf(), smoke->activeSelf(), mid->activeSelf(), low->activeSelf()};
    }
    Node::Ptr effect, high, sparks, smoke, mid, low;
};

TEST_F(EffectLodBehaviourTest, TheListedNodesAndTheirParentsAreShownAndNothingElse) {
    auto lod = Make();
    EXPECT_EQ(lod->currentLevel(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false})) << "Smoke is not listed";
    EXPECT_TRUE(effect->activeSelf());

    RenderingLodState::setEffectLodLevel(2);
    EXPECT_EQ(lod->currentLevel(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));

    // Low is switched on by hand as a probe: if level 2 were applied a second time, it would be
    // hidden again.
    low->SetActive(true);
    lod->SwitchEffectLodLevel(2);
    EXPECT_TRUE(low->activeSelf()) << "the same level again changes nothing";

    // High and Sparks are added, Mid stays on from level 2 and Low from the probe. The call leaves
    // the current level at 2 because it shows one list and does not switch.
    lod->SwitchToL1();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true, true})) << "shows without hiding";
    EXPECT_EQ(lod->currentLevel(), 2);
}

TEST_F(EffectLodBehaviourTest, AnUnknownLevelHidesEverythingBelowTheRootAndIsLogged) {
    auto lod = Make();
    // The recorder is opened after the effect has woken, so the one line expected below comes from
    // the switch to level 4.
    auto log = Log::OpenLogger<ErrorRecorder>();
    lod->SwitchEffectLodLevel(4);
    const auto lines = log->lines;
    Log::CloseAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"SwitchEffectLodLevel|The level 4 is not supported."}));
    EXPECT_EQ(Shown(), (std::vector<bool>(5, false)));
    EXPECT_TRUE(effect->activeSelf());
    // The unsupported level is still stored as the current one.
    EXPECT_EQ(lod->currentLevel(), 4);
}

TEST_F(EffectLodBehaviourTest, ADisabledEffectMissesChangesAndCatchesUpWhenEnabled) {
    // The level is set before the component exists, so it can only be picked up from the shared
    // state at waking.
    RenderingLodState::setEffectLodLevel(3);
    auto lod = Make();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, true}));
    lod->setEnabled(false);
    // Disabling ends the subscription, so the change to 2 is missed and the level stays 3 until
    // enabling reads the shared state again.
    EXPECT_FALSE(RenderingLodState::hasEffectLodLevelSubscribers());
    RenderingLodState::setEffectLodLevel(2);
    EXPECT_EQ(lod->currentLevel(), 3);
    lod->setEnabled(true);
    EXPECT_EQ(lod->currentLevel(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));

    engine::Object::DestroyImmediate(effect);
    EXPECT_FALSE(RenderingLodState::hasEffectLodLevelSubscribers()) << "a destroyed effect stops listening";
    // One more change after the destruction: it passes if the notification runs through without
    // reaching the destroyed effect.
    RenderingLodState::setEffectLodLevel(1);
}

}  // namespace
}  // namespace stalwyn::test
