// The physics library: casts into reusable hit arrays with a layer number and trigger mode, the
// sorted form and its comparer, script-driven stepping out of the frame time, and the scripts'
// view of all of it.
#include <gtest/gtest.h>

#include <vector>

#include "LibsTestSupport.h"
#include "lua/libs/physics/PhsicScript.h"
#include "lua/libs/physics/PhysicsStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace stalwyn {
namespace {

using P = PhysicsStaticFunctions;

// Casts rays at unit boxes lined up along z, sorts hit records and counts the physics steps driven
// from scripts. A cast fills a caller-owned array and reports through count how many entries it
// wrote, so entries from count onwards are not part of the result. Simulation mode, the stepping
// switch, the comparer and the time settings are static, which is why TearDown sets them back
// after each test. The last test takes the same path through the script bindings and hands its
// results back in globals.
class PhysicsStaticFunctionsTest : public test::LibsTest {
protected:
    void TearDown() override {
        // Destroyed at once, so that no box is left for the next test's rays to hit.
        for (auto& node : nodes_) engine::Object::DestroyImmediate(node);
        nodes_.clear();
        physics::Physics::setSimulationMode(physics::SimulationMode::FixedUpdate);
        PhsicScript::TrigglePhsic = false;
        P::SetRaycastHitComparer(nullptr);
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Time::setMaximumDeltaTime(maxDelta_);
        LibsTest::TearDown();
    }
    /// A unit box at z on `layer`.
    std::shared_ptr<physics::BoxCollider> Box(float z, int layer, bool trigger = false) {
        // The box reaches 0.5 to each side of z, so a ray from the origin hits it at z - 0.5.
        auto node = engine::Node::Create("Box");
        node->setLayer(layer);
        node->setLocalPosition({0, 0, z});
        nodes_.push_back(node);
        auto box = node->AddComponent<physics::BoxCollider>();
        box->isTrigger = trigger;
        return box;
    }
    static Ray Forward() { return Ray{Vector3(0, 0, 0), Vector3(0, 0, 1)}; }
    std::vector<std::shared_ptr<engine::Node>> nodes_;
    // The fixture object is built anew for each test, so this holds the limit from before the test
    // body changes it.
    const float maxDelta_ = engine::Time::maximumDeltaTime();
};

TEST_F(PhysicsStaticFunctionsTest, TheLayerArgumentIsALayerNumberTakenModulo32) {
    Box(5, 8);
    Box(10, 3);
    auto hits = P::CreateRaycastHits(4);
    // Starts at a value no cast returns, so a cast that leaves the count alone is noticed.
    int count = -1;
    // 40 modulo 32 is 8, so both numbers select the box at 5 and give 4.5. The box at 10 lies on
    // the same ray, and a count of 1 shows that its layer is filtered out.
    for (int layer : {8, 40}) {
        P::RaycastNonAlloc(Forward(), hits, count, 100, layer, 0);
        ASSERT_EQ(count, 1) << "layer " << layer;
        EXPECT_FLOAT_EQ(hits->Get(0).distance, 4.5f);
    }
    P::RaycastNonAlloc(Forward(), hits, count, 100, 3, 0);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(hits->Get(0).distance, 9.5f);
}

TEST_F(PhysicsStaticFunctionsTest, AFullArrayTakesTheNearestAndLaterEntriesKeepTheirContent) {
    // Boxes at 3, 6 and so on to 21 give distances 2.5, 5.5, 8.5, 11.5, 14.5, 17.5 and 20.5. Five
    // fit into the array.
    for (int i = 0; i < 7; ++i) Box(3.0f + 3.0f * i, 0);
    auto hits = P::CreateRaycastHits(5);
    int count = 0;
    // The return value is the very array passed in, not a copy.
    EXPECT_EQ(P::RaycastNonAlloc(Forward(), hits, count, 100, 0, 0), hits);
    EXPECT_EQ(count, 5);
    // A shorter cast writes two entries; the others keep the farther hits of the last cast.
    P::RaycastNonAlloc(Forward(), hits, count, 6, 0, 0);
    // A length of 6 reaches 2.5 and 5.5 but not 8.5. Entry 4 still holds 14.5, the fifth nearest
    // of the first cast, so readers must stop at count.
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(hits->Get(4).distance, 14.5f);
    EXPECT_THROW(hits->Get(5), std::out_of_range);
    // Too large a size is an error, while a negative one gives an empty array.
    EXPECT_THROW(P::CreateRaycastHits(P::MaxRaycastHits + 1), std::invalid_argument);
    EXPECT_EQ(P::CreateRaycastHits(-3)->Length(), 0);
}

TEST_F(PhysicsStaticFunctionsTest, TriggerModesFollowTheGlobalSettingOrOverrideIt) {
    Box(5, 0, true);
    Box(10, 0);
    auto hits = P::CreateRaycastHits(4);
    int count = 0;
    // Mode 1 leaves the trigger box out, mode 2 includes it, and mode 0 asks the global setting.
    // Any other number, such as 3, is refused.
    P::RaycastNonAlloc(Forward(), hits, count, 100, 0, 1);
    EXPECT_EQ(count, 1);
    P::RaycastNonAlloc(Forward(), hits, count, 100, 0, 2);
    EXPECT_EQ(count, 2);
    physics::Physics::setQueriesHitTriggers(false);
    P::RaycastNonAlloc(Forward(), hits, count, 100, 0, 0);
    EXPECT_EQ(count, 1);
    // TearDown does not restore this setting, so the test does it itself.
    physics::Physics::setQueriesHitTriggers(true);
    EXPECT_THROW(P::RaycastNonAlloc(Forward(), hits, count, 100, 0, 3), std::invalid_argument);
}

TEST_F(PhysicsStaticFunctionsTest, SortingWithHitsWithoutAColliderStaysInRangeAndOrdersTheRest) {
    RaycastHitComparer comparer;
    // Serves only as a collider that is not null; the records below are filled by hand and no ray
    // is cast.
    auto collider = Box(100, 0);
    engine::RaycastHit empty;
    engine::RaycastHit a{{}, {}, 3.0f, collider}, b{{}, {}, 1.0f, collider}, c{{}, {}, 2.0f, collider};
    EXPECT_EQ(comparer.Compare(a, b), 1);
    EXPECT_EQ(comparer.Compare(b, a), -1);
    EXPECT_EQ(comparer.Compare(a, a), 0);
    // A record without a collider counts as equal to any other. That breaks strict ordering: a and
    // b both equal the empty record, yet a is greater than b. A standard sort relies on such an
    // order, so SortHits cannot simply hand this comparer to one.
    EXPECT_EQ(comparer.Compare(a, empty), 0);
    std::vector<engine::RaycastHit> hits{a, b, c, {}, {}};
    // Only the first 3 entries take part; the two empty ones behind them stay where they are.
    P::SortHits(hits, 3, comparer);
    EXPECT_FLOAT_EQ(hits[0].distance, 1);
    EXPECT_FLOAT_EQ(hits[1].distance, 2);
    EXPECT_FLOAT_EQ(hits[2].distance, 3);
    // Many empty records mixed in: no strict order exists, the sort still ends inside the range.
    std::vector<engine::RaycastHit> mixed;
    for (int i = 0; i < 64; ++i) mixed.push_back(i % 3 == 0 ? engine::RaycastHit{} : engine::RaycastHit{{}, {}, float(64 - i), collider});
    // The count of 1000 is far above the 64 records, so it has to be cut to the vector's size.
    P::SortHits(mixed, 1000, comparer);
    EXPECT_EQ(mixed.size(), 64u);
}

TEST_F(PhysicsStaticFunctionsTest, SteppingRunsFixedStepsOutOfTheScaledFrameTime) {
    auto node = engine::Node::Create("Entry");
    nodes_.push_back(node);
    auto script = node->AddComponent<PhsicScript>();
    engine::Time::setFixedDeltaTime(0.25f);
    // Frames of 0.625 s stay whole (the engine bounds a frame's time to keep catch-up short).
    engine::Time::setMaximumDeltaTime(1.0f);
    physics::Physics::setSimulationMode(physics::SimulationMode::Script);
    // Off: the time is not counted.
    Step(2, 0.625f);
    EXPECT_FLOAT_EQ(script->timer(), 0);
    PhsicScript::TrigglePhsic = true;
    std::vector<uint64_t> steps;
    std::vector<float> remainders;
    for (int frame = 0; frame < 4; ++frame) {
        // The step counter is never reset here, so each frame is measured as a difference.
        const uint64_t before = physics::Physics::scriptSteps();
        Step(1, 0.625f);
        steps.push_back(physics::Physics::scriptSteps() - before);
        remainders.push_back(script->timer());
    }
    // 0.625 holds two steps of 0.25 and leaves 0.125. The next frame then has 0.75, which is three
    // steps and no rest, and the pattern repeats.
    EXPECT_EQ(steps, (std::vector<uint64_t>{2, 3, 2, 3}));
    // All these times are exact binary fractions, so comparing for equality is sound.
    EXPECT_EQ(remainders, (std::vector<float>{0.125f, 0, 0.125f, 0}));
    // The engine steps automatically: neither the component nor SimulateOnce steps.
    physics::Physics::setSimulationMode(physics::SimulationMode::FixedUpdate);
    // This counter covers script-driven steps alone, so steps the engine runs by itself during the
    // frame do not show up in it.
    const uint64_t before = physics::Physics::scriptSteps();
    Step(1, 0.625f);
    PhsicScript::SimulateOnce();
    EXPECT_EQ(physics::Physics::scriptSteps(), before);
    physics::Physics::setSimulationMode(physics::SimulationMode::Script);
    PhsicScript::SimulateOnce();
    EXPECT_EQ(physics::Physics::scriptSteps(), before + 1);
}

TEST_F(PhysicsStaticFunctionsTest, ScriptsCastIntoTheirArrayAndReadTheCount) {
    Box(5, 8);
    Box(8, 8);
    // Scripts receive the count as a second return value, because Lua has no output arguments.
    // Layer 40 again means 8.
    Run(R"(
        hits = PhysicsStaticFunctions.CreateRaycastHits(3)
        local ray = Ray.New(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1))
        local same, count = PhysicsStaticFunctions.RaycastNonAllocSort(ray, hits, 100, 40, 0)
        result = tostring(same == hits) .. " " .. count .. " " .. hits:GetLength() .. " " .. hits:Get(0).distance
        local cmp = PhysicsStaticFunctions.raycastHitComparer
        order = cmp:Compare(hits:Get(1), hits:Get(0))
        PhsicScript.TrigglePhsic = true
    )");
    // The same array came back, two of its three entries were written, and the nearest box at 5 is
    // hit at 4.5.
    EXPECT_EQ(GlobalString("result"), "true 2 3 4.5");
    // The farther hit is passed first, hence 1.
    EXPECT_EQ(GlobalString("order"), "1");
    // The script's assignment has reached the C++ static itself.
    EXPECT_TRUE(PhsicScript::TrigglePhsic);
}

}  // namespace
}  // namespace stalwyn
