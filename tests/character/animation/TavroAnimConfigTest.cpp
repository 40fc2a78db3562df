// The authored animation configuration is a data asset: its tagged groups of states read by name,
// their tags by name or by their bit, and every field left out keeps its default.
#include <gtest/gtest.h>

#include "character/RegisterCharacterLua.h"
#include "character/animation/TavroAnimation.h"
#include "core/CoreTypes.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"

namespace stalwyn::test {
namespace {

using TavroAnim::TavroAnimConfig;
using TavroAnim::TavroAnimTag;

// Parses short JSON texts into the animation configuration and checks the groups and states that
// come out. Read wraps a groups array in the asset's outer object, registers the types the parser
// has to know by name, and casts the result, which gives null for an asset of another type. A bad
// value surfaces as a ContentError thrown through Read.
std::shared_ptr<TavroAnimConfig> Read(const std::string& groups) {
    RegisterCoreTypes();
    RegisterCharacterTypes();
    return std::dynamic_pointer_cast<TavroAnimConfig>(reflect::DataAssetJson::Parse(
        R"({"type": "TavroAnimConfig", "fields": {"groups": )" + groups + "}}", "assets/res/anim/config"));
}

TEST(TavroAnimConfigTest, TaggedGroupsReadByNameAndBitWithTheirDefaults) {
    const auto config = Read(R"([
        {"tag": "Story", "states": [{"layer": 1, "stateName": "idle", "clipPath": "assets/arts/anim/idle"}, {}]},
        {"tag": 8}, {}])");
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->groups.size(), 3u);
    EXPECT_EQ(config->groups[0].tag, TavroAnimTag::Story);
    ASSERT_EQ(config->groups[0].states.size(), 2u);
    EXPECT_EQ(config->groups[0].states[0].layer, 1);
    EXPECT_EQ(config->groups[0].states[0].stateName, "idle");
    EXPECT_EQ(config->groups[0].states[0].clipPath, "assets/arts/anim/idle");
    // This state was written as an empty object, so its layer comes from the default.
    EXPECT_EQ(config->groups[0].states[1].layer, 0);
    // The number 8 in the text is the tag's bit value and gives the same tag as its name would.
    EXPECT_EQ(config->groups[1].tag, TavroAnimTag::Relax1);
    // A group without a tag becomes Battle, with no states.
    EXPECT_EQ(config->groups[2].tag, TavroAnimTag::Battle);
    EXPECT_TRUE(config->groups[2].states.empty());
}

TEST(TavroAnimConfigTest, AnUnknownTagIsRefusedAtItsPlace) {
    try {
        Read(R"([{"tag": "Swim"}])");
        FAIL() << "an unknown tag loaded";
    } catch (const reflect::ContentError& e) {
        // The message has to name the field that holds the bad value, so that an author can find
        // it in the asset.
        EXPECT_NE(std::string(e.what()).find("groups"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace stalwyn::test
