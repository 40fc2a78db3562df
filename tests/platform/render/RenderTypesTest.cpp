// Content reaches the renderers and volumes through the type registry.
#include <gtest/gtest.h>

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTypes.h"

namespace stalwyn::test {
namespace {

// Registers the render types, then works only through the registry: types, fields and an enum are
// looked up by name, and a LineRenderer is built by its factory and filled by a field setter.
// Registering twice shows that a repeat leaves the lookups working.
TEST(RenderTypesTest, ComponentsAreCreatableWithTheirFields) {
    render::RegisterRenderTypes();
    render::RegisterRenderTypes();
    auto& registry = reflect::TypeRegistry::Get();
    const std::pair<const char*, const char*> fields[] = {
        {"MeshRenderer", "shadowCastingMode"},
        {"SkinnedMeshRenderer", "receiveShadows"},
        {"LineRenderer", "positions"},
        {"LineRenderer", "loop"},
        {"LineRenderer", "useWorldSpace"},
        {"Volume", "isGlobal"},
        {"Volume", "weight"},
        {"Volume", "priority"},
    };
    for (const auto& [type, field] : fields) {
        SCOPED_TRACE(std::string(type) + "." + field);
        // ASSERT ends the test on a null here, because the next line dereferences what Find
        // returns.
        ASSERT_NE(registry.Find(type), nullptr);
        EXPECT_TRUE(registry.Find(type)->factory);
        EXPECT_NE(registry.FindField(type, field), nullptr);
    }
    EXPECT_NE(registry.FindEnum("ShadowCastingMode"), nullptr);

    auto line = registry.Find("LineRenderer")->factory();
    // The setter takes a raw object pointer and a boxed list; one Vector3 in the list gives the
    // position count of 1.
    registry.FindField("LineRenderer", "positions")
        ->set(line.get(), reflect::Value(reflect::ValueList{reflect::Value(Vector3(1, 2, 3))}));
    EXPECT_EQ(std::dynamic_pointer_cast<render::LineRenderer>(line)->positionCount(), 1);
}

}  // namespace
}  // namespace stalwyn::test
