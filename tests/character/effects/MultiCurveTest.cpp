// The keyframed lanes of a material animation: their shaping per value type, their evaluation
// with missing lanes, and the captured defaults written back by type.
#include <gtest/gtest.h>

#include "character/effects/MaterialAnimationData.h"

namespace stalwyn::test {
namespace {

// Checks the keyframed lanes and the captured material defaults directly in memory, without assets
// or an engine fixture. Constant builds a lane with the same value at both ends, so a result shows
// which lane it came from, while the lanes that shaping adds return the time itself. The tests go
// from shaping a bare MultiCurve, through reading lanes that are not there, to a property that
// decides when to reshape its curves, and end with values captured from a material, overwritten
// and applied again.
engine::AnimationCurve Constant(float v) { return engine::AnimationCurve::Linear(0, v, 1, v); }

TEST(MultiCurveTest, ShapingForATypeKeepsLanesFillsLinesAndDropsTheRest) {
    MultiCurve curves;
    curves.Curves = MultiCurve::Lanes{Constant(7)};
    // Color takes four lanes. Lane 0 stays at 7, and lanes 1 to 3 are added as lines from 0 at
    // time 0 to 1 at time 1, so at 0.25 they give 0.25.
    curves.EnsureDefaultsForType(MaterialPropertyValueType::Color);
    EXPECT_EQ(curves.ValueType, MaterialPropertyValueType::Color);
    ASSERT_EQ(curves.Curves->size(), 4u);
    EXPECT_EQ(curves.EvalVector4(0.25f), Vector4(7, 0.25f, 0.25f, 0.25f));  // lane 0 kept, lines added
    EXPECT_EQ(curves.EvalVector4(1.0f), Vector4(7, 1, 1, 1));
    // Float takes one lane, so the three lines are cut from the end again and lane 0 comes through
    // both changes of type with its 7.
    curves.EnsureDefaultsForType(MaterialPropertyValueType::Float);
    ASSERT_EQ(curves.Curves->size(), 1u);
    EXPECT_EQ(curves.EvalFloat(0.5f), 7.0f);

    // A missing list is made; a missing lane among the first ones is replaced.
    MultiCurve none;
    none.EnsureDefaultsForType(MaterialPropertyValueType::Vector4);
    ASSERT_TRUE(none.Curves);
    EXPECT_EQ(none.EvalVector4(0.5f), Vector4(0.5f));
    MultiCurve holes;
    holes.Curves = MultiCurve::Lanes{std::nullopt, Constant(3), std::nullopt, std::nullopt, Constant(9)};
    // Vector4 takes four lanes: the empty lanes 0, 2 and 3 get the line and give 0.5 at 0.5, lane
    // 1 keeps its 3, and the fifth lane with the 9 is cut.
    holes.EnsureDefaultsForType(MaterialPropertyValueType::Vector4);
    ASSERT_EQ(holes.Curves->size(), 4u);
    EXPECT_EQ(holes.EvalVector4(0.5f), Vector4(0.5f, 3, 0.5f, 0.5f));
}

TEST(MultiCurveTest, MissingLanesReadZero) {
    MultiCurve two;
    // The type asks for four lanes but the list holds two. Evaluation must not index past the
    // list: x and y give 1 and 2, z and w fall back to 0.
    two.ValueType = MaterialPropertyValueType::Vector4;
    two.Curves = MultiCurve::Lanes{Constant(1), Constant(2)};
    EXPECT_EQ(two.EvalVector4(0.5f), Vector4(1, 2, 0, 0));
    const Color c = two.EvalColor(0.5f);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 2.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 0.0f);
    struct Case {
        int index;
        bool found;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    // The indexes stand on both sides of each end of the two-lane list: -1 and 2 are just outside
    // and give null, 0 and 1 are found.
    for (const auto& k : cases) EXPECT_EQ(two.GetCurve(k.index) != nullptr, k.found) << k.index;
    MultiCurve empty;
    EXPECT_EQ(empty.GetCurve(0), nullptr);
    EXPECT_EQ(empty.EvalFloat(0.3f), 0.0f);
    MultiCurve gap;
    // Here index 0 is inside the list but its lane is empty, which has to give null just as an
    // index out of range does.
    gap.Curves = MultiCurve::Lanes{std::nullopt};
    EXPECT_EQ(gap.GetCurve(0), nullptr);
}

TEST(MultiCurveTest, APropertyReshapesOnlyWhenItsTypeChangedOrWhenForced) {
    MaterialAnimationProperty property;
    property.Curves.Curves.reset();
    // Waking only makes sure that there is a list. It adds no lanes, as the empty list after the
    // unforced call below shows.
    property.OnEnable();
    ASSERT_TRUE(property.Curves.Curves);
    property.SyncCurveTypeIfNeeded(false);  // Float both: nothing
    EXPECT_TRUE(property.Curves.Curves->empty());
    property.SyncCurveTypeIfNeeded(true);
    EXPECT_EQ(property.Curves.Curves->size(), 1u);
    property.ValueType = MaterialPropertyValueType::Color;
    property.SyncCurveTypeIfNeeded(false);
    EXPECT_EQ(property.Curves.Curves->size(), 4u);
    EXPECT_EQ(property._lastValueType, MaterialPropertyValueType::Color);
    // Taking a lane away stands for an edit by hand: the last seen type is already Color, so an
    // unforced call must not bring the fourth lane back.
    property.Curves.Curves->pop_back();
    property.SyncCurveTypeIfNeeded(false);  // same type again: left as it is
    EXPECT_EQ(property.Curves.Curves->size(), 3u);
}

TEST(MultiCurveTest, DefaultsAreCapturedAndWrittenBackByTheirType) {
    render::Material material;
    material.SetFloat("_F", 0.5f);
    material.SetColor("_C", Color{0.1f, 0.2f, 0.3f, 0.4f});
    material.SetVector("_V", Vector4(1, 2, 3, 4));
    const auto f = MaterialDefaultValue::Capture(&material, "_F", MaterialPropertyValueType::Float);
    const auto c = MaterialDefaultValue::Capture(&material, "_C", MaterialPropertyValueType::Color);
    const auto v = MaterialDefaultValue::Capture(&material, "_V", MaterialPropertyValueType::Vector4);
    EXPECT_EQ(f.F, 0.5f);
    EXPECT_EQ(c.C.b, 0.3f);
    EXPECT_EQ(v.V, Vector4(1, 2, 3, 4));
    // Missing material or property: every member zero, of the asked type.
    for (const auto& missing : {MaterialDefaultValue::Capture(nullptr, "_F", MaterialPropertyValueType::Color),
                                MaterialDefaultValue::Capture(&material, "_None", MaterialPropertyValueType::Vector4)}) {
        EXPECT_EQ(missing.F, 0.0f);
        EXPECT_EQ(missing.C.a, 0.0f);
        EXPECT_EQ(missing.V, Vector4(0.0f));
    }
    // The material gets other values first, so that the checks below can pass only if Apply really
    // writes the captured ones back.
    material.SetFloat("_F", 9);
    material.SetColor("_C", Color{1, 1, 1, 1});
    material.SetVector("_V", Vector4(0.0f));
    f.Apply(&material, "_F");
    c.Apply(&material, "_C");
    v.Apply(&material, "_V");
    EXPECT_EQ(material.GetFloat("_F"), 0.5f);
    EXPECT_EQ(material.GetColor("_C").g, 0.2f);
    EXPECT_EQ(material.GetVector("_V"), Vector4(1, 2, 3, 4));
    f.Apply(&material, "_None");  // not added
    EXPECT_FALSE(material.HasProperty("_None"));
    // There is nothing to compare here: the call passes by returning without touching the null
    // material.
    f.Apply(nullptr, "_F");
}

}  // namespace
}  // namespace stalwyn::test
