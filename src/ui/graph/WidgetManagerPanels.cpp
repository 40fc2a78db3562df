// WidgetManager's toolkit panels on scene nodes: one component of a package drawn in world space
// by a panel component of the node.
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

std::shared_ptr<ui::GComponent> WidgetManager::GetSceneUI_UIPanel(const NodePtr& node) {
    auto panel = node && node->IsAlive() ? node->GetComponent<ui::UIPanel>() : nullptr;
    if (!panel) {
        Log::LogError("GetSceneUI", "Cannot Find UIPanel");
        return nullptr;
    }
    return panel->ui();
}

std::shared_ptr<ui::UIPanel> WidgetManager::AddUIPanelToSceneNode(const std::string& packageName,
                                                                  const std::string& componentName,
                                                                  const NodePtr& node) {
    if (!node || !node->IsAlive()) return nullptr;
    auto panel = node->GetComponent<ui::UIPanel>();
    if (!panel) panel = node->AddComponent<ui::UIPanel>();
    panel->packageName = packageName;
    panel->componentName = componentName;
    panel->renderMode = ui::UIPanel::RenderMode::WorldSpace;
    // Makes the content again from the new names; the package is loaded first when it is not
    // there (the panel's ensure step).
    panel->CreateUI();
    return panel;
}

}  // namespace stalwyn
