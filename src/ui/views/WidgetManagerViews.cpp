// Layout for the design width, controllers and star lists.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/log/Log.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/scrolling/GList.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {

// Works out the usable layout width, drives star displays and switches or reads controller pages.
// The layout width is capped only when the vertical scale is 1 within a small tolerance, since the
// scale is a computed float. SetStarMC sizes the list first and then sets each item's c_state
// controller through StateOf, which gives null for an index out of range or an item without that
// controller.
bool ApproximatelyOne(float v) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(v), 1.0f), 8.0f * std::numeric_limits<float>::min());
    return std::fabs(1.0f - v) < tolerance;
}

ui::Controller* StateOf(const std::shared_ptr<ui::GList>& list, int index) {
    if (index < 0 || index >= list->numChildren()) return nullptr;
    auto component = std::dynamic_pointer_cast<ui::GComponent>(list->GetChildAt(index));
    return component ? component->GetController("c_state").get() : nullptr;
}

}  // namespace

void WidgetManager::GetWidthAndX(float& width, float& x) {
    auto root = ui::GRoot::inst();
    width = root ? root->width() : 0.0f;
    x = 0.0f;
    // Caps the width at 2400 and centres the rest: a root 2800 wide gives width 2400 and x 200,
    // while exactly 2400 stays at x 0.
    if (ApproximatelyOne(ui::UIContentScaler::yScale) && width > 2400.0f) {
        x = (width - 2400.0f) * 0.5f;
        width = 2400.0f;
    }
}

void WidgetManager::SetStarMC(const std::shared_ptr<ui::GList>& list, int curStar, bool isNext, int maxStar) {
    if (!list || maxStar < 1) return;
    if (list->numItems() != maxStar) list->setNumItems(maxStar);
    for (int i = 0; i < maxStar; ++i) {
        // Above maxStar a second round begins. With maxStar 5, curStar 3 gives pages 1, 1, 1, 0, 0
        // and curStar 7 gives 3, 3, 2, 2, 2.
        if (auto* state = StateOf(list, i))
            state->setSelectedIndex(curStar > maxStar ? (i < curStar - maxStar ? 3 : 2) : (i < curStar ? 1 : 0));
    }
    if (isNext) {
        const int k = curStar - (curStar > maxStar ? maxStar : 0);
        // Marks the star after the last one earned: with maxStar 5, curStar 3 marks index 3 with
        // page 4 and curStar 7 marks index 2 with page 5. At 5 or 10 the round is full, k is 5 and
        // nothing is marked.
        if (k >= 0 && k <= maxStar - 1)
            if (auto* state = StateOf(list, k)) state->setSelectedIndex(curStar > maxStar ? 5 : 4);
    }
}

void WidgetManager::setPageIndex(const ui::GComponent* component, const std::string& controller, int index) {
    if (!component) return;
    // A missing controller is ignored silently here, whereas getPageIndex logs it.
    if (auto c = component->GetController(controller)) c->setSelectedIndex(index);
}

void WidgetManager::setPageIndex(const ui::GComponent* component, const std::string& controller, const std::string& page) {
    if (!component) return;
    if (auto c = component->GetController(controller)) c->setSelectedPage(page);
}

int WidgetManager::getPageIndex(const ui::GComponent* component, const std::string& controller) {
    if (component)
        if (auto c = component->GetController(controller)) return c->selectedIndex();
    Log::LogError(kTag, (component ? component->name : std::string()) + "没有找到控制器" + controller);
    // Page 0 is also a valid answer, so only the log tells a missing controller from the first
    // page.
    return 0;
}

}  // namespace stalwyn
