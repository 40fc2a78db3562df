// Visibility culling of the children of scrolling components, and the coin flight.
#include "platform/ui/tween/GTween.h"
#include "platform/ui/tween/GTweener.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

// Hides the children of a scrolling component that lie outside its view, and moves an object along
// a curve to a target. SetScrollCulling records each child's visibility, parks the state in the
// component's data and listens for scrolling; each scroll event then runs UpdateScrollCulling,
// which tests the recorded children with IsChildInScrollView. Turning culling off, or removing the
// component from the stage, restores the recorded visibility and the former data.
bool WidgetManager::IsChildInScrollView(ui::GComponent& component, const ui::GObject& child) {
    const ui::ScrollPane* pane = component.scrollPane();
    if (!pane) return true;
    const float width = child.width() * child.scaleX();
    const float height = child.height() * child.scaleY();
    const float px = pane->posX(), py = pane->posY();
    // An axis whose content fits the view can't hide a child. At scroll position 300 with a view
    // 200 wide, a child 60 wide at x 250 is inside (250 - 300 + 60 = 10), and one at x 500 is
    // outside (200 < 200 fails).
    const bool inX = pane->contentWidth() <= pane->viewWidth() ||
                     (child.x() - px + width > 0 && child.x() - px < pane->viewWidth());
    const bool inY = pane->contentHeight() <= pane->viewHeight() ||
                     (child.y() - py + height > 0 && child.y() - py < pane->viewHeight());
    return inX && inY;
}

void WidgetManager::UpdateScrollCulling(ui::GComponent& component, ScrollCullingState& state) {
    for (const auto& [weak, recorded] : state.ChildVisibleStates) {
        auto child = weak.lock();
        if (!child || child->isDisposed()) continue;
        // A child that was hidden when culling began stays hidden even inside the view. Children
        // added later aren't in the map and are left alone.
        const bool visible = IsChildInScrollView(component, *child) && recorded;
        if (child->visible() != visible) child->setVisible(visible);
    }
}

void WidgetManager::SetScrollCulling(const std::shared_ptr<ui::GComponent>& component, bool enabled) {
    if (!component) return;
    if (auto* held = std::any_cast<std::shared_ptr<ScrollCullingState>>(&component->data)) {
        // This copy keeps the state alive: assigning data below drops the reference held there
        // while OriginalData is still being read.
        auto state = *held;
        component->RemoveEventListener("onScroll", state->scrollListener);
        component->RemoveEventListener("onRemovedFromStage", state->removedListener);
        // Restoring comes before any new recording, so enabling culling twice records the true
        // visibility and not the culled one.
        for (const auto& [weak, recorded] : state->ChildVisibleStates)
            if (auto child = weak.lock(); child && !child->isDisposed()) child->setVisible(recorded);
        component->data = state->OriginalData;
    }
    if (!enabled || !component->scrollPane()) return;
    auto state = std::make_shared<ScrollCullingState>();
    for (int i = 0; i < component->numChildren(); ++i)
        if (auto child = component->GetChildAt(i)) state->ChildVisibleStates[child] = child->visible();
    state->OriginalData = component->data;
    // The component owns the state through data and the state owns these callbacks, so strong
    // captures would form a cycle that never frees either.
    std::weak_ptr<ui::GComponent> weakComponent = component;
    std::weak_ptr<ScrollCullingState> weakState = state;
    state->OnScroll = [weakComponent, weakState] {
        auto l = weakComponent.lock();
        auto s = weakState.lock();
        if (l && s) UpdateScrollCulling(*l, *s);
    };
    state->OnRemovedFromStage = [weakComponent] {
        if (auto l = weakComponent.lock()) SetScrollCulling(l, false);
    };
    component->data = state;
    state->scrollListener = component->AddEventListener("onScroll", ui::EventCallback0(state->OnScroll));
    state->removedListener = component->AddEventListener("onRemovedFromStage", ui::EventCallback0(state->OnRemovedFromStage));
    // Culls once now, as the listener runs only when the list scrolls.
    UpdateScrollCulling(*component, *state);
}

void WidgetManager::FlyCoin(const std::shared_ptr<ui::GObject>& coin, const std::shared_ptr<ui::GObject>& target,
                            const std::shared_ptr<ui::GObject>& root, float flyTime, Callback callback) {
    if (!coin || !target || !root) return;
    const Vector2 start = root->GlobalToLocal(coin->LocalToGlobal(Vector2(0, 0)));
    const Vector2 end = root->GlobalToLocal(target->LocalToGlobal(Vector2(0, 0)));
    // Start and end are in root's space but are written as the coin's own position, so they match
    // on screen only if the coin's parent shares that space.
    coin->SetXY(start.x, start.y);
    // The control point is the midpoint moved by -100 in y: from (0, 0) to (200, 0) it is (100,
    // -100).
    const Vector2 control = (start + end) * 0.5f + Vector2(0, -100);
    // The tween doesn't keep the coin alive. If the coin goes, updates are skipped and the
    // callback still runs on completion.
    std::weak_ptr<ui::GObject> weakCoin = coin;
    ui::GTween::To(0.0f, 1.0f, flyTime)
        ->SetEase(ui::EaseType::SineInOut)
        .OnUpdate([weakCoin, start, control, end](ui::GTweener& tweener) {
            if (auto c = weakCoin.lock()) {
                const Vector2 p = Bezier2(start, control, end, tweener.value().x);
                c->SetXY(p.x, p.y);
            }
        })
        .OnComplete([callback](ui::GTweener&) {
            if (callback) callback();
        });
}

}  // namespace stalwyn
