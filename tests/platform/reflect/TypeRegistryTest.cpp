// Registry lookups: by name and C++ type, base chains, the dynamic type of live objects, and
// registration mistakes.
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::reflect;

namespace {

class TypeRegistryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        test::RegisterTestTypes();
    }
    // The one registry of the process, so whatever a test registers is still there for the tests
    // after it.
    TypeRegistry& registry = TypeRegistry::Get();
};

TEST_F(TypeRegistryTest, FindsTypesByNameAndCppType) {
    const TypeInfo* spinner = registry.Find("Spinner");
    ASSERT_NE(spinner, nullptr);
    // Compares pointers: lookup by name and by C++ type must lead to the same TypeInfo, not to two
    // equal ones.
    EXPECT_EQ(registry.Find(typeid(test::Spinner)), spinner);
    EXPECT_EQ(spinner->baseName, "Component");
    EXPECT_TRUE(spinner->factory);
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    // Lookup by C++ type is exact. QuietBlinker derives from the registered Blinker and still
    // gives null; climbing to an ancestor is left to TypeOf.
    EXPECT_EQ(registry.Find(typeid(test::QuietBlinker)), nullptr);

    // Engine classes: nodes are made by Node::Create, components only as subclasses.
    ASSERT_NE(registry.Find("Node"), nullptr);
    EXPECT_FALSE(registry.Find("Node")->factory);
    ASSERT_NE(registry.Find("Component"), nullptr);
    EXPECT_FALSE(registry.Find("Component")->factory);
    EXPECT_EQ(registry.Find(typeid(engine::Node))->name, "Node");
}

// The relation holds for a type with itself and through several steps, as in Blinker, Spinner,
// Component, Object, but never downwards. An unknown name on either side gives false, not an
// error.
TEST_F(TypeRegistryTest, IsAFollowsRegisteredBases) {
    struct Case {
        const char* type;
        const char* base;
        bool expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Blinker", "Blinker", true},
             {"Blinker", "Spinner", true},
             {"Blinker", "Component", true},
             {"Blinker", "Object", true},
             {"Node", "Object", true},
             {"Spinner", "Blinker", false},
             {"Node", "Component", false},
             {"Picky", "Spinner", false},
             {"Nope", "Object", false},
             {"Spinner", "Nope", false},
         }) {
        EXPECT_EQ(registry.IsA(c.type, c.base), c.expected) << c.type << " IsA " << c.base;
    }
}

// The registry's FindField climbs the base chain, while the one on TypeInfo sees only what that
// class registered itself. So "speed" is found for Blinker through the registry but not in
// Blinker's own entry.
TEST_F(TypeRegistryTest, FieldLookupSearchesBasesButTypeInfoDoesNot) {
    EXPECT_NE(registry.FindField("Blinker", "rate"), nullptr);
    EXPECT_NE(registry.FindField("Blinker", "speed"), nullptr);
    // Neither Blinker nor Spinner registers "enabled", so finding it means the search went on
    // above both.
    EXPECT_NE(registry.FindField("Blinker", "enabled"), nullptr);
    EXPECT_EQ(registry.FindField("Blinker", "nope"), nullptr);
    EXPECT_EQ(registry.Find("Blinker")->FindField("speed"), nullptr);
    EXPECT_EQ(registry.FindField("Nope", "speed"), nullptr);
}

// Takes live objects and uses their dynamic type. When that class is unregistered, the answer is
// its nearest registered ancestor, so a QuietBlinker reports Blinker.
TEST_F(TypeRegistryTest, TypeOfGivesTheMostDerivedRegisteredClass) {
    auto node = engine::Node::Create("n");
    auto blinker = node->AddComponent<test::Blinker>();
    auto quiet = node->AddComponent<test::QuietBlinker>();
    EXPECT_EQ(registry.TypeOf(*node)->name, "Node");
    EXPECT_EQ(registry.TypeOf(*blinker)->name, "Blinker");
    EXPECT_EQ(registry.TypeOf(*quiet)->name, "Blinker");
}

TEST_F(TypeRegistryTest, EnumsAreFoundByNameAndTypeInDeclarationOrder) {
    const EnumInfo* mode = registry.FindEnum("Mode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(registry.FindEnum(typeid(test::Mode)), mode);
    using Entries = std::vector<std::pair<std::string, int64_t>>;
    // Wobble keeps its declared 5 although it is third in the list: entries hold values, not
    // positions.
    EXPECT_EQ(mode->values, (Entries{{"Idle", 0}, {"Spin", 1}, {"Wobble", 5}}));
    ASSERT_NE(mode->Find("Wobble"), nullptr);
    EXPECT_EQ(*mode->Find("Wobble"), 5);
    // Names are matched with case.
    EXPECT_EQ(mode->Find("wobble"), nullptr);
    EXPECT_EQ(registry.FindField("Spinner", "mode")->typeName, "Mode");
}

TEST_F(TypeRegistryTest, RegisteringANameOrTypeTwiceFails) {
    // A class local to this test, so its type is certainly new and only the name "Spinner" can
    // cause the first throw. The second case is the reverse: a new name for a type already
    // registered.
    struct Other : engine::Component {};
    EXPECT_THROW(Class<Other>("Spinner"), ReflectError);
    EXPECT_THROW(Class<test::Spinner>("SpinnerAgain"), ReflectError);
    // The refused registration must not leave its name behind.
    EXPECT_EQ(registry.Find("SpinnerAgain"), nullptr);
    EXPECT_NO_THROW(EnsureRegistered());  // idempotent
}

// Classes may name each other before both are registered.
struct Later;
// Refers to Later only through shared_ptr, for which the forward declaration is enough. It covers
// the three spots where a type name may have to wait: a field, a list element and a method
// parameter.
struct Earlier : engine::Component {
    std::shared_ptr<Later> later;
    std::vector<std::shared_ptr<Later>> many;
    void Take(std::shared_ptr<Later>) {}
};
struct Later : engine::Component {};

TEST_F(TypeRegistryTest, NamesOfClassesRegisteredLaterAreFilledIn) {
    Class<Earlier>("Earlier")
        .Base<engine::Component>()
        .Field("later", &Earlier::later)
        .Field("many", &Earlier::many)
        .Method("Take", &Earlier::Take);
    // An unregistered field type is no error; its name stays empty until the class is registered.
    EXPECT_EQ(registry.FindField("Earlier", "later")->typeName, "");
    // This registration must also go back to Earlier and fill in the names that were waiting for
    // it.
    Class<Later>("Later").Base<engine::Component>();
    EXPECT_EQ(registry.FindField("Earlier", "later")->typeName, "Later");
    EXPECT_EQ(registry.FindField("Earlier", "many")->elementTypeName, "Later");
    EXPECT_EQ(registry.Find("Earlier")->methods[0].params[0].typeName, "Later");
}

// Having a registered ancestor is not enough. QuietBlinker derives from Blinker, but Base needs
// the very class it names to be registered.
TEST_F(TypeRegistryTest, ABaseMustBeRegisteredFirst) {
    struct Orphan : test::QuietBlinker {};
    EXPECT_THROW(Class<Orphan>("Orphan").Base<test::QuietBlinker>(), ReflectError);
}

}  // namespace
