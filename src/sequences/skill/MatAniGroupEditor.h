#pragma once
// What the skill editor's inspector of a material-animation group is built from: the renderer
// and material lists offered for selection below the node bound to the edited track, the
// material a group names there, and the selection handlers. The bound node comes from the
// editor window (none in the client, so every list is empty and nothing is found).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/effects/MaterialAnimationData.h"

namespace stalwyn {

namespace engine {
class Node;
}
namespace render {
class Material;
class Renderer;
}  // namespace render

class MatAniGroupEditor {
public:
    /// The group stays the caller's and must outlive the editor.
    explicit MatAniGroupEditor(MatAniGroupData& group);

    /// Where the bound node comes from; the editor window's answer by default.
    std::function<std::shared_ptr<engine::Node>()> boundNode;

    /// The bound renderer's first shared material whose name without " (Instance)" is exactly
    /// TargetMaterialName; none without a bound node or with either name empty.
    std::shared_ptr<render::Material> GetTargetMaterialInEditor() const;
    /// The shader of that material, or "<None>".
    std::string CurrentShaderName() const;
    /// The first renderer among root's active nodes (root included) on a node named `name`.
    static std::shared_ptr<render::Renderer> FindRenderer(engine::Node* root, const std::string& name);
    /// The node names of the active renderers below the bound node, made once.
    const std::vector<std::string>& GetRendererDropdown();
    /// The names (without " (Instance)") of the present shared materials of the renderer named
    /// TargetRendererName, made once per selected renderer.
    const std::vector<std::string>& GetMaterialDropdown();
    /// Takes the selected renderer's first material as the target, then claims the slots.
    void OnRendererSelected();
    void OnMaterialSelected() { InitializeSlotsOwner(); }
    void EditorInit() { InitializeSlotsOwner(); }
    /// Points every present slot back at the group's owner asset.
    void InitializeSlotsOwner();
    void RefreshInspector() {}

private:
    MatAniGroupData* group_;
    std::optional<std::vector<std::string>> renderers_;
    std::optional<std::vector<std::string>> materials_;
};

}  // namespace stalwyn
