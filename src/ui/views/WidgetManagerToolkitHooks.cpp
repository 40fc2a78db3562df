// What this layer installs in the toolkit: the touch arbitration with the engine's canvas UI in
// the stage's hit test, the gestures' touch count on their host, and the panel component's
// package references.
#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/events/CanvasEventSystem.h"
#include "platform/ui/events/gestures/Gesture.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

/// The sorting order of what draws the display object (its own or that of what it shows);
/// none when nothing of it is drawn.
std::optional<int> RendererOrder(const ui::DisplayObject* display) {
    if (!display) return std::nullopt;
    const int order = display->effectiveSortingOrder();
    if (order == 0) return std::nullopt;
    return order;
}

bool InToolkit(const std::string& name) { return ui::UIPackage::GetByName(name) != nullptr; }

/// Gives back the panel's reference mark (and the package reference behind it).
void GiveBackPanelReference(ui::UIPanel& panel) {
    if (panel._isUIPkgRef < 1) return;
    --panel._isUIPkgRef;
    if (InToolkit(panel.packageName)) WidgetManager::ReducePackageRef(panel.packageName);
}

}  // namespace

bool WidgetManager::IsRaycastLocationValid(const ui::DisplayObject* hit) {
    const auto selection = ui::CanvasEventSystem::selected();
    if (!selection) return true;
    auto canvas = selection->canvas.lock();
    if (!canvas) return true;
    const auto order = RendererOrder(hit);
    if (!order) return false;
    return selection->canvasSortingOrder < *order;
}

bool WidgetManager::IsRaycastLocationValid(const std::shared_ptr<engine::Node>& canvas, int canvasSortingOrder) {
    if (!canvas) return false;
    if (!ui::Stage::exists()) return true;
    const ui::DisplayObject* target = ui::Stage::inst().touchTarget();
    if (!target) return true;
    const auto order = RendererOrder(target);
    if (!order) return true;
    return canvasSortingOrder > *order;
}

void WidgetManager::EnsurePanelPackage(ui::UIPanel& panel) {
    if (panel.contentCreated() || panel.packageName.empty() || panel.componentName.empty()) return;
    if (panel._isPkgReady || InToolkit(panel.packageName)) {
        panel._isPkgReady = true;
        panel.CreateContent();
        return;
    }
    if (panel._isPkgLoading) return;
    panel._isPkgLoading = true;
    if (panel._isUIPkgRef == 0) panel._isUIPkgRef = 1;
    // The completion holds the panel: one destroyed meanwhile still reads its reference mark,
    // so the reference the finished load took for it is given back exactly once.
    auto held = panel.sharedAs<ui::UIPanel>();
    AddPackageRefAsync(panel.packageName, [held] {
        ui::UIPanel& p = *held;
        p._isPkgLoading = false;
        if (p._isDestroyed || !held->IsAlive() || !p.container()) {
            GiveBackPanelReference(p);
            return;
        }
        if (!p.isActiveAndEnabled()) return;
        p._isPkgReady = InToolkit(p.packageName);
        if (p._isPkgReady)
            p.CreateContent();
        else
            engine::Console::LogError("Create " + p.packageName + "/" + p.componentName + " failed! package not ready");
    });
}

void WidgetManager::OnPanelDestroyed(ui::UIPanel& panel) {
    // While the package loads, its completion gives the reference back.
    if (panel._isPkgLoading) return;
    if (panel.container() && !panel.packageName.empty()) GiveBackPanelReference(panel);
}

void WidgetManager::InstallToolkitHooks() {
    ui::Stage::inst().hitTestFilter = [](ui::DisplayObject* hit) { return IsRaycastLocationValid(hit); };
    ui::Gesture::touchCountOnHost = [](ui::GObject& host) { return GetTouchCount(&host); };
    ui::Gesture::touchIdsOnHost = [](ui::GObject& host) {
        std::vector<int> ids;
        GetTouchCount(&host, &ids);
        return ids;
    };
    ui::UIPanel::hooks().ensure = &EnsurePanelPackage;
    ui::UIPanel::hooks().destroyed = &OnPanelDestroyed;
}

void WidgetManager::UninstallToolkitHooks() {
    if (ui::Stage::exists()) ui::Stage::inst().hitTestFilter = nullptr;
    ui::Gesture::touchCountOnHost = nullptr;
    ui::Gesture::touchIdsOnHost = nullptr;
    ui::UIPanel::hooks() = {};
}

}  // namespace stalwyn
