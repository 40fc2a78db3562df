/*
 * Answers an inspector's questions about one group by searching the renderers below the bound
 * node. While no live node is bound, lookups find nothing and lists not yet built come back empty.
 * The two dropdown lists are kept in optionals once they could be built, and selecting a renderer
 * drops only the material list. Material names are offered, stored and compared without the
 * instance suffix, so a group's target name matches shared materials and their instances alike.
 */
#include "sequences/skill/MatAniGroupEditor.h"

#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "sequences/story/TimelineEditorUtility.h"

namespace stalwyn {

namespace {

// Returned by reference when a list cannot be built, so it has to outlive the calls. Nothing is
// cached in that case, and the next call tries again.
const std::vector<std::string> kNone;

std::string WithoutInstanceSuffix(std::string name) {
    static const std::string suffix = " (Instance)";
    // Searches again after each erase, since a name can carry the suffix more than once: "Body
    // (Instance) (Instance)" becomes "Body".
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
    return name;
}

std::shared_ptr<engine::Node> LiveNode(const std::function<std::shared_ptr<engine::Node>()>& source) {
    // An empty function counts as no node, and so does a node that is no longer alive.
    auto node = source ? source() : nullptr;
    return node && node->IsAlive() ? node : nullptr;
}

}  // namespace

MatAniGroupEditor::MatAniGroupEditor(MatAniGroupData& group)
    : boundNode(&TimelineEditorUtility::GetBoundSceneNode), group_(&group) {}

std::shared_ptr<render::Renderer> MatAniGroupEditor::FindRenderer(engine::Node* root, const std::string& name) {
    if (!engine::IsAlive(root)) return nullptr;
    for (const auto& renderer : root->GetComponentsInChildren<render::Renderer>(false))
        if (renderer->node() && renderer->node()->name() == name) return renderer;
    return nullptr;
}

std::shared_ptr<render::Material> MatAniGroupEditor::GetTargetMaterialInEditor() const {
    const auto root = LiveNode(boundNode);
    if (!root || group_->TargetRendererName.empty() || group_->TargetMaterialName.empty()) return nullptr;
    const auto renderer = FindRenderer(root.get(), group_->TargetRendererName);
    if (!renderer) return nullptr;
    for (const auto& material : renderer->sharedMaterials)
        if (engine::IsAlive(material) && WithoutInstanceSuffix(material->name()) == group_->TargetMaterialName)
            return material;
    return nullptr;
}

std::string MatAniGroupEditor::CurrentShaderName() const {
    const auto material = GetTargetMaterialInEditor();
    return material && !material->shader().empty() ? material->shader() : "<None>";
}

const std::vector<std::string>& MatAniGroupEditor::GetRendererDropdown() {
    if (renderers_) return *renderers_;
    const auto root = LiveNode(boundNode);
    if (!root) return kNone;
    // Filled only once a live node exists. From then on this editor returns the same list, even an
    // empty one.
    auto& names = renderers_.emplace();
    for (const auto& renderer : root->GetComponentsInChildren<render::Renderer>(false))
        if (renderer->node()) names.push_back(renderer->node()->name());
    return names;
}

const std::vector<std::string>& MatAniGroupEditor::GetMaterialDropdown() {
    if (materials_) return *materials_;
    const auto root = LiveNode(boundNode);
    if (!root || group_->TargetRendererName.empty()) return kNone;
    const auto renderer = FindRenderer(root.get(), group_->TargetRendererName);
    if (!renderer) return kNone;
    auto& names = materials_.emplace();
    for (const auto& material : renderer->sharedMaterials)
        if (engine::IsAlive(material)) names.push_back(WithoutInstanceSuffix(material->name()));
    return names;
}

void MatAniGroupEditor::OnRendererSelected() {
    // Another renderer offers other materials.
    materials_.reset();
    // TargetRendererName must already hold the new choice here. If that renderer is not found, or
    // its first material is missing, the previous TargetMaterialName stays.
    if (const auto root = LiveNode(boundNode))
        if (const auto renderer = FindRenderer(root.get(), group_->TargetRendererName);
            renderer && !renderer->sharedMaterials.empty() && engine::IsAlive(renderer->sharedMaterials.front()))
            group_->TargetMaterialName = WithoutInstanceSuffix(renderer->sharedMaterials.front()->name());
    InitializeSlotsOwner();
}

void MatAniGroupEditor::InitializeSlotsOwner() {
    for (auto& slot : group_->Properties)
        if (slot.Asset) slot._cachedOwnerData = group_->_ownerAsset;
}

}  // namespace stalwyn
