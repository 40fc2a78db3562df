// A volume's profile written as content: component class names and their number and switch
// fields, made through the volume component types; what does not fit is refused whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/volume/Bloom.h"
#include "platform/render/volume/Vignette.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeComponentTypes.h"

namespace stalwyn::test {
namespace {

using reflect::Value;
using reflect::ValueMap;

// Drives the reflected profile field of a Volume: content goes in as a map of component names to
// maps of field names, and the tests then inspect the typed components or read the content back
// through the same field. The field is looked up in a shared type registry, so the render types
// must be registered first. A listed field becomes an overridden parameter, clamped to its range.
// Content of the wrong shape raises ReflectError and leaves the volume's profile pointer as it
// was. The last test works on a bare component and calls the parameter lookup directly.
class VolumeProfileContentTest : public ::testing::Test {
protected:
    // Runs before every test of the fixture, so registration can happen several times in one
    // process and has to tolerate repeats.
    void SetUp() override {
        render::RegisterRenderTypes();
        field = reflect::TypeRegistry::Get().FindField("Volume", "profile");
        // A fatal failure in SetUp keeps gtest from running the test body, which is why the tests
        // use field without a null check.
        ASSERT_NE(field, nullptr);
    }
    void Set(const ValueMap& content) { field->set(&volume, Value(content)); }

