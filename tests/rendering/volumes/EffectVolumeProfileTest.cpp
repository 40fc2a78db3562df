// Every effect volume the game adds, the sphere scan and the film tonemapping among them, is a
// volume type content can name, and a profile reaches every one of its parameters: each set to a
// value other than its initial one reads back as written.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeComponentTypes.h"
#include "rendering/pipeline/EffectVolumeTypes.h"
#include "rendering/features/SphereScan.h"
#include "rendering/pipeline/FilmTonemapping.h"

namespace stalwyn::test {
namespace {

using reflect::Value;
using reflect::ValueList;
using reflect::ValueMap;

/// A value other than the parameter's initial one that its range keeps: numbers move by a
/// small step inside clamps, switches turn over, colours and vectors take fixed odd values.
Value Changed(const render::VolumeParameterBase& p) {
    // Scalar parameters yield a number here. Colours and vectors yield none and fall through to
    // the fixed lists at the end.
    if (const auto number = render::ReadVolumeParameter(p)) {
        switch (p.lane()) {
            case render::ParameterLane::Bool: return Value(*number == 0.0);
            case render::ParameterLane::Int:
            case render::ParameterLane::ClampedInt: {
                // A plain int has no maximum to ask for, so a large bound stands in and the value
                // simply goes up by one.
                const double top = p.lane() == render::ParameterLane::ClampedInt
                                       ? static_cast<const render::ClampedIntParameter&>(p).max
                                       : 1 << 20;
                // A clamped int that already sits at its maximum must go down: 8 of 8 becomes 7.
                // Stepping up would be clamped back to the initial value, and the test could no
                // longer tell a written parameter from an untouched one.
                return Value(static_cast<int64_t>(*number < top ? *number + 1 : *number - 1));
            }
            default: {
                if (p.lane() == render::ParameterLane::ClampedFloat) {
                    const auto& c = static_cast<const render::ClampedFloatParameter&>(p);
                    // The same idea with a step of 0.01: at a maximum of 1, an initial 1 becomes
                    // 0.99 while 0.5 becomes 0.51.
                    return Value(*number + 0.01 <= c.max ? *number + 0.01 : *number - 0.01);
                }
                return Value(*number + 0.25);
            }
        }
    }
    // These fractions are exact in a float, so they survive storage unrounded, and they differ
    // from one another, so swapped components are noticed.
    if (p.lane() == render::ParameterLane::Color) return Value(ValueList{0.125, 0.25, 0.375, 0.5});
    if (p.lane() == render::ParameterLane::Vector4) return Value(ValueList{0.125, 0.25, 0.375, 0.5});
    // Whatever lane is left is treated as having two components. A new lane of another size needs
    // its own line above.
    return Value(ValueList{0.125, 0.25});
}

// Compares what the profile returned with what Changed produced. The two can differ in kind, since
// lists come back as engine types, and in precision, since a double may have passed through a
// float; hence the tolerance.
bool SameAs(const Value& got, const Value& want) {
    if (want.isNumber() || want.kind() == reflect::ValueKind::Bool) {
        // A switch is compared as a number: written as true, it has to read back as 1.
        const double w = want.kind() == reflect::ValueKind::Bool ? (want.asBool() ? 1.0 : 0.0) : want.asNumber();
        return got.isNumber() && std::abs(got.asNumber() - w) < 1e-6;
    }
    // Anything that is neither number nor boolean must be a list of at most four entries, as
    // Changed makes them. Another kind would give a null pointer here, and a longer list would run
    // past v.
    const ValueList& numbers = *want.asList();
    float v[4] = {0, 0, 0, 0};
    if (const Color* c = got.get<Color>()) v[0] = c->r, v[1] = c->g, v[2] = c->b, v[3] = c->a;
    else if (const Vector4* x = got.get<Vector4>()) v[0] = x->x, v[1] = x->y, v[2] = x->z, v[3] = x->w;
    else if (const Vector2* y = got.get<Vector2>()) v[0] = y->x, v[1] = y->y;
    else return false;
    // Only the components that were written are compared, two for a Vector2 and four for a Color
    // or Vector4.
    for (size_t i = 0; i < numbers.size(); ++i)
        if (std::abs(v[i] - numbers[i].asNumber()) > 1e-6) return false;
    return true;
}

TEST(EffectVolumeProfileTest, EveryParameterOfEveryEffectVolumeIsContent) {
    // Both registrations come before the lookups below, which find the field and the volume types
    // by name.
    render::RegisterRenderTypes();
    rendering::RegisterEffectVolumeTypes();
    const reflect::FieldInfo* profileField = reflect::TypeRegistry::Get().FindField("Volume", "profile");
    ASSERT_NE(profileField, nullptr);
    const char* types[] = {"CircleBlurVolume", "RadialBlurV2Volume", "DualKawaseBlurVolume", "GlitchImageBlockVolume",
                           "GlitchAnalogNoise", "ScreenEffectVolume", "UniqueSkillVolume", "Corvane_ChromaticAberration",
                           "ChromaticAberration", "SphereScanVolume", "Tonemapping"};
    for (const char* name : types) {
        SCOPED_TRACE(name);
        const render::VolumeComponentType* type = render::FindVolumeComponentType(name);
        ASSERT_NE(type, nullptr);
        const auto initial = type->make();
        // Names and parameters are two lists paired by index, so the loop is only valid when their
        // lengths agree. That is why this check stops the test instead of merely recording a
        // failure.
        ASSERT_EQ(type->fields.size(), initial->parameters().size()) << "a name for every parameter";
        ValueMap fields;
        for (size_t i = 0; i < type->fields.size(); ++i) {
            ASSERT_FALSE(type->fields[i].empty());
            fields[type->fields[i]] = Changed(*initial->parameters()[i]);
        }
        render::Volume volume;
        // The setter takes the form used in content: a map from the volume's type name to a map of
        // its fields.
        profileField->set(&volume, Value(ValueMap{{name, Value(fields)}}));
        const Value back = profileField->get(&volume);
        // This refers into back, which therefore has to stay a named variable for as long as read
        // is used.
        const ValueMap& read = *back.asMap()->at(name).asMap();
        EXPECT_EQ(read.size(), fields.size()) << "every parameter overridden";
        for (const auto& [field, want] : fields) {
            // Stops before at(), which would throw on a missing key and hide which field was lost.
            ASSERT_TRUE(read.count(field)) << field;
            EXPECT_TRUE(SameAs(read.at(field), want)) << field;
        }
    }
}

TEST(EffectVolumeProfileTest, ASphereScanAndTheFilmCurveComeFromAProfile) {
    render::RegisterRenderTypes();
    rendering::RegisterEffectVolumeTypes();
    const reflect::FieldInfo* profileField = reflect::TypeRegistry::Get().FindField("Volume", "profile");
    render::Volume volume;
    // Center and EdgeColor are given three numbers for four components. The missing fourth becomes
    // 0 in a vector but 1, fully opaque, in a colour.
    profileField->set(&volume,
                      Value(ValueMap{{"SphereScanVolume", ValueMap{{"Center", ValueList{1, 2, 3}}, {"Strength", 0.5},
                                                                   {"EdgeColor", ValueList{1, 0, 0}}}},
                                     {"Tonemapping", ValueMap{{"mode", 3}, {"filmWhitePoint", ValueList{1, 0.9, 0.8}}}}}));
    // Get is asked for the concrete class, so this also checks that the content name created that
    // type and not merely some component.
    const auto scan = volume.profile->Get<rendering::SphereScanVolume>();
    ASSERT_TRUE(scan);
    EXPECT_TRUE(scan->IsActive());
    EXPECT_EQ(scan->Center.value, Vector4(1, 2, 3, 0));
    EXPECT_EQ(scan->EdgeColor.value, (Color{1, 0, 0, 1}));
    const auto film = volume.profile->Get<rendering::Tonemapping>();
    ASSERT_TRUE(film);
    EXPECT_EQ(film->Mode(), rendering::TonemappingMode::Custom);
    EXPECT_EQ(film->filmWhitePoint.value, (Color{1, 0.9f, 0.8f, 1}));
}

}  // namespace
}  // namespace stalwyn::test
