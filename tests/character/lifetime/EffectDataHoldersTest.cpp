// The two data holders of effect templates keep what the content gives them: their lists resolve
// references to the components of the referenced nodes, and a reference to a node without such a
// component fails the load instead of leaving a hole.
#include <gtest/gtest.h>

#include "character/RegisterCharacterLua.h"
#include "character/lifetime/EffectDataHolders.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using character::BattleEffectBetweenCharacterAndGroundBehaviour;
using character::LightScanner;

// Loads a small effect from content text and checks that the lists of both holders end up with the
// very components that sit on the referenced nodes. The fixture registers the render types and the
// character types before a test runs, since the loader finds components by their type names. The
// other tests cover the edges: new holders with empty lists, a reference that cannot be met, and
// the shader property names behind the marker's ids.
class EffectDataHoldersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::RegisterRenderTypes();  // the lights and renderers the lists refer to
        RegisterCharacterTypes();
    }
};

// The lights are referenced by the id of their node, the renderer by a path of node names from the
// root. The references stand in the text ahead of the children they point to, so the loader can
// resolve them only once those nodes exist.
TEST_F(EffectDataHoldersTest, ContentFillsTheListsWithTheReferencedComponents) {
    auto roots = reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "Effect", "components": [
        {"type": "LightScanner", "fields": {"lights": [{"refId": "key"}, {"refId": "fill"}]}},
        {"type": "BattleEffectBetweenCharacterAndGroundBehaviour",
         "fields": {"_rendererList": [{"ref": "Effect/Ring"}]}}],
      "children": [
        {"name": "Key", "id": "key", "components": [{"type": "Light"}]},
        {"name": "Fill", "id": "fill", "components": [{"type": "Light"}]},
        {"name": "Ring", "components": [{"type": "MeshRenderer"}]}]}]})",
                                                         "effect.json");
    ASSERT_EQ(roots.size(), 1u);
    auto scanner = roots[0]->GetComponent<LightScanner>();
    ASSERT_TRUE(scanner);
    ASSERT_EQ(scanner->lights.size(), 2u);
    // Lights keep the order of the list in the content, so index 0 is Key and index 1 is Fill.
    // Comparing pointers proves that the list holds the node's own component and not a copy.
    EXPECT_EQ(scanner->lights[0], roots[0]->Find("Key")->GetComponent<render::Light>());
    EXPECT_EQ(scanner->lights[1], roots[0]->Find("Fill")->GetComponent<render::Light>());
    auto marker = roots[0]->GetComponent<BattleEffectBetweenCharacterAndGroundBehaviour>();
    ASSERT_TRUE(marker);
    ASSERT_EQ(marker->_rendererList.size(), 1u);
    EXPECT_EQ(marker->_rendererList[0], roots[0]->Find("Ring")->GetComponent<render::MeshRenderer>());
}

TEST_F(EffectDataHoldersTest, NewHoldersAreEmptyAndAReferenceWithoutTheComponentFailsTheLoad) {
    auto node = engine::Node::Create("Effect");
    EXPECT_TRUE(node->AddComponent<LightScanner>()->lights.empty());
    EXPECT_TRUE(node->AddComponent<BattleEffectBetweenCharacterAndGroundBehaviour>()->_rendererList.empty());
    // The node with the id "bare" exists, so the lookup itself succeeds; what fails is finding a
    // Light on it. The error must come out of the load, since a null entry in the list would be
    // noticed much later.
    EXPECT_THROW(reflect::ContentLoader::InstantiateText(R"({"nodes": [{"name": "Effect", "components": [
        {"type": "LightScanner", "fields": {"lights": [{"refId": "bare"}]}}],
      "children": [{"name": "Bare", "id": "bare"}]}]})", "bad.json"),
                 reflect::ContentError);
}

TEST_F(EffectDataHoldersTest, TheMarkerNamesItsStencilAndDepthValues) {
    const auto& ids = BattleEffectBetweenCharacterAndGroundBehaviour::ShaderValueIds();
    const char* names[] = {"_StencilRef", "_StencilOp", "_StencilComp", "_ZTest"};
    // Names and ids are matched by index, so an id added or moved in ShaderValueIds needs the same
    // change in the list above.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(render::Shader::PropertyName(ids[i]), names[i]);
    EXPECT_STREQ(BattleEffectBetweenCharacterAndGroundBehaviour::postfix, "_Sten");
}

}  // namespace
}  // namespace stalwyn::test
