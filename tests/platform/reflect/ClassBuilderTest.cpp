// The builder's typed accessors: conversions both ways, wrong kinds, ranges, enums, objects,
// lists, read-only members, methods with out-values and static members.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;
using test::Spinner;

namespace {

class ClassBuilderTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::RegisterTestTypes();
        node = engine::Node::Create("host");
        spinner = node->AddComponent<Spinner>();
    }
    const FieldInfo& Field(const char* name) {
        const FieldInfo* f = TypeRegistry::Get().FindField("Spinner", name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    void Set(const char* name, const Value& v) { Field(name).set(spinner.get(), v); }
    Value Get(const char* name) { return Field(name).get(spinner.get()); }
    const MethodInfo& Method(const char* name) {
        for (const auto& m : TypeRegistry::Get().Find("Spinner")->methods)
            if (m.name == name) return m;
        ADD_FAILURE() << name;
        static MethodInfo none;
        return none;
    }
    /// The message of the ReflectError `fn` throws, or "" when it throws none.
    template <class Fn>
    static std::string ErrorOf(Fn&& fn) {
        try {
            fn();
        } catch (const ReflectError& e) {
            return e.what();
        }
        return "";
    }

    std::shared_ptr<engine::Node> node;
    std::shared_ptr<Spinner> spinner;
};

TEST_F(ClassBuilderTest, FieldsRoundTripEveryKind) {
    struct Case {
        const char* field;
        ValueKind kind;
        Value in;
        Value out;  // what the getter gives back
    };
    const std::vector<Case> cases = {
        {"flag", ValueKind::Bool, Value(true), Value(true)},
        {"count", ValueKind::Int, Value(-42), Value(-42)},
        {"count", ValueKind::Int, Value(7.0), Value(7)},  // a whole Number is an Int
        {"small", ValueKind::Int, Value(-128), Value(-128)},
        {"big", ValueKind::Int, Value(int64_t{4000000000}), Value(int64_t{4000000000})},
        {"speed", ValueKind::Number, Value(2.5), Value(2.5)},
        {"speed", ValueKind::Number, Value(3), Value(3.0)},  // an Int is a Number
        {"precise", ValueKind::Number, Value(0.1), Value(0.1)},
        {"label", ValueKind::String, Value("hi"), Value("hi")},
        {"blob", ValueKind::Bytes, Value(Bytes{1, 2, 255}), Value(Bytes{1, 2, 255})},
        {"blob", ValueKind::Bytes, Value("ab"), Value(Bytes{'a', 'b'})},
        {"mode", ValueKind::Int, Value(5), Value(5)},
        {"v2", ValueKind::Vector2, Value(Vector2(1, 2)), Value(Vector2(1, 2))},
        {"axis", ValueKind::Vector3, Value(Vector3(1, 2, 3)), Value(Vector3(1, 2, 3))},
        {"v4", ValueKind::Vector4, Value(Vector4(1, 2, 3, 4)), Value(Vector4(1, 2, 3, 4))},
        {"tint", ValueKind::Color, Value(Color{0.5f, 0.25f, 1, 0}),
         Value(Color{0.5f, 0.25f, 1, 0})},
        {"q", ValueKind::Quaternion, Value(Quaternion(0, 1, 0, 0)), Value(Quaternion(0, 1, 0, 0))},
        {"area", ValueKind::Rect, Value(Rect{1, 2, 3, 4}), Value(Rect{1, 2, 3, 4})},
        {"ray", ValueKind::Ray, Value(Ray{Vector3(1), Vector3(0, 1, 0)}),
         Value(Ray{Vector3(1), Vector3(0, 1, 0)})},
        {"target", ValueKind::Object, Value(node), Value(node)},
        {"target", ValueKind::Object, Value(), Value(std::shared_ptr<engine::Object>())},
        {"steps", ValueKind::List, Value(ValueList{1, 2, 3}), Value(ValueList{1, 2, 3})},
        {"waypoints", ValueKind::List, Value(ValueList{Value(node)}),
         Value(ValueList{Value(node)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(Field(c.field).kind, c.kind);
        Set(c.field, c.in);
        EXPECT_EQ(Get(c.field), c.out);
    }
    EXPECT_EQ(spinner->mode, test::Mode::Wobble);
    EXPECT_EQ(spinner->big, 4000000000u);
}

TEST_F(ClassBuilderTest, WrongKindsAndRangesThrowNamingTheMember) {
    struct Case {
        const char* field;
        Value in;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"flag", Value(1), "Spinner.flag: expected Bool, got Int"},
        {"count", Value("3"), "Spinner.count: expected Int, got String"},
        {"count", Value(1.5), "Spinner.count: expected Int, got the fractional Number"},
        {"small", Value(128), "Spinner.small: 128 is out of range for Int"},
        {"big", Value(-1), "Spinner.big: -1 is out of range for Int"},
        {"speed", Value(true), "Spinner.speed: expected Number, got Bool"},
        {"label", Value(3), "Spinner.label: expected String, got Int"},
        {"mode", Value("Spin"), "Spinner.mode: expected Int (Mode), got String"},
        {"axis", Value(Vector2(1, 2)), "Spinner.axis: expected Vector3, got Vector2"},
        {"tint", Value(Vector4(1)), "Spinner.tint: expected Color, got Vector4"},
        {"target", Value(3), "Spinner.target: expected Node, got Int"},
        {"partner", Value(node), "Spinner.partner: expected Spinner, got Node"},
        {"steps", Value(ValueList{1, "x"}), "Spinner.steps[1]: expected Int, got String"},
        {"steps", Value(3), "Spinner.steps: expected List, got Int"},
        {"version", Value(4), "Spinner.version is read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const std::string error = ErrorOf([&] { Set(c.field, c.in); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The content loader's pre-check reports the same.
        EXPECT_EQ(ErrorOf([&] { Field(c.field).check(c.in); }), error);
    }
    EXPECT_EQ(spinner->count, 0);
    EXPECT_TRUE(Field("version").readOnly);
    EXPECT_EQ(Get("version"), Value(3));
}

TEST_F(ClassBuilderTest, AccessorsRefuseObjectsOfAnotherClass) {
    EXPECT_NE(ErrorOf([&] {
                  Field("speed").get(node.get());
              }).find("Spinner.speed: the object is a Node, not a Spinner"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { Field("speed").set(nullptr, Value(1.0)); }).find("no object"),
              std::string::npos);
    // A subclass instance is a Spinner.
    auto blinker = node->AddComponent<test::Blinker>();
    Field("speed").set(blinker.get(), Value(4.0));
    EXPECT_EQ(blinker->speed, 4.0f);
}

TEST_F(ClassBuilderTest, EngineTypesExposeNodeAndComponentMembers) {
    auto& registry = TypeRegistry::Get();
    registry.FindField("Node", "localPosition")->set(node.get(), Value(Vector3(1, 2, 3)));
    registry.FindField("Node", "name")->set(node.get(), Value("renamed"));
    registry.FindField("Node", "active")->set(node.get(), Value(false));
    EXPECT_EQ(node->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(node->name(), "renamed");
    EXPECT_FALSE(node->activeSelf());
    registry.FindField("Spinner", "enabled")->set(spinner.get(), Value(false));
    EXPECT_FALSE(spinner->enabled());
    EXPECT_EQ(registry.FindField("Node", "tag")->get(node.get()), Value("Untagged"));
}

TEST_F(ClassBuilderTest, MethodsConvertArgumentsAndResults) {
    spinner->speed = 2.0f;
    const MethodInfo& scale = Method("Scale");
    EXPECT_FALSE(scale.isStatic);
    EXPECT_EQ(scale.result, ValueKind::Number);
    ASSERT_EQ(scale.params.size(), 1u);
    EXPECT_EQ(scale.params[0].kind, ValueKind::Number);
    const Value three[] = {Value(3)};
    EXPECT_EQ(scale.invoke(spinner.get(), three), (ValueList{Value(6.0)}));

    const Value by[] = {Value(0.5)};
    EXPECT_TRUE(Method("Nudge").invoke(spinner.get(), by).empty());
    EXPECT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(Method("Nudge").result, ValueKind::Nil);

    struct Case {
        std::vector<Value> args;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {{}, "Spinner.Scale: expected 1 argument(s), got 0"},
             {{Value(1), Value(2)}, "Spinner.Scale: expected 1 argument(s), got 2"},
             {{Value("x")}, "Spinner.Scale argument 1: expected Number, got String"},
         }) {
        const std::string error = ErrorOf([&] { scale.invoke(spinner.get(), c.args); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(ClassBuilderTest, OutParametersComeBackAfterTheResultInOrder) {
    const MethodInfo& probe = Method("Probe");
    ASSERT_EQ(probe.params.size(), 3u);
    EXPECT_FALSE(probe.params[0].isOut);
    EXPECT_TRUE(probe.params[1].isOut);
    EXPECT_EQ(probe.params[1].kind, ValueKind::Vector3);
    EXPECT_TRUE(probe.params[2].isOut);
    EXPECT_EQ(probe.params[2].kind, ValueKind::Number);
    EXPECT_EQ(probe.result, ValueKind::Bool);

    spinner->axis = Vector3(0, 1, 0);
    spinner->count = 1;
    const Value origin[] = {Value(Vector3(1, 1, 1))};
    EXPECT_EQ(probe.invoke(spinner.get(), origin),
              (ValueList{Value(true), Value(Vector3(1, 2, 1)), Value(2.5)}));
    // Out-parameters take no argument.
    const Value withOut[] = {Value(Vector3(1)), Value(Vector3(0))};
    EXPECT_NE(ErrorOf([&] {
                  probe.invoke(spinner.get(), withOut);
              }).find("expected 1 argument(s), got 2"),
              std::string::npos);
}

TEST_F(ClassBuilderTest, StaticMembersNeedNoObject) {
    const MethodInfo& twice = Method("Twice");
    EXPECT_TRUE(twice.isStatic);
    const Value arg[] = {Value(21)};
    EXPECT_EQ(twice.invoke(nullptr, arg), (ValueList{Value(42)}));

    const FieldInfo& limit = Field("limit");
    EXPECT_TRUE(limit.isStatic);
    limit.set(nullptr, Value(12));
    EXPECT_EQ(Spinner::limit, 12);
    EXPECT_EQ(limit.get(nullptr), Value(12));
    EXPECT_NE(ErrorOf([&] { limit.set(nullptr, Value("x")); }).find("Spinner.limit: expected Int"),
              std::string::npos);
}

}  // namespace
