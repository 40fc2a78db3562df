// Visibility culling of the children of scroll views, and the coin flight.
#include "platform/ui/tween/GTween.h"
#include "platform/ui/tween/GTweener.h"
#include "platform/ui/widgets/GList.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

bool WidgetManager::IsChildInScrollView(ui::GList& list, const ui::GObject& child) {
    auto& pane = list.scrollPane();
    const float width = child.width() * child.scaleX();
    const float height = child.height() * child.scaleY();
    const bool inX = pane.contentWidth <= pane.viewWidth ||
                     (child.x() - pane.posX() + width > 0 && child.x() - pane.posX() < pane.viewWidth);
    const bool inY = pane.contentHeight <= pane.viewHeight ||
                     (child.y() - pane.posY() + height > 0 && child.y() - pane.posY() < pane.viewHeight);
    return inX && inY;
}

void WidgetManager::UpdateScrollCulling(ui::GList& list, ScrollCullingState& state) {
    for (const auto& [weak, recorded] : state.ChildVisibleStates) {
        auto child = weak.lock();
        if (!child || child->isDisposed()) continue;
        const bool visible = IsChildInScrollView(list, *child) && recorded;
        if (child->visible() != visible) child->setVisible(visible);
    }
}

void WidgetManager::SetScrollCulling(const std::shared_ptr<ui::GList>& list, bool enabled) {
    if (!list) return;
    if (auto* held = std::any_cast<std::shared_ptr<ScrollCullingState>>(&list->data)) {
        auto state = *held;
        list->RemoveEventListener("onScroll", state->scrollListener);
        list->RemoveEventListener("onRemovedFromStage", state->removedListener);
        for (const auto& [weak, recorded] : state->ChildVisibleStates)
            if (auto child = weak.lock(); child && !child->isDisposed()) child->setVisible(recorded);
        list->data = state->OriginalData;
    }
    if (!enabled) return;
    auto state = std::make_shared<ScrollCullingState>();
    for (int i = 0; i < list->numChildren(); ++i)
        if (auto child = list->GetChildAt(i)) state->ChildVisibleStates[child] = child->visible();
    state->OriginalData = list->data;
    std::weak_ptr<ui::GList> weakList = list;
    std::weak_ptr<ScrollCullingState> weakState = state;
    state->OnScroll = [weakList, weakState] {
        auto l = weakList.lock();
        auto s = weakState.lock();
        if (l && s) UpdateScrollCulling(*l, *s);
    };
    state->OnRemovedFromStage = [weakList] {
        if (auto l = weakList.lock()) SetScrollCulling(l, false);
    };
    list->data = state;
    state->scrollListener = list->AddEventListener("onScroll", ui::EventCallback0(state->OnScroll));
    state->removedListener = list->AddEventListener("onRemovedFromStage", ui::EventCallback0(state->OnRemovedFromStage));
    UpdateScrollCulling(*list, *state);
}

void WidgetManager::FlyCoin(const std::shared_ptr<ui::GObject>& coin, const std::shared_ptr<ui::GObject>& target,
                            const std::shared_ptr<ui::GObject>& root, float flyTime, Callback callback) {
    if (!coin || !target || !root) return;
    const Vector2 start = root->GlobalToLocal(coin->LocalToGlobal(Vector2(0, 0)));
    const Vector2 end = root->GlobalToLocal(target->LocalToGlobal(Vector2(0, 0)));
    coin->SetXY(start.x, start.y);
    const Vector2 control = (start + end) * 0.5f + Vector2(0, -100);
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
