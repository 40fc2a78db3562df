// UI rectangles authored in content: anchors, pivot, size and anchored position come through
// the engine-type registration like any other component.
#include <gtest/gtest.h>

#include "platform/engine/RectTransform.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/EngineTypes.h"
#include "support/EngineFixture.h"

namespace stalwyn::reflect {
namespace {

class RectTransformContentTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs before each test in this fixture, so it relies on the registration accepting
        // repeated calls.
        RegisterEngineTypes();
    }
};

TEST_F(RectTransformContentTest, FieldsAndPlacementPropertiesAreRead) {
    auto roots = ContentLoader::InstantiateText(R"({"nodes": [{"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
          "pivot": [0, 1], "sizeDelta": [200, 100], "anchoredPosition": [10, -20]}}]}]})",
                                                "panel.json");
    ASSERT_EQ(roots.size(), 1u);
    auto rect = roots[0]->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    // The anchors and pivot are plain data members, while sizeDelta and anchoredPosition below are
    // read through accessors. One fields object fills both kinds.
    EXPECT_EQ(rect->anchorMin, Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vector2(1, 1));
    EXPECT_EQ(rect->pivot, Vector2(0, 1));
    // The anchors stretch from (0, 0) to (1, 1) and the panel has no parent, yet the size and
    // position must read back exactly as authored.
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 100));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -20));
}

// A string cannot become a two-component pivot. The load must throw instead of keeping the default
// pivot and carrying on.
TEST_F(RectTransformContentTest, AWrongKindOfValueIsAContentError) {
    EXPECT_THROW(ContentLoader::InstantiateText(R"({"nodes": [{"name": "P", "components": [
        {"type": "RectTransform", "fields": {"pivot": "middle"}}]}]})", "bad.json"),
                 ContentError);
}

}  // namespace
}  // namespace stalwyn::reflect
