// A material animation as a data-asset file: its nested groups, slots, properties and lanes read
// with their defaults, a pooled copy carries the same records, and what breaks the records'
// rules is refused at its place.
#include <gtest/gtest.h>

#include <string>

#include "character/effects/CharacterEffectsLua.h"
#include "character/effects/MaterialAnimationData.h"
#include "core/CoreTypes.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/reflect/ObjectCloner.h"

namespace stalwyn::test {
namespace {

// Feeds small JSON texts through the data-asset parser and checks the records or the errors that
// come out. The fixture registers the reflected types first, because the parser looks up type and
// field names there, and Read wraps a bare Groups value into a whole asset, so a test writes just
// the part it is about. One test follows a good asset from text to records to a clone; the other
// runs a table of broken texts and compares the reported file and path.
class MaterialAnimationAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        reflect::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterCharacterEffectTypes();
    }
    // The argument is spliced in as raw JSON, so a case can also pass a wrong shape, such as an
    // object in place of the array. The path handed to Parse is the file that errors report, and
    // its last part becomes the asset's name. An asset of another type would come out of the cast
    // as null.
    static std::shared_ptr<MaterialAnimationData> Read(const std::string& groups) {
        return std::dynamic_pointer_cast<MaterialAnimationData>(reflect::DataAssetJson::Parse(
            R"({"type": "MaterialAnimationData", "fields": {"Groups": )" + groups + "}}",
            "assets/res/fx/pulse"));
    }
};

TEST_F(MaterialAnimationAssetTest, NestedRecordsReadWithTheirDefaultsAndCopiesCarryThem) {
    const auto data = Read(R"([
        {"TargetRendererName": "Body", "TargetMaterialName": "Skin", "Properties": [
            {"Asset": {"ShaderName": "S", "PropertyName": "_Rim", "ValueType": "Color",
                       "Curves": {"ValueType": 1, "Curves": [{"keys": [[0, 0, 2, 2], [1, 2, 2, 2]]}, {}, {"keys": [[0, 5, 0, 0]]}]}}},
            {}]},
        {}])");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->name(), "pulse");
    ASSERT_NE(data->Groups(), nullptr);
    const auto& groups = *data->Groups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->TargetRendererName, "Body");
    EXPECT_EQ(groups[0]->TargetMaterialName, "Skin");
    ASSERT_EQ(groups[0]->Properties.size(), 2u);
    const auto& rim = groups[0]->Properties[0].Asset;
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->PropertyName, "_Rim");
    EXPECT_EQ(rim->ValueType, MaterialPropertyValueType::Color);
    // The number 1 in the text reads as the same value as the name "Color" above. Lane 0 rises
    // from 0 at time 0 to 2 at time 1 with slope 2, so time 0.5 gives 1; lane 2 has a single key
    // of 5, which holds at 0.5 too.
    EXPECT_EQ(rim->Curves.ValueType, MaterialPropertyValueType::Color);
    // Lane 1 has no keys: a missing lane, reading 0; lane 3 is not there at all.
    EXPECT_EQ(rim->Curves.EvalVector4(0.5f), Vector4(1, 0, 5, 0));
    // The empty record keeps its place in the list: if it were dropped, the 5 of lane 2 would move
    // from z to y.
    EXPECT_EQ(rim->Curves.GetCurve(1), nullptr);
    EXPECT_EQ(groups[0]->Properties[1].Asset, nullptr);  // an empty slot has no asset
    EXPECT_TRUE(groups[1]->TargetRendererName.empty());  // every field left out keeps its default
    EXPECT_TRUE(groups[1]->Properties.empty());

    // The pool's copies are made through the registry: the same records, held apart.
    const auto copy = std::dynamic_pointer_cast<MaterialAnimationData>(reflect::ObjectCloner::Clone(*data));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Groups()->size(), 2u);
    // Different pointers show that the clone has its own group records, so a change to a pooled
    // copy does not reach the loaded asset.
    EXPECT_NE(copy->Groups()->front(), groups.front());
    const auto& copied = copy->Groups()->front()->Properties[0].Asset;
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Curves.EvalVector4(0.5f), Vector4(1, 0, 5, 0));
    EXPECT_EQ(copy->Groups()->front()->Properties[1].Asset, nullptr);
}

TEST_F(MaterialAnimationAssetTest, WhatBreaksTheRecordsIsRefusedAtItsPlace) {
    // Five lanes are one past the limit of 4, and the loop below builds 17 groups, one past the
    // limit of 16. The empty key lists are well formed, so the count is what gets refused.
    const std::string lanes5 = R"({"keys": []}, {"keys": []}, {"keys": []}, {"keys": []}, {"keys": []})";
    std::string groups17 = "[";
    for (int i = 0; i < 17; ++i) groups17 += i ? ", {}" : "{}";
    groups17 += "]";
    struct Case {
        std::string groups;
        const char* place;
    };
    const Case cases[] = {
        {R"([{"Properties": [{"Asset": {"ValueType": "Colour"}}]}])",
         "fields.Groups[0].Properties[0].Asset.ValueType: 'Colour' is no value of MaterialPropertyValueType"},
        {R"([{"Target": "Body"}])", "fields.Groups[0].Target: MatAniGroupData has no field 'Target'"},
        {R"({"Properties": []})", "fields.Groups: expected an array"},
        {R"([{"Properties": [{"Asset": {"Curves": {"Curves": [{"keys": [[0, 1]]}]}}}]}])",
         "fields.Groups[0].Properties[0].Asset.Curves.Curves[0].keys[0]: expected [x, y, z, w]"},
        {R"([{"Properties": [{"Asset": {"Curves": {"Curves": [{"keys": [[1, 0, 0, 0], [0, 1, 0, 0]]}]}}}]}])",
         "[0].Properties[0].Asset.Curves.Curves[0].keys[1]: keys out of time order"},
        {R"([{"Properties": [{"Asset": {"Curves": {"Curves": [)" + lanes5 + "]}}}]}]", "more than 4 lanes"},
        {groups17, "more than 16 groups"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        try {
            Read(c.groups);
            // Reached when a broken text parses after all: without this failure, a case that
            // throws nothing would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const reflect::ContentError& e) {
            EXPECT_EQ(e.file(), "assets/res/fx/pulse");
            // The place is searched for within the message, so a case may give the full path or
            // just a telling part of it; on a mismatch the whole message is printed.
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
