// One frame of the whole client: every tick the module and library records declare runs at its
// phase, libraries before modules, modules in need order, and nothing else joins the frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

using Trace = std::vector<std::string>;

class FrameOrderTest : public test::EngineTest {
protected:
    void TearDown() override {
        engine::Engine::Get().SetTickTrace(nullptr);
        EngineTest::TearDown();
    }

    /// The ticks of one frame of exactly one fixed step, as "<phase> <record>: <tick>".
    static Trace OneFrame() {
        auto seen = std::make_shared<Trace>();
        engine::Engine& engine = engine::Engine::Get();
        engine.SetTickTrace([seen](engine::FramePhase phase, const char* record, const char* tick) {
            seen->push_back(std::string(engine::FramePhaseName(phase)) + " " + record + ": " + tick);
        });
        engine.Step(engine::Time::fixedDeltaTime());
        engine.SetTickTrace(nullptr);
        return *seen;
    }
};

const Trace kClientFrame = {
    "Physics physics: trigger step",
    "Packages pkg: package operations",
    "Packages assets: frame tasks",
    "Update environment: environment drivers",
    "Update sdk: sdk main thread",
    "Tweens tween: tweens",
    "UI ui: stage",
    "Timelines timeline: sequence directors",
    "Animation anim: playable graphs",
    "Constraints constraints: constraints",
    "Constraints constraints: rigs",
    "Render render.culling: culling groups",
    "Render render.pipeline: render pipeline",
    "Render ui: render images",
};

TEST_F(FrameOrderTest, OneFrameRunsEveryDeclaredTickInTheTablesOrder) {
    ClientContext client;
    EXPECT_EQ(OneFrame(), kClientFrame);
    // The same again: no tick installs itself on the way.
    EXPECT_EQ(OneFrame(), kClientFrame);
}

TEST_F(FrameOrderTest, TheClientsTicksLeaveWithIt) {
    { ClientContext client; }
    EXPECT_TRUE(OneFrame().empty());
}

}  // namespace
}  // namespace stalwyn
