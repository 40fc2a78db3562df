// The rect-transform library's positions, sizes and z rotation.
#include <gtest/gtest.h>

#include "lua/libs/LibsTestSupport.h"
#include "lua/libs/transform/RectTransformStaticFunctions.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"

namespace stalwyn::test {
namespace {

using F = RectTransformStaticFunctions;

// Moves, resizes and rotates one rect and checks its anchors and offsets, which together give a
// size of 0.2 by 0.4 of the parent plus 20 by 40. Position setters shift both corners by the same
// amount, while SetWidth moves only the right edge. Getters answer through reference arguments.
class RectTransformStaticFunctionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = engine::Node::Create("rect");
        rect = node->AddComponent<engine::RectTransform>();
        // The two axes differ in every value, so a mix-up of x and y would show.
        rect->anchorMin = {0.1f, 0.2f};
        rect->anchorMax = {0.3f, 0.6f};
        rect->offsetMin = {5, 5};
        rect->offsetMax = {25, 45};
    }
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::RectTransform> rect;
};

TEST_F(RectTransformStaticFunctionsTest, SetPositionMovesWithoutResizing) {
    // Arguments come as anchor then offset, x before y. The far corner follows by the old size:
    // 0.5 + 0.2 = 0.7 and 0.5 + 0.4 = 0.9 for anchors, 10 + 20 = 30 and 10 + 40 = 50 for offsets.
    F::SetPosition(node, 0.5f, 10, 0.5f, 10);
    EXPECT_NEAR(rect->anchorMin.x, 0.5f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.x, 0.7f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.y, 0.9f, 1e-6);
    EXPECT_EQ(rect->offsetMin, Vector2(10, 10));
    EXPECT_EQ(rect->offsetMax, Vector2(30, 50));
    float ax, ox, ay, oy;
    F::GetSize(node, ax, ox, ay, oy);
    EXPECT_NEAR(ax, 0.2f, 1e-6);
    EXPECT_NEAR(ox, 20.0f, 1e-6);
    EXPECT_NEAR(ay, 0.4f, 1e-6);
    EXPECT_NEAR(oy, 40.0f, 1e-6);
}

TEST_F(RectTransformStaticFunctionsTest, OneAxisLeavesTheOther) {
    F::SetXPosition(node, 0.0f, 0.0f);
    EXPECT_NEAR(rect->anchorMin.y, 0.2f, 1e-6);
    EXPECT_NEAR(rect->anchorMax.y, 0.6f, 1e-6);
    EXPECT_EQ(rect->offsetMin.y, 5.0f);
    EXPECT_EQ(rect->offsetMax.y, 45.0f);
    // The left edge stays at the 0 set above, so the right one lands at anchor 0.5 and offset 100.
    F::SetWidth(node, 0.5f, 100);
    EXPECT_NEAR(rect->anchorMax.x, rect->anchorMin.x + 0.5f, 1e-6);
    EXPECT_EQ(rect->offsetMax.x, rect->offsetMin.x + 100);
    EXPECT_NEAR(rect->anchorMax.y, 0.6f, 1e-6);
    EXPECT_EQ(rect->offsetMax.y, 45.0f);
}

TEST_F(RectTransformStaticFunctionsTest, ZRotationIsTheSignedAngle) {
    // The angle runs from the first vector to the second, counter-clockwise positive. A zero
    // vector has no direction and gives 0.
    struct Case { float bx, by, ex, ey, z; } cases[] = {
        {1, 0, 0, 1, 90}, {0, 1, 1, 0, 270 /* -90 read back in 0..360 */}, {0, 0, 1, 0, 0}, {1, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        // One node serves all cases, so the rotation must be set outright: adding would carry the
        // 270 into the third case.
        F::SetZRotation(node, c.bx, c.by, c.ex, c.ey);
        EXPECT_NEAR(node->localEulerAngles().z, c.z, 1e-3) << c.bx << c.by << c.ex << c.ey;
    }
}

TEST_F(RectTransformStaticFunctionsTest, WithoutARectTransformGettersGiveZeros) {
    auto plain = engine::Node::Create("plain");
    // Starts away from zero, to prove that the getters write their outputs.
    float a = 9, b = 9, c = 9, d = 9;
    F::GetAnchor(plain, a, b, c, d);
    EXPECT_EQ(a + b + c + d, 0.0f);
    F::GetRectSize(plain, a, b);
    EXPECT_EQ(a + b, 0.0f);
    F::SetAnchoredPosition(plain, 3, 3);  // nothing
    // A null node is an error, unlike a node that merely lacks the component.
    EXPECT_THROW(F::SetAnchoredPosition(nullptr, 1, 1), std::invalid_argument);
}

TEST_F(RectTransformStaticFunctionsTest, AnchoredPositionSizeDeltaAndPivotAgree) {
    auto parent = engine::Node::Create("parent");
    auto parentRect = parent->AddComponent<engine::RectTransform>();
    parentRect->setSizeDelta({200, 100});
    node->SetParent(parent, false);
    float w, h;
    F::GetRectSize(node, w, h);
    // Parent share plus offsets: 40 + 20 = 60 wide and 40 + 40 = 80 high.
    EXPECT_NEAR(w, 200 * 0.2f + 20, 1e-3);
    EXPECT_NEAR(h, 100 * 0.4f + 40, 1e-3);
    F::SetAnchoredPosition(node, 0, 0);
    F::SetPivotPosition(node, 0, 0);
    float x, y;
    F::GetAnchoredPosition(node, x, y);
    EXPECT_NEAR(x, 0, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    // Adds to the current position, which is zero here, so the result equals the shift.
    F::TranslatePixels(node, 3, 4);
    F::GetAnchoredPosition(node, x, y);
    EXPECT_NEAR(x, 3, 1e-4);
    EXPECT_NEAR(y, 4, 1e-4);
}

}  // namespace
}  // namespace stalwyn::test
