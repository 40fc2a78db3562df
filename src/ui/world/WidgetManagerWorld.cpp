// WidgetManager's views in scene space: 3D views that face the camera and their modes.
#include "core/log/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/UIPainter.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "ui/WidgetManager.h"
#include "ui/world/Widget3D.h"

namespace stalwyn {

namespace {
// Null for an object that has no Widget3D on its node, which turns the setters below into no-ops
// for ordinary flat views.
std::shared_ptr<Widget3D> Widget3DOf(const std::shared_ptr<ui::GObject>& component) {
    if (!component || component->isDisposed() || !component->displayObject()) return nullptr;
    auto node = component->displayObject()->nodeIfAny();
    return node ? node->GetComponent<Widget3D>() : nullptr;
}
}  // namespace

std::shared_ptr<ui::GComponent> WidgetManager::load3DView(const std::string& packageName,
                                                          const std::string& componentName) {
    auto view = loadView(packageName, componentName);
    if (!view) return nullptr;
    auto node = view->displayObject()->node();
    auto widget = node->GetComponent<Widget3D>();
    // Reuses a component already on the node; two of them would both write the same transform
    // every late frame.
    if (!widget) widget = node->AddComponent<Widget3D>();
    widget->SetUI(view);
    // The update switch starts off, and no mode runs without it. The modes themselves also start
    // off, so a freshly loaded view stays put until one of the setters below turns one on.
    widget->SetIsUpdate(true);
    return view;
}

// Halts every mode of the widget, not just the facing, and leaves the node at its last transform.
// Passing false resumes with the same modes and parameters.
void WidgetManager::stopFaceCamera(const std::shared_ptr<ui::GObject>& component, bool stop) {
    if (auto w = Widget3DOf(component)) w->_isUpdate = !stop;
}

// Turning the zoom off still stores both divisors and leaves the node at the scale it last had.
void WidgetManager::set3DZoom(const std::shared_ptr<ui::GObject>& component, bool zoom, float max, float min) {
    if (auto w = Widget3DOf(component)) w->SetIsZoom(zoom, max, min);
}

void WidgetManager::set3DFullScreen(const std::shared_ptr<ui::GObject>& component, bool full) {
    if (auto w = Widget3DOf(component)) w->_isFull = full;
}

// Measures the circle at the moment of the call, so position the view first; a later call measures
// again from wherever the node is by then.
void WidgetManager::SetKeepOnParentCameraPlaneXZ(const std::shared_ptr<ui::GObject>& component) {
    if (auto w = Widget3DOf(component)) w->SetKeepOnParentCameraPlaneXZ();
}

std::shared_ptr<ui::GComponent> WidgetManager::loadCurveUI(const std::string& packageName,
                                                           const std::string& componentName, const NodePtr& parent) {
    // Checked before anything is added, so a dead parent gets no painter.
    if (!parent || !parent->IsAlive()) return nullptr;
    auto painter = parent->AddComponent<ui::UIPainter>();
    painter->packageName = packageName;
    painter->componentName = componentName;
    return painter->ui();
}

std::shared_ptr<ui::GComponent> WidgetManager::GetSceneUI_UIPainter(const NodePtr& node) {
    auto painter = node && node->IsAlive() ? node->GetComponent<ui::UIPainter>() : nullptr;
    // A null or dead node and a live one without a painter both end here, so the log message does
    // not tell them apart.
    if (!painter) {
        Log::LogError("GetSceneUI", "Cannot Find UIPainter");
        return nullptr;
    }
    return painter->ui();
}

}  // namespace stalwyn