    render::Volume volume;
    const reflect::FieldInfo* field = nullptr;
};

TEST_F(VolumeProfileContentTest, ListedComponentsAreMadeWithTheirFieldsOverridden) {
    // The number 3 lands in a whole-number parameter and true in a switch; the kind of the
    // parameter decides what is accepted.
    Set({{"Vignette", ValueMap{{"intensity", 0.25}, {"rounded", true}}}, {"Bloom", ValueMap{{"maxIterations", 3}}}});
    ASSERT_TRUE(volume.profile);
    EXPECT_EQ(volume.profile->components().size(), 2u);
    const auto vignette = volume.profile->Get<render::Vignette>();
    ASSERT_TRUE(vignette);
    EXPECT_FLOAT_EQ(vignette->intensity.value, 0.25f);
    EXPECT_TRUE(vignette->intensity.overrideState);
    EXPECT_TRUE(vignette->rounded.value);
    EXPECT_FLOAT_EQ(vignette->smoothness.value, 0.2f) << "an unlisted field keeps its initial value";
    EXPECT_FALSE(vignette->smoothness.overrideState);
    EXPECT_EQ(volume.profile->Get<render::Bloom>()->maxIterations.value, 3);

    // Read back as written: the overridden fields only.
    const Value back = field->get(&volume);
    ASSERT_NE(back.asMap(), nullptr);
    const ValueMap& fields = *back.asMap()->at("Vignette").asMap();
    EXPECT_EQ(fields.size(), 2u);
    EXPECT_DOUBLE_EQ(fields.at("intensity").asNumber(), 0.25);
    // A switch written as true can be taken as a number on the way back, where it counts as 1.
    EXPECT_DOUBLE_EQ(fields.at("rounded").asNumber(), 1.0);
}

TEST_F(VolumeProfileContentTest, ValuesAreKeptInTheirParametersRange) {
    // Being out of range is no reason to refuse: 4.0 is lowered to 1, -1 is raised to 0.01 and 40
    // is lowered to 8.
    Set({{"Vignette", ValueMap{{"intensity", 4.0}, {"smoothness", -1}}}, {"Bloom", ValueMap{{"maxIterations", 40}}}});
    EXPECT_FLOAT_EQ(volume.profile->Get<render::Vignette>()->intensity.value, 1.0f);
    EXPECT_FLOAT_EQ(volume.profile->Get<render::Vignette>()->smoothness.value, 0.01f);
    EXPECT_EQ(volume.profile->Get<render::Bloom>()->maxIterations.value, 8);
}

TEST_F(VolumeProfileContentTest, WhatDoesNotFitIsRefusedAndThePreviousProfileStays) {
    Set({{"Vignette", ValueMap{{"intensity", 0.5}}}});
    // This copy shares the profile, so the comparisons below test identity. Holding it also keeps
    // the old address from being reused by a new profile.
    const auto before = volume.profile;
    // Each entry breaks one rule. 2.5 is not rounded for a whole-number field, and 1e300 fits a
    // double but exceeds the float maximum of about 3.4e38, so it is not clamped like 4.0 was.
    const std::pair<const char*, ValueMap> cases[] = {
        {"an unknown component", {{"NoSuchEffect", ValueMap{}}}},
        {"an unknown field", {{"Vignette", ValueMap{{"brightness", 1}}}}},
        {"a colour field", {{"Vignette", ValueMap{{"color", 1}}}}},
        {"a text value", {{"Vignette", ValueMap{{"intensity", "high"}}}}},
        {"a fraction for a whole number", {{"Bloom", ValueMap{{"maxIterations", 2.5}}}}},
        {"a number beyond a float", {{"Vignette", ValueMap{{"intensity", 1e300}}}}},
        {"fields that are not a table", {{"Vignette", Value(0.5)}}},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(Set(content), reflect::ReflectError);
        // check gets no volume, so the same verdict must be reached from the content alone.
        EXPECT_THROW(field->check(Value(content)), reflect::ReflectError) << "content is refused at load";
        EXPECT_EQ(volume.profile, before);
    }
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        Set({{"NoSuchEffect", ValueMap{}}});
        ADD_FAILURE() << "an unknown component is refused";
    } catch (const reflect::ReflectError& e) {
        EXPECT_STREQ(e.what(), "Volume.profile: no volume component \"NoSuchEffect\"");
    }
    EXPECT_THROW(field->set(&volume, Value(1.0)), reflect::ReflectError) << "a profile is a table";
}

TEST_F(VolumeProfileContentTest, ColoursAndVectorsAreWrittenAsListsAndReadBack) {
    using reflect::ValueList;
    // A colour takes three or four numbers and a 2-vector exactly two; whole numbers and fractions
    // may be mixed in one list.
    Set({{"Vignette", ValueMap{{"color", ValueList{0.5, 0.25, 0}}, {"center", ValueList{0.25, 0.75}}}},
         {"Bloom", ValueMap{{"tint", ValueList{1, 0, 0, 0.5}}}}});
    const auto vignette = volume.profile->Get<render::Vignette>();
    EXPECT_EQ(vignette->color.value, (Color{0.5f, 0.25f, 0.0f, 1.0f})) << "three numbers: alpha 1";
    EXPECT_TRUE(vignette->color.overrideState);
    EXPECT_EQ(vignette->center.value, Vector2(0.25f, 0.75f));
    EXPECT_EQ(volume.profile->Get<render::Bloom>()->tint.value, (Color{1, 0, 0, 0.5f}));
    const Value back = field->get(&volume);
    const ValueMap& fields = *back.asMap()->at("Vignette").asMap();
    // Reading back yields a typed Color, not the list that was written. The setter therefore has
    // to accept both forms for the rewrite below to work.
    ASSERT_NE(fields.at("color").get<Color>(), nullptr);
    EXPECT_EQ(*fields.at("color").get<Color>(), (Color{0.5f, 0.25f, 0.0f, 1.0f}));
    EXPECT_EQ(*fields.at("center").get<Vector2>(), Vector2(0.25f, 0.75f));
    // Read back, the table is written again as it came.
    Set(*back.asMap());
    EXPECT_EQ(volume.profile->Get<render::Vignette>()->center.value, Vector2(0.25f, 0.75f));

    const std::pair<const char*, ValueMap> refused[] = {
        {"two numbers for a colour", {{"Vignette", ValueMap{{"color", ValueList{1, 1}}}}}},
        {"three numbers for a 2-vector", {{"Vignette", ValueMap{{"center", ValueList{1, 1, 1}}}}}},
        {"a text in a colour", {{"Bloom", ValueMap{{"tint", ValueList{1, "red", 1}}}}}},
        {"a list for a number", {{"Bloom", ValueMap{{"intensity", ValueList{1}}}}}},
    };
    for (const auto& [what, content] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(Set(content), reflect::ReflectError);
    }
}

TEST_F(VolumeProfileContentTest, ParametersAreFoundByFieldNameAndReadAsNumbers) {
    render::Vignette vignette;
    // The values are assigned without Override, so reading a parameter does not depend on its
    // override state. 0.75 is exact in binary, which allows the exact comparison below.
    vignette.intensity.value = 0.75f;
    vignette.rounded.value = true;
    ASSERT_NE(render::FindVolumeParameter(vignette, "intensity"), nullptr);
    EXPECT_EQ(render::ReadVolumeParameter(*render::FindVolumeParameter(vignette, "intensity")), 0.75);
    EXPECT_EQ(render::ReadVolumeParameter(*render::FindVolumeParameter(vignette, "rounded")), 1.0);
    // The colour parameter is found but has no single number, so the read gives nullopt; a name
    // that matches no field gives a null pointer from the lookup instead.
    EXPECT_EQ(render::ReadVolumeParameter(*render::FindVolumeParameter(vignette, "color")), std::nullopt);
    EXPECT_EQ(render::FindVolumeParameter(vignette, "Intensity"), nullptr) << "names are exact";
    EXPECT_EQ(render::FindVolumeParameter(vignette, ""), nullptr);
}

}  // namespace
}  // namespace stalwyn::test
