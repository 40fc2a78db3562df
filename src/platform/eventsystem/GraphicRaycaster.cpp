#include "platform/eventsystem/GraphicRaycaster.h"

#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/eventsystem/CanvasGroup.h"
#include "platform/eventsystem/Image.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::eventsystem {
namespace {

bool IsUnder(const engine::Node* node, const engine::Node* root) {
    for (const engine::Node* n = node; n != nullptr; n = n->parent())
        if (n == root) return true;
    return false;
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData,
                               std::vector<RaycastResult>& results) {
    if (!ui::Stage::exists() || node() == nullptr) return;
    ui::Stage& stage = ui::Stage::inst();
    // Stage pixels run y down from the top of the screen.
    const Vector2 stagePoint(eventData.position.x,
                                     static_cast<float>(engine::Screen::height()) - eventData.position.y);
    // The raw hit test: the touch arbitration filter of the toolkit is not the engine's affair.
    ui::DisplayObject* hit = stage.HitTest(stage.GlobalToLocal(stagePoint));
    int index = 0;
    for (ui::DisplayObject* d = hit; d != nullptr && d != &stage; d = d->parent()) {
        const auto& n = d->nodeIfAny();
        if (!n || !n->IsAlive()) continue;
        if (!n->activeInHierarchy() || !IsUnder(n.get(), node())) break;
        // Elements a group or their image makes transparent let the pointer through to the
        // element that holds them.
        if (!CanvasGroup::BlocksRaycasts(n.get()) || !Image::IsRaycastTarget(n.get())) continue;
        RaycastResult r;
        r.node = n;
        r.module = sharedAs<BaseRaycaster>();
        r.index = index++;
        r.screenPosition = eventData.position;
        results.push_back(std::move(r));
        break;  // the deepest mirrored object stands for the hit
    }
}

}  // namespace stalwyn::eventsystem
