// Content reaches the scene-object components and their fields through the type registry.
#include <gtest/gtest.h>

#include "assets/sceneobjects/RotateObject.h"
#include "assets/sceneobjects/SceneObjectTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::test {
namespace {

// Looks up every scene-object component by name in the type registry, checks its factory, its base
// type and its fields, and then writes one field through the registry to show that the value
// reaches the real member.
TEST(SceneObjectTypesTest, ComponentsAreCreatableWithTheirFields) {
    RegisterSceneObjectTypes();
    RegisterSceneObjectTypes();  // idempotent
    auto& registry = reflect::TypeRegistry::Get();
    const struct {
        const char* type;
        std::vector<const char*> fields;
    } cases[] = {
        {"SceneObjectBoxTrigger", {"SceneName", "IntData", "StringData", "autoSize", "padding"}},
        {"SceneObjectCapsuleTrigger", {"SceneName", "IntData", "StringData"}},
        {"SceneObjectClick", {"SceneName", "IntData", "StringData"}},
        {"RangeTrigger", {"enabled"}},
        {"DungeonInteractableObject", {"IsOn", "playerPoint", "collideAgainst"}},
        {"DodgePlayComponent", {"isTrigger"}},
        {"RotateObject", {"rotationSpeed", "rotationAxis"}},
    };
    for (const auto& c : cases) {
        // Adds the type name to failure messages, since all cases share the same assertions.
        SCOPED_TRACE(c.type);
        const auto* info = registry.Find(c.type);
        // Fatal on purpose: info is dereferenced next, so a missing type ends the whole test, not
        // just this case.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->factory);
        EXPECT_TRUE(registry.IsA(c.type, "Component"));
        for (const char* field : c.fields)
            EXPECT_NE(registry.FindField(c.type, field), nullptr) << field;
    }
    // The base is registered but has no factory, so it cannot be created by name.
    EXPECT_FALSE(registry.Find("SceneObjectTriggerBase")->factory);  // only a base

    auto rotor = registry.Find("RotateObject")->factory();
    // The setter gets an untyped object and a wrapped value; the cast below reads the same
    // instance through its concrete type.
    registry.FindField("RotateObject", "rotationAxis")
        ->set(rotor.get(), reflect::Value(Vector3(1, 0, 0)));
    EXPECT_EQ(std::dynamic_pointer_cast<RotateObject>(rotor)->rotationAxis, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace stalwyn::test
