// Content reaches the colliders through the type registry.
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::test {
namespace {

// Registers the physics types, then looks up the three collider types by name and checks that they
// can be created, count as components and expose the shared fields. The abstract base is
// registered too but has no factory. At the end a box is built and sized purely through the
// registry, the way content would do it.
TEST(PhysicsTypesTest, CollidersAreCreatableWithTheirFields) {
    physics::RegisterPhysicsTypes();
    physics::RegisterPhysicsTypes();  // idempotent
    auto& registry = reflect::TypeRegistry::Get();
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider"}) {
        SCOPED_TRACE(type);
        const auto* info = registry.Find(type);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->factory);
        EXPECT_TRUE(registry.IsA(type, "Component"));
        for (const char* field :
             {"isTrigger", "includeLayers", "excludeLayers", "enabled", "center"})
            EXPECT_NE(registry.FindField(type, field), nullptr) << field;
    }
    EXPECT_FALSE(registry.Find("Collider")->factory);  // abstract

    auto box = registry.Find("BoxCollider")->factory();
    registry.FindField("BoxCollider", "size")->set(box.get(), reflect::Value(Vector3(2, 3, 4)));
    // Reading the size back through a cast shows both that the factory made a real BoxCollider and
    // that the setter wrote to that very object.
    EXPECT_EQ(std::dynamic_pointer_cast<physics::BoxCollider>(box)->size, Vector3(2, 3, 4));
}

}  // namespace
}  // namespace stalwyn::test
