// The lists a material-animation group's inspector offers below the edited track's bound node,
// the exact-name material lookup the editor uses, and the selection handlers.
#include "platform/render/MeshRenderer.h"
#include "sequences/skill/MatAniGroupEditor.h"
#include "SkillTrackFixture.h"

namespace stalwyn::test {
namespace {

using render::Material;

class MatAniGroupEditorTest : public SkillTrackTest {
protected:
    void SetUp() override {
        SkillTrackTest::SetUp();
        hero = Make("Hero");
        body = Make("Body", hero)->AddComponent<render::MeshRenderer>();
        body->sharedMaterials = {std::make_shared<Material>("Stalwyn/Character", "Body_Skin (Instance)"),
                                 nullptr, std::make_shared<Material>("", "Body")};
        auto hidden = Make("Hidden", hero);
        hidden->AddComponent<render::MeshRenderer>()->sharedMaterials = {std::make_shared<Material>("X", "Secret")};
        hidden->SetActive(false);
        cloak = Make("Cloak", hero)->AddComponent<render::MeshRenderer>();
        cloak->sharedMaterials = {std::make_shared<Material>("Stalwyn/Cloth", "Cloak")};
        editor = std::make_unique<MatAniGroupEditor>(group);
        editor->boundNode = [hero = hero] { return hero; };
    }

    std::shared_ptr<engine::Node> hero;
    std::shared_ptr<render::MeshRenderer> body, cloak;
    MatAniGroupData group;
    std::unique_ptr<MatAniGroupEditor> editor;
};

TEST_F(MatAniGroupEditorTest, TheTargetMaterialNeedsItsExactName) {
    struct Case {
        const char* renderer;
        const char* material;
        const char* found;  // nullptr: none
        const char* shader;
    } cases[] = {
        {"Body", "Body_Skin", "Body_Skin (Instance)", "Stalwyn/Character"},  // the instance suffix is dropped
        {"Body", "Body", "Body", "<None>"},                                  // a material without a shader
        {"Body", "Body_", nullptr, "<None>"},                                // no prefix match in the editor
        {"Cloak", "Cloak", "Cloak", "Stalwyn/Cloth"},
        {"Hidden", "Secret", nullptr, "<None>"},  // inactive renderers are not searched
        {"", "Body", nullptr, "<None>"},
        {"Body", "", nullptr, "<None>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + "/" + c.material);
        group.TargetRendererName = c.renderer;
        group.TargetMaterialName = c.material;
        const auto material = editor->GetTargetMaterialInEditor();
        if (c.found) {
            ASSERT_NE(material, nullptr);
            EXPECT_EQ(material->name(), c.found);
        } else {
            EXPECT_EQ(material, nullptr);
        }
        EXPECT_EQ(editor->CurrentShaderName(), c.shader);
    }
}

TEST_F(MatAniGroupEditorTest, DropdownsListTheActiveRenderersAndThePresentMaterials) {
    EXPECT_EQ(editor->GetRendererDropdown(), (std::vector<std::string>{"Body", "Cloak"}));
    EXPECT_TRUE(editor->GetMaterialDropdown().empty());  // no renderer named yet
    group.TargetRendererName = "Body";
    EXPECT_EQ(editor->GetMaterialDropdown(), (std::vector<std::string>{"Body_Skin", "Body"}));
    // Made once: a renderer added later is not listed until the editor is made again.
    Make("Late", hero)->AddComponent<render::MeshRenderer>();
    EXPECT_EQ(editor->GetRendererDropdown().size(), 2u);
    // Selecting another renderer takes its first material and lists its materials.
    group.TargetRendererName = "Cloak";
    editor->OnRendererSelected();
    EXPECT_EQ(group.TargetMaterialName, "Cloak");
    EXPECT_EQ(editor->GetMaterialDropdown(), (std::vector<std::string>{"Cloak"}));
    // A renderer whose first slot is empty leaves the material as it was.
    cloak->sharedMaterials = {nullptr};
    editor->OnRendererSelected();
    EXPECT_EQ(group.TargetMaterialName, "Cloak");
}

TEST_F(MatAniGroupEditorTest, WithoutABoundNodeNothingIsOffered) {
    // The client's editor utility answers no bound node.
    MatAniGroupEditor plain(group);
    group.TargetRendererName = "Body";
    group.TargetMaterialName = "Body_Skin";
    EXPECT_EQ(plain.GetTargetMaterialInEditor(), nullptr);
    EXPECT_EQ(plain.CurrentShaderName(), "<None>");
    EXPECT_TRUE(plain.GetRendererDropdown().empty());
    EXPECT_TRUE(plain.GetMaterialDropdown().empty());
    plain.OnRendererSelected();
    EXPECT_EQ(group.TargetMaterialName, "Body_Skin");
    // A destroyed bound node counts as none.
    engine::Object::DestroyImmediate(hero);
    EXPECT_TRUE(editor->GetRendererDropdown().empty());
}

TEST_F(MatAniGroupEditorTest, SelectionsPointThePresentSlotsAtTheOwner) {
    auto owner = std::make_shared<MaterialAnimationData>();
    group._ownerAsset = owner;
    group.Properties.resize(2);
    group.Properties[0].Asset = std::make_shared<MaterialAnimationProperty>();
    for (void (MatAniGroupEditor::*handler)() : {&MatAniGroupEditor::EditorInit, &MatAniGroupEditor::OnMaterialSelected,
                                                 &MatAniGroupEditor::OnRendererSelected}) {
        for (auto& slot : group.Properties) slot._cachedOwnerData.reset();
        (editor.get()->*handler)();
        EXPECT_EQ(group.Properties[0]._cachedOwnerData.lock(), owner);
        EXPECT_EQ(group.Properties[1]._cachedOwnerData.lock(), nullptr);  // no asset: left alone
    }
}

}  // namespace
}  // namespace stalwyn::test
