// Views for the design width.
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

// Creates a view and, if it is at least as wide as the design resolution, fits it to the root. It
// is not added to the root; that is left to the caller.
std::shared_ptr<ui::GComponent> WidgetManager::loadView(const std::string& packageName, const std::string& componentName) {
    auto view = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject(packageName, componentName));
    auto root = ui::GRoot::inst();
    if (!view || !root) return view;
    const int designWidth = ui::Stage::inst().contentScaler().designResolutionX;
    // Narrower views, such as popups, keep their own size and position.
    if (view->width() < static_cast<float>(designWidth)) return view;
    float width = 0, x = 0;
    GetWidthAndX(width, x);
    const float yScale = ui::UIContentScaler::yScale;
    view->SetSize(width, root->height() * yScale);
    // Centres the scaled height: with a root 1000 high and yScale 0.9, the view is 900 high and
    // starts at y = 50.
    view->SetXY(x, root->height() * (1.0f - yScale) * 0.5f);
    // Added last, so the relation starts from the fitted size.
    view->AddRelation(root, ui::RelationType::Size);
    return view;
}

std::shared_ptr<ui::GComponent> WidgetManager::loadChildView(const std::string& packageName, const std::string& componentName,
                                                             const std::shared_ptr<ui::GComponent>& parent) {
    auto view = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject(packageName, componentName));
    // Child views are never fitted; without a parent the view is returned unattached.
    if (view && parent) parent->AddChild(view);
    return view;
}

}  // namespace stalwyn
