// Custom data in UI objects' user data: the entry format and the three accessors.
#include <gtest/gtest.h>

#include "UiLayerFixture.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "ui/WidgetManager.h"

namespace stalwyn::test {
namespace {

class CustomDataTest : public UiLayerTest {};

TEST_F(CustomDataTest, EntriesTrimCompareWithoutCaseAndTheFirstWins) {
    // Entries end at a semicolon or a line break, and blanks round key and value are dropped: "
    // Render = Dynamic " becomes Render with the value Dynamic.
    const std::any data = std::string(" a=1 ; Render = Dynamic \nmat=x;mat=y;k=v=w");
    std::string v;
    EXPECT_TRUE(WidgetManager::TryGetCustomDataValue(data, "render", v));
    EXPECT_EQ(v, "Dynamic");
    EXPECT_EQ(WidgetManager::GetCustomDataValue(data, "MAT"), "x");
    // Only the first equals sign separates key from value, so the later one stays in the text.
    EXPECT_EQ(WidgetManager::GetCustomDataValue(data, "k"), "v=w");
    EXPECT_EQ(WidgetManager::GetCustomDataValue(data, "a"), "1");
    EXPECT_FALSE(WidgetManager::GetCustomDataValue(data, "missing"));
}

TEST_F(CustomDataTest, EntriesWithoutKeysAndEmptyValues) {
    std::string v = "stale";
    // "=x" has no key and "render" has no equals sign, so neither counts as an entry. The failed
    // lookup must also clear the stale text in v.
    EXPECT_FALSE(WidgetManager::TryGetCustomDataValue(std::any(std::string("=x;render")), "render", v));
    EXPECT_EQ(v, "");
    EXPECT_TRUE(WidgetManager::TryGetCustomDataValue(std::any(std::string("render=")), "render", v));
    EXPECT_EQ(v, "");
    // The accessors differ on an empty value: the Try form above reports it as found, this one
    // returns nothing. A value of blanks alone is trimmed to empty and treated alike.
    EXPECT_FALSE(WidgetManager::GetCustomDataValue(std::any(std::string("render=")), "render"));
    EXPECT_FALSE(WidgetManager::GetCustomDataValue(std::any(std::string("mat= ;a=1")), "mat"));
    EXPECT_FALSE(WidgetManager::TryGetCustomDataValue(std::any(std::string("a=1")), "", v));
    EXPECT_FALSE(WidgetManager::TryGetCustomDataValue(std::any(std::string()), "a", v));
}

TEST_F(CustomDataTest, OnlyTextsHoldCustomData) {
    std::string v;
    EXPECT_FALSE(WidgetManager::TryGetCustomDataValue(std::any(42), "a", v));
    EXPECT_FALSE(WidgetManager::TryGetCustomDataValue(std::any(), "a", v));
    EXPECT_FALSE(WidgetManager::GetCustomData(nullptr, "a"));
    auto obj = ui::UIObjectFactory::NewObject(ui::ObjectType::Graph);
    EXPECT_FALSE(WidgetManager::GetCustomData(obj.get(), "autoResize"));
    // Case is ignored in the key only; the value comes back as written.
    obj->data = std::string("autoResize=TRUE");
    EXPECT_EQ(WidgetManager::GetCustomData(obj.get(), "autoresize"), "TRUE");
}

}  // namespace
}  // namespace stalwyn::test
