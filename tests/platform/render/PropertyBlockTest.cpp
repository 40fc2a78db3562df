// Property ids, shader lookup, per-renderer override blocks and renderer material instances.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::render {
namespace {

class PropertyBlockTest : public test::EngineTest {};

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

TEST_F(PropertyBlockTest, ShadersAreFoundOnlyOnceRegistered) {
    EXPECT_FALSE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
    Shader::Register("Drelm/UI/ScreenSpaceMask");
    ASSERT_TRUE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
    EXPECT_EQ(*Shader::Find("Drelm/UI/ScreenSpaceMask"), "Drelm/UI/ScreenSpaceMask");
    Shader::Unregister("Drelm/UI/ScreenSpaceMask");
    EXPECT_FALSE(Shader::Find("Drelm/UI/ScreenSpaceMask"));
}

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

TEST_F(PropertyBlockTest, ARendererKeepsACopyOfItsBlock) {
    auto node = engine::Node::Create("Fx");
    auto renderer = node->AddComponent<MeshRenderer>();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    MaterialPropertyBlock block;
    const int id = Shader::PropertyToID("_Glow");
    block.SetFloat(id, 3.0f);
    renderer->SetPropertyBlock(block);
    block.SetFloat(id, 9.0f);
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(id), 3.0f);
    EXPECT_TRUE(renderer->HasPropertyBlock());
    read.Clear();
    EXPECT_TRUE(read.isEmpty());
    EXPECT_FLOAT_EQ(read.GetFloat(id), 0.0f);
}

TEST_F(PropertyBlockTest, RendererMaterialsAreInstancedOncePerSlot) {
    auto node = engine::Node::Create("Body");
    auto renderer = node->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material(), nullptr);
    auto a = std::make_shared<Material>("Drelm/Char", "a");
    auto b = std::make_shared<Material>("Drelm/Char", "b");
    renderer->sharedMaterials = {a, b};
    auto first = renderer->materials();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], a);
    EXPECT_EQ(first[0]->name(), "a (Instance)");
    EXPECT_EQ(renderer->sharedMaterials[1], first[1]);
    EXPECT_EQ(renderer->materials(), first);
    EXPECT_EQ(renderer->material(), first[0]);
    renderer->sharedMaterials[1] = b;  // a shared material put back is instanced again
    EXPECT_NE(renderer->materials()[1], b);
}

}  // namespace
}  // namespace stalwyn::render
