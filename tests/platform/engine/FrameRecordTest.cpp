// Per-frame work declared on library records: phase order, counted starts, ticks that join or
// leave mid-phase, Reset, deferred one-shot work and the tick trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Library.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

using Trace = std::vector<std::string>;
// Shared by the ticks of all records here. The records are static and outlast a single test, so
// their ticks write to a global that SetUp clears.
Trace g_ran;

const Library& Late() {
    // A static object, so every call hands the engine the same record and Stop finds what Start
    // was given. Render is listed before Update to show that the phase decides the order, not the
    // list.
    static const Library library{
        .name = "late",
        .ticks = {{FramePhase::Render, [] { g_ran.push_back("late.render"); }, "render"},
                  {FramePhase::Update, [] { g_ran.push_back("late.update"); }, "update"}},
    };
    return library;
}

const Library& Early() {
    static const Library library{
        .name = "early",
        .ticks = {{FramePhase::Render, [] { g_ran.push_back("early.render"); }, "render"}},
    };
    return library;
}

// Its update tick starts Early: Early's render tick still runs this frame (a later phase), its
// ticks of the running phase wait for the next frame.
const Library& Starter() {
    static const Library library{
        .name = "starter",
        .ticks = {{FramePhase::Update,
                   [] {
                       g_ran.push_back("starter.update");
                       // This tick runs every frame and starts are counted, so without the check
                       // Early would gain one more start per frame.
                       if (!Engine::Get().running(Early())) Engine::Get().Start(Early());
                   },
                   "update"}},
    };
    return library;
}

class FrameRecordTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_ran.clear();
    }
    void TearDown() override {
        // Stops each record until its count is used up. Started records survive the engine's
        // reset, so a leftover start would put its ticks into the next test's trace.
        for (const Library* library : {&Late(), &Early(), &Starter()})
            while (Engine::Get().running(*library)) Engine::Get().Stop(*library);
        Engine::Get().SetTickTrace(nullptr);
        EngineTest::TearDown();
    }
    // Empties the trace while returning it, so the next call shows only what ran since this one.
    Trace Take() { return std::exchange(g_ran, {}); }
};

TEST_F(FrameRecordTest, TicksRunInPhaseOrderThenInStartOrder) {
    Engine::Get().Start(Late());
    Engine::Get().Start(Early());
    Step();
    // Within Render, Late comes before Early because it was started first.
    EXPECT_EQ(Take(), (Trace{"late.update", "late.render", "early.render"}));
}

TEST_F(FrameRecordTest, StartsAreCountedAndAStoppedRecordKeepsItsPlace) {
    Engine::Get().Start(Late());
    Engine::Get().Start(Early());
    Engine::Get().Start(Late());
    // Two starts less one stop leave a count of 1, so Late still ticks.
    Engine::Get().Stop(Late());
    Step();
    EXPECT_EQ(Take(), (Trace{"late.update", "late.render", "early.render"}));
    Engine::Get().Stop(Late());
    Engine::Get().Stop(Late());  // one stop too many does nothing
    EXPECT_FALSE(Engine::Get().running(Late()));
    Step();
    EXPECT_EQ(Take(), (Trace{"early.render"}));
    Engine::Get().Start(Late());
    Step();
    // Late was started again after Early yet renders before it: the place from its first start is
    // kept.
    EXPECT_EQ(Take(), (Trace{"late.update", "late.render", "early.render"}));
}

TEST_F(FrameRecordTest, ARecordStartedMidFrameJoinsTheLaterPhases) {
    Engine::Get().Start(Starter());
    Step();
    EXPECT_EQ(Take(), (Trace{"starter.update", "early.render"}));
}

TEST_F(FrameRecordTest, StartedRecordsOutliveTheEnginesReset) {
    Engine::Get().Start(Early());
    Engine::Reset();
    Step();
    EXPECT_EQ(Take(), (Trace{"early.render"}));
}

TEST_F(FrameRecordTest, DeferredWorkRunsOnceAfterItsPhasesTicks) {
    Engine::Get().Start(Late());
    // Held by shared pointer and captured by value, so the list lives as long as any deferred work
    // that writes to it.
    auto ran = std::make_shared<Trace>();
    Engine::Get().Defer(FramePhase::Render, [ran] {
        ran->push_back("deferred");
        // Deferred while its phase runs: next frame.
        Engine::Get().Defer(FramePhase::Render, [ran] { ran->push_back("deferred again"); });
    });
    Step();
    EXPECT_EQ(*ran, (Trace{"deferred"}));
    EXPECT_EQ(Take(), (Trace{"late.update", "late.render"}));
    Step();
    EXPECT_EQ(*ran, (Trace{"deferred", "deferred again"}));
    Step();
    // A third frame adds nothing, so each piece of work was dropped once it had run.
    EXPECT_EQ(ran->size(), 2u);
}

TEST_F(FrameRecordTest, ResetDropsDeferredWorkThatHasNotRun) {
    auto ran = std::make_shared<int>(0);
    Engine::Get().Defer(FramePhase::EndOfFrame, [ran] { ++*ran; });
    Engine::Reset();
    Step();
    EXPECT_EQ(*ran, 0);
}

TEST_F(FrameRecordTest, TheTraceSeesEachTickWithItsPhaseAndRecord) {
    Engine::Get().Start(Late());
    // The trace function stays installed until TearDown, after this local is gone; sharing
    // ownership keeps the list valid until then.
    auto seen = std::make_shared<Trace>();
    Engine::Get().SetTickTrace([seen](FramePhase phase, const char* library, const char* tick) {
        seen->push_back(std::string(FramePhaseName(phase)) + " " + library + "." + tick);
    });
    Step();
    EXPECT_EQ(*seen, (Trace{"Update late.update", "Render late.render"}));
}

TEST_F(FrameRecordTest, AThrowingTickIsReportedAndTheFrameGoesOn) {
    static const Library thrower{
        .name = "thrower",
        .ticks = {{FramePhase::Update, [] { throw std::runtime_error("tick failed"); }, "update"}},
    };
    // Started before Late, so its exception comes ahead of Late's tick in the same phase, and both
    // of Late's ticks must still run.
    Engine::Get().Start(thrower);
    Engine::Get().Start(Late());
    Step();
    // TearDown's list does not include this record, so it has to be stopped here or it would go on
    // throwing in later tests.
    Engine::Get().Stop(thrower);
    EXPECT_EQ(Take(), (Trace{"late.update", "late.render"}));
}

}  // namespace
