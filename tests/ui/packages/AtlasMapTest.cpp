// The atlas map loads after the fonts at start; a failed load is logged once and leaves the map
// unset.
#include <gtest/gtest.h>

#include "ui/packages/UiPackageFixture.h"

namespace stalwyn::test {
namespace {

// Builds an offline package holding a map asset, or none that fits, and loads it through
// WidgetManager. Loads finish over later frames, so each test settles before it reads the
// operation or the map. An operation counts as done after a failure too; success shows in the map
// itself.
constexpr const char* kMapFile = "assets/res/ui/package/atlasmap.asset";

class AtlasMapTest : public UiPackageTest {
protected:
    // The step and the map are static in WidgetManager, so they are reset before the base fixture
    // takes the packages down.
    void TearDown() override {
        WidgetManager::SetAfterFontsStep(nullptr);
        WidgetManager::ResetAtlasMap();
        UiPackageTest::TearDown();
    }
};

TEST_F(AtlasMapTest, InitFontLoadsTheMapAfterTheFonts) {
    Build({}, false, {{kMapFile, R"({"type": "SerializeDictionary_string_string", "fields": {
        "keys": ["icon_gold", "icon_gem"], "values": ["ui://Common/gold", "ui://Common/gem"]}})"}});
    // The hook chains the map load behind the fonts, and the operation from initFont covers both.
    WidgetManager::SetAfterFontsStep(&WidgetManager::LoadAtlasMapAsync);
    auto op = WidgetManager::initFont();
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(WidgetManager::GetAtlasUrl("icon_gem"), "ui://Common/gem");
    EXPECT_EQ(WidgetManager::GetAtlasUrl("icon_none"), std::nullopt);
    // A second start replaces the map and gives the first handle back.
    auto again = WidgetManager::LoadAtlasMapAsync();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(WidgetManager::GetAtlasUrl("icon_gold"), "ui://Common/gold");
}

TEST_F(AtlasMapTest, AMissingOrWrongMapIsLoggedAndLeavesTheMapUnset) {
    Build({}, false, {{"assets/res/ui/package/other.asset", "{}"}});
    auto op = WidgetManager::LoadAtlasMapAsync();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(WidgetManager::atlasCfg, nullptr);
    // The logged path has no ".asset" extension, unlike the file in the package.
    EXPECT_EQ(log->Count("Erro Load AtlasMap Failed: package Main has no asset 'assets/res/ui/package/atlasmap'"), 1u);
}

TEST_F(AtlasMapTest, AMapOfAnotherTypeLeavesTheMapUnset) {
    // This asset exists but has another type, so the map stays null although the load itself ends.
    Build({}, false, {{kMapFile, R"({"type": "CurveAsset", "fields": {"keys": []}})"}});
    auto op = WidgetManager::LoadAtlasMapAsync();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(WidgetManager::atlasCfg, nullptr);
}

}  // namespace
}  // namespace stalwyn::test
