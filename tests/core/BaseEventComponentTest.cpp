// Base listener component and the one-curve data asset.
#include <gtest/gtest.h>

#include "core/runtime/BaseEventComponent.h"
#include "core/easing/CurveAsset.h"
#include "core/log/EngineDebugLogger.h"
#include "core/log/Log.h"
#include "core/LogTestSupport.h"
#include "platform/engine/Node.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

class PlainEvents : public BaseEventComponent {};

using BaseEventComponentTest = test::LogTest;

TEST_F(BaseEventComponentTest, BaseClearAllEventsWarnsWithTheNodePath) {
    auto root = Node::Create("Root");
    auto child = Node::Create("Effects", root);
    auto events = child->AddComponent<PlainEvents>();
    Log::OpenLogger<EngineDebugLogger>();
    events->ClearAllEvents();
    Log::CloseAll();
    bool found = false;
    for (const auto& m : ConsoleMessages())
        if (m.type == LogType::Warning && m.condition.find("BaseEventComponent  Root/Effects ClearAllEvents ") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndWrapModes) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case {
        float t, expected;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {3, 4}};
    for (auto c : cases) EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-5f) << c.t;

    line.postWrapMode = CurveWrapMode::Loop;
    EXPECT_NEAR(line.Evaluate(2.5f), 1.0f, 1e-5f);
    line.postWrapMode = CurveWrapMode::PingPong;
    EXPECT_NEAR(line.Evaluate(2.5f), 3.0f, 1e-5f);

    // Flat tangents ease in and out: the midpoint of 0 -> 1 is 0.5, a quarter is below the line.
    AnimationCurve ease({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.25f), 0.25f);

    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe{1, 7, 0, 0}}).Evaluate(-3), 7.0f);

    CurveAsset asset;
    asset.m_Curve = AnimationCurve::Linear(0, 1, 1, 0);
    EXPECT_NEAR(asset.m_Curve.Evaluate(0.25f), 0.75f, 1e-5f);
}

}  // namespace
