// Small object utilities the scripts call: colours, blur filters, glow, nine-slice grids, group
// members, child drawing orders and component bounds in root space.
#include <algorithm>
#include <array>

#include "platform/ui/display/Filter.h"
#include "platform/ui/display/HtmlColor.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/widgets/elements/GImage.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

// Small operations on UI objects that scripts reach through the bindings. Those taking a pointer
// check it first and do nothing, or return an empty result, when it is null. They keep no state of
// their own: each change is written to the object or its display object.
Color WidgetManager::GetColor(const std::string& text) {
    Color color;
    ui::TryParseHtmlString(text, color);
    return color;
}

void WidgetManager::CreateBlur(const ui::GComponent* component, float blurSize) {
    if (!component || !component->displayObject()) return;
    auto filter = std::make_shared<ui::BlurFilter>();
    filter->blurSize = blurSize;
    // The filter is created anew on each call and handed over to the display object, so a later
    // call sets a fresh filter instead of altering the old one.
    component->displayObject()->setFilter(std::move(filter));
}

void WidgetManager::SetGlow(const ui::GObject* object, bool glow) {
    // An image glows through its own display object, a loader through the content it shows, so a
    // loader with no content yet is left unchanged. Other types and null fail both casts.
    if (auto* image = dynamic_cast<const ui::GImage*>(object)) {
        if (image->displayObject()) image->displayObject()->setGlow(glow);
    } else if (auto* loader = dynamic_cast<const ui::GLoader*>(object)) {
        if (loader->content()) loader->content()->setGlow(glow);
    }
}

void WidgetManager::SetScale9Grid(ui::GLoader* loader, float l, float t, float r, float b) {
    if (!loader) return;
    // The values are stored in the order given; r and b take the places that
    // GetWidgetComponentSize fills with width and height.
    loader->scale9GridRaw = Rect{l, t, r, b};
    loader->scale9Enabled = true;
}

std::vector<std::string> WidgetManager::FindChildNodes(const ui::GGroup* group) {
    std::vector<std::string> names;
    names.reserve(10);
    if (!group) return names;
    auto parent = group->parentShared();
    if (!parent) return names;
    // Members are siblings of the group that point back to it, so they are found among the
    // parent's children and listed in child order.
    for (const auto& child : parent->children())
        if (child->group() == group) names.push_back(child->name);
    return names;
}

void WidgetManager::SetChildrenRenderOrder(ui::GComponent* component, bool descending) {
    if (!component) return;
    component->setChildrenRenderOrder(descending ? ui::ChildrenRenderOrder::Descent : ui::ChildrenRenderOrder::Ascent);
}

void WidgetManager::SetChildrenRenderOrderArch(ui::GComponent* component, int apexIndex) {
    if (!component) return;
    component->setChildrenRenderOrder(ui::ChildrenRenderOrder::Arch);
    component->setApexIndex(apexIndex);
}

Rect WidgetManager::GetWidgetComponentSize(const ui::GComponent* component) {
    auto root = ui::GRoot::inst();
    if (!component || !root) return Rect{};
    // All four corners are needed because rotation can make any of them the outermost. Corners
    // landing on (10, 20), (10, 120), (-40, 20) and (-40, 120) give x -40, y 20, width 50, height
    // 100.
    const std::array<Vector2, 4> corners{Vector2(0, 0), Vector2(component->width(), 0), Vector2(0, component->height()),
                                         Vector2(component->width(), component->height())};
    Vector2 lo(0), hi(0);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 p = root->GlobalToLocal(component->LocalToGlobal(corners[i]));
        // The first corner seeds both bounds; starting from (0, 0) would stretch the box to the
        // origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace stalwyn
