// Property ids, shader lookup, per-renderer override blocks and renderer material instances.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Node.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::render {
namespace {

class PropertyBlockTest : public test::EngineTest {};

// Asking again for a name returns the same id, and issued ids are above 0. Zero, negative numbers
// and ids never issued map to an empty name instead of failing.
TEST_F(PropertyBlockTest, PropertyIdsAreStablePositiveAndNameTheirProperty) {
    const int tint = Shader::PropertyToID("_Tint");
    EXPECT_GT(tint, 0);
    EXPECT_EQ(Shader::PropertyToID("_Tint"), tint);
    EXPECT_NE(Shader::PropertyToID("_MainTex"), tint);
    EXPECT_EQ(Shader::PropertyName(tint), "_Tint");
    EXPECT_EQ(Shader::PropertyName(0), "");
    EXPECT_EQ(Shader::PropertyName(-3), "");
    EXPECT_EQ(Shader::PropertyName(1 << 30), "");
}

// Find gives an empty result until the name is registered, so test it before dereferencing.
// Unregistering at the end also restores the state that the first check expects.
TEST_F(PropertyBlockTest, ShadersAreFoundOnlyOnceRegistered) {
    EXPECT_FALSE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
    Shader::Register("Drelm/UI/ScreenSpaceMask");
    ASSERT_TRUE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
    EXPECT_EQ(*Shader::Find("Drelm/UI/ScreenSpaceMask"), "Drelm/UI/ScreenSpaceMask");
    Shader::Unregister("Drelm/UI/ScreenSpaceMask");
    EXPECT_FALSE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
}

// Name and id are two keys to the same slot: a value set by one is read by the other, in both
// directions.
TEST_F(PropertyBlockTest, MaterialsReadTheSameValuesByNameAndById) {
    Material m("Drelm/Fx");
    const int id = Shader::PropertyToID("_Dissolve");
    m.SetFloat(id, 0.5f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Dissolve"), 0.5f);
    EXPECT_TRUE(m.HasProperty(id));
    m.SetFloat(1 << 30, 2.0f);  // an id nobody issued names nothing
    EXPECT_FALSE(m.HasProperty(1 << 30));
    m.SetInt("_ZWrite", 1);
    EXPECT_EQ(m.GetInt(Shader::PropertyToID("_ZWrite")), 1);
}

TEST_F(PropertyBlockTest, MaterialsAndBlocksHoldMatricesAndArrays) {
    Material m("Drelm/Fx");
    const int vp = Shader::PropertyToID("_EdgeVP"), weights = Shader::PropertyToID("_Weights"),
              points = Shader::PropertyToID("_Points");
    EXPECT_EQ(m.GetMatrix(vp), Matrix4x4(1.0f));  // unset: identity
    // An array that was never set reads as a null pointer, so callers must check before
    // dereferencing. A missing matrix, by contrast, reads as identity.
    EXPECT_EQ(m.GetFloatArray(weights), nullptr);
    const Matrix4x4 scale = glm::scale(Matrix4x4(1.0f), Vector3(2.0f, 3.0f, 4.0f));
    // Setting by name and reading by id are mixed on purpose across these calls, so both key forms
    // are exercised for matrices and arrays.
    m.SetMatrix("_EdgeVP", scale);
    m.SetFloatArray(weights, {0.25f, 0.5f, 0.25f});
    m.SetVectorArray("_Points", {Vector4(1, 2, 3, 1), Vector4(4, 5, 6, 1)});
    EXPECT_EQ(m.GetMatrix(vp), scale);
    ASSERT_NE(m.GetFloatArray("_Weights"), nullptr);
    EXPECT_EQ(*m.GetFloatArray("_Weights"), (std::vector<float>{0.25f, 0.5f, 0.25f}));
    ASSERT_NE(m.GetVectorArray(points), nullptr);
    EXPECT_EQ(m.GetVectorArray(points)->at(1), Vector4(4, 5, 6, 1));
    EXPECT_TRUE(m.HasProperty(vp) && m.HasProperty(weights) && m.HasProperty(points));
    // Names are listed alphabetically, across matrices and arrays alike; _Weights was set before
    // _Points but comes after it.
    EXPECT_EQ(m.propertyNames(), (std::vector<std::string>{"_EdgeVP", "_Points", "_Weights"}));
    // A copy carries them; an empty array removes the property.
    const auto copy = Material::Copy(m);
    EXPECT_EQ(copy->GetMatrix(vp), scale);
    EXPECT_EQ(copy->GetVectorArray(points)->size(), 2u);
    m.SetFloatArray(weights, {});
    EXPECT_EQ(m.GetFloatArray(weights), nullptr);
    // The copy was made before the removal and has storage of its own, so it keeps the weights
    // that the source dropped.
    EXPECT_NE(copy->GetFloatArray(weights), nullptr);

    // A block follows the same rules as a material for unset values: identity for a matrix, null
    // for an array.
    MaterialPropertyBlock block;
    EXPECT_EQ(block.GetMatrix(vp), Matrix4x4(1.0f));
    block.SetMatrix(vp, scale);
    block.SetFloatArray(weights, {1.0f});
    block.SetVectorArray(points, {Vector4(7.0f)});
    EXPECT_TRUE(block.HasMatrix(vp));
    EXPECT_EQ(block.GetMatrix(vp), scale);
    EXPECT_EQ(*block.GetFloatArray(weights), std::vector<float>{1.0f});
    EXPECT_EQ(block.GetVectorArray(points)->front(), Vector4(7.0f));
    EXPECT_FALSE(block.isEmpty());
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    // After Clear the points are unset again, so the result is null and not an empty array.
    EXPECT_EQ(block.GetVectorArray(points), nullptr);
}

TEST_F(PropertyBlockTest, ARendererKeepsACopyOfItsBlock) {
    auto node = engine::Node::Create("Fx");
    auto renderer = node->AddComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    MaterialPropertyBlock block;
    const int id = Shader::PropertyToID("_Glow");
    block.SetFloat(id, 3.0f);
    // The renderer takes the values as they are now. Changing the block to 9 afterwards does not
    // reach it, so reading back gives 3; a new value needs another SetPropertyBlock call.
    renderer->SetPropertyBlock(block);
    block.SetFloat(id, 9.0f);
    MaterialPropertyBlock read;
    // Fills the caller's block instead of returning one.
    renderer->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(id), 3.0f);
    EXPECT_TRUE(renderer->HasPropertyBlock());
    read.Clear();
    EXPECT_TRUE(read.isEmpty());
    // A float that is not in the block reads as 0.
    EXPECT_FLOAT_EQ(read.GetFloat(id), 0.0f);
}

TEST_F(PropertyBlockTest, RendererMaterialsAreInstancedOncePerSlot) {
    auto node = engine::Node::Create("Body");
    auto renderer = node->AddComponent<MeshRenderer>();
    // With no materials in the renderer's list, there is nothing to instance and the result is
    // null.
    EXPECT_EQ(renderer->material(), nullptr);
    auto a = std::make_shared<Material>("Drelm/Char", "a");
    auto b = std::make_shared<Material>("Drelm/Char", "b");
    renderer->sharedMaterials = {a, b};
    // Makes an instance for each slot and writes it back into sharedMaterials. That is why a
    // second call returns the same objects and does not instance them again.
    auto first = renderer->materials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], a);
    EXPECT_EQ(first[0]->name(), "a (Instance)");
    EXPECT_EQ(renderer->sharedMaterials[1], first[1]);
    EXPECT_EQ(renderer->materials(), first);
    // The single accessor stands for slot 0 and shares its instance with materials().
    EXPECT_EQ(renderer->material(), first[0]);
    renderer->sharedMaterials[1] = b;  // a shared material put back is instanced again
    EXPECT_NE(renderer->materials()[1], b);
}

}  // namespace
}  // namespace stalwyn::render
