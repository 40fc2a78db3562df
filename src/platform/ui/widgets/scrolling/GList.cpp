/*
 * Keeps a list's children in step with its item count, in one of two ways. A plain list has one
 * child per item and UpdateLayout places them; a virtual list has about as many children as fit
 * the view, and RenderVirtual hands them new indexes and positions as the scroll pane moves. Both
 * take items from the pool and hook a click listener that sets the selection and then raises
 * kClickItem. In virtual mode virtualIndex_ runs parallel to the children, so removing a child
 * must remove its entry as well.
 */
#include "platform/ui/widgets/scrolling/GList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/controls/GButton.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

namespace {
// Its address, not its value, is the second half of the listener key in Hook.
constexpr char kItemClickTag = 0;
}  // namespace

int GList::numItems() const {
    return virtual_ ? virtualCount_ : numChildren();
}

GObject::Ptr GList::GetFromPool(const std::string& url) {
    return pool_.GetObject(url.empty() ? defaultItem : url);
}

GObject::Ptr GList::AddItemFromPool(const std::string& url) {
    return AddItem(GetFromPool(url));
}

GObject::Ptr GList::AddItem(const GObject::Ptr& item) {
    if (!item) return nullptr;
    AddChild(item);
    Hook(item);
    UpdateLayout();
    return item;
}

void GList::Hook(const GObject::Ptr& item) {
    // One click listener per item, keyed by the list so that pooled items are not hooked twice.
    std::weak_ptr<GList> weakList = std::static_pointer_cast<GList>(shared_from_this());
    // The item holds this listener, so a strong pointer to the item would form a cycle and keep it
    // alive.
    std::weak_ptr<GObject> weakItem = item;
    item->AddEventListener(
        events::kClick,
        [weakList, weakItem]() {
            auto list = weakList.lock();
            auto it = weakItem.lock();
            // A pooled item keeps its listener, so a click while it has no parent or sits
            // elsewhere is ignored.
            if (!list || !it || it->parent() != list.get()) return;
            // Looked up at click time because a virtual child changes index as the list scrolls:
            // child 2 may show item 7 now and item 12 later.
            const int index = list->ChildIndexToItemIndex(list->GetChildIndex(it.get()));
            list->selectedIndex_ = index;
            if (auto* b = dynamic_cast<GButton*>(it.get()); b && b->mode != GButton::ButtonMode::Common) {
                for (auto& other : list->children())
                    if (auto* ob = dynamic_cast<GButton*>(other.get()); ob && ob != b) ob->setSelected(false);
                b->setSelected(true);
            }
            // Raised last, so handlers already see the new selectedIndex_ and button states; the
            // clicked item goes along as the event's data.
            list->DispatchEvent(events::kClickItem, std::static_pointer_cast<EventDispatcher>(it));
        },
        CallbackKey{this, &kItemClickTag});
}

void GList::RemoveChildToPool(const GObject* child) {
    RemoveChildToPoolAt(GetChildIndex(child));
}

void GList::RemoveChildToPoolAt(int index) {
    auto child = GetChildAt(index);
    if (!child) return;
    // Keeps the later entries lined up with their children: {4, 5, 6} without child 0 becomes {5,
    // 6}. A plain list has an empty vector, so the size test skips it.
    if (static_cast<size_t>(index) < virtualIndex_.size()) virtualIndex_.erase(virtualIndex_.begin() + index);
    RemoveChildAt(index);
    pool_.ReturnObject(child);
    UpdateLayout();
}

// Leaves virtualCount_ alone: a virtual list still reports its full count, and the next
// RenderVirtual builds its children again.
void GList::RemoveChildrenToPool() {
    virtualIndex_.clear();
    while (numChildren() > 0) {
        auto child = GetChildAt(numChildren() - 1);
        RemoveChildAt(numChildren() - 1);
        pool_.ReturnObject(child);
    }
}

std::shared_ptr<DisplayObject> GList::CreateDisplayObject() {
    auto display = GComponent::CreateDisplayObject();
    // Gives the list a scroll direction from the start; Setup_BeforeAdd sets it again once the
    // layout is known.
    SetupScroll(ScrollPane::ScrollType::Vertical);
    return display;
}

void GList::setNumItems(int count) {
    if (count < 0) count = 0;
    if (virtual_) {
        virtualCount_ = count;
        // Passing true renders every shown item even when the count is the same, so setting the
        // count again refreshes the list.
        RenderVirtual(true);
    } else {
        while (numChildren() < count) {
            auto item = GetFromPool();
            // Without an item the child count cannot grow, so the loop would not end; the list
            // stays shorter than asked.
            if (!item) break;
            AddChild(item);
            Hook(item);
        }
        while (numChildren() > count) RemoveChildToPoolAt(numChildren() - 1);
        if (itemRenderer)
            // A list that keeps every item names them item_1, item_2, ... and renders them by
            // those numbers.
            for (int i = 0; i < numChildren(); ++i) {
                auto item = GetChildAt(i);
                item->name = "item_" + std::to_string(i + 1);
                itemRenderer(i + 1, item);
            }
        // Comes after the renderer, which may have changed the item sizes the layout adds up.
        UpdateLayout();
    }
    if (onItemCountSet) onItemCountSet(*this);
}

Vector2 GList::ItemSize() {
    // One default item is measured and its size kept for all items of a virtual list. While both
    // sides are still zero, the next call measures again.
    if (itemSize_.x <= 0 && itemSize_.y <= 0) {
        if (auto probe = GetFromPool()) {
            itemSize_ = {probe->width(), probe->height()};
            pool_.ReturnObject(probe);
        }
    }
    return itemSize_;
}

float GList::VirtualStep() {
    const Vector2 size = ItemSize();
    // The distance between the starts of two items: height 50 and lineGap 10 give 60, so item 3
    // starts at 180.
    return Vertical() ? size.y + static_cast<float>(lineGap) : size.x + static_cast<float>(columnGap);
}

// One-way, and it resets the count to 0, so the item count has to be set after this call. Existing
// children go to the pool because they have no entry in virtualIndex_.
void GList::SetVirtual() {
    if (virtual_) return;
    virtual_ = true;
    RemoveChildrenToPool();
    virtualIndex_.clear();
    virtualCount_ = 0;
}

void GList::OnScrollPositionChanged() {
    if (virtual_) RenderVirtual(false);
}

void GList::RenderVirtual(bool all) {
    ScrollPane* pane = scrollPane();
    if (!pane) return;
    const bool vertical = Vertical();
    const float step = VirtualStep();
    const float gap = static_cast<float>(vertical ? lineGap : columnGap);
    // There is no gap after the last item: 10 items with step 60 and gap 10 make 590.
    const float content = step > 0 && virtualCount_ > 0 ? step * static_cast<float>(virtualCount_) - gap : 0;
    // Must come before the position is read: a smaller content can clamp it, and that calls back
    // into RenderVirtual through OnScrollPositionChanged. The nested call finds the size unchanged
    // and so does not call back again from here.
    if (vertical) pane->SetContentSize(width(), std::max(0.0f, content));
    else pane->SetContentSize(std::max(0.0f, content), height());

    // The items that fit the view plus one for the part-shown item at either end; while
    // scrolling the count stays and only the indexes they show move.
    const float view = vertical ? height() : width();
    // With a view of 200 and a step of 60 this is ceil(3.33) + 1 = 5. A step of zero gives no way
    // to tell what fits, so all items are built.
    int inView = step > 0 ? static_cast<int>(std::ceil(view / step)) + 1 : virtualCount_;
    inView = std::min(inView, virtualCount_);
    const float pos = vertical ? pane->posY() : pane->posX();
    // With 10 items and 5 in view the first index stays within 0 to 5: position 370 gives 6, cut
    // to 5, so items 5 to 9 fill the children. A pull above the start, such as -30, gives -1 and
    // is raised to 0.
    const int first = step > 0 ? std::clamp(static_cast<int>(std::floor(pos / step)), 0, std::max(0, virtualCount_ - inView)) : 0;
    // Scrolling within one item changes nothing here, so most small moves end at this line.
    if (!all && first == firstIndex_ && inView == numChildren()) return;
    firstIndex_ = first;

    while (numChildren() < inView) {
        auto item = GetFromPool();
        if (!item) break;
        AddChild(item);
        Hook(item);
        // An entry of -1 matches no index in view, so the new child is sure to be given one and
        // rendered below.
        virtualIndex_.push_back(-1);
    }
    while (numChildren() > inView) RemoveChildToPoolAt(numChildren() - 1);
    virtualIndex_.resize(static_cast<size_t>(numChildren()), -1);
    // The pool may have given too few items, so the tables below use the real child count and not
    // inView.
    const int shown = numChildren();

    // Children whose index is still in view keep it (and need no render); the others take the
    // indexes nobody shows.
    std::vector<char> taken(static_cast<size_t>(shown), 0);
    std::vector<char> keep(static_cast<size_t>(shown), 0);
    if (!all)
        for (int i = 0; i < shown; ++i) {
            const int index = virtualIndex_[static_cast<size_t>(i)];
            // Going from first 2 to 3 with five children showing 2 to 6, those with 3 to 6 keep
            // their places and child 0 takes index 7. If two children hold the same index, the
            // second one is not kept.
            if (index >= first && index < first + shown && !taken[static_cast<size_t>(index - first)]) {
                taken[static_cast<size_t>(index - first)] = 1;
                keep[static_cast<size_t>(i)] = 1;
            }
        }
    // Each kept child marks one slot of `taken`, so there are as many free slots as children left
    // to fill and the search stays inside the table.
    int nextFree = 0;
    for (int i = 0; i < shown; ++i) {
        if (keep[static_cast<size_t>(i)]) continue;
        while (taken[static_cast<size_t>(nextFree)]) ++nextFree;
        taken[static_cast<size_t>(nextFree)] = 1;
        const int index = first + nextFree;
        virtualIndex_[static_cast<size_t>(i)] = index;
        auto item = GetChildAt(i);
        const float at = step * static_cast<float>(index);
        // The place comes from the index, since child order stops following item order once
        // children are reused.
        if (vertical) item->SetXY(0, at); else item->SetXY(at, 0);
        // A reused button may still look selected from its last index.
        if (auto* b = dynamic_cast<GButton*>(item.get()); b && b->mode != GButton::ButtonMode::Common)
            b->setSelected(index == selectedIndex_);
        if (itemRenderer) itemRenderer(index, item);
    }
}

int GList::ChildIndexToItemIndex(int childIndex) const {
    if (childIndex < 0 || childIndex >= numChildren()) return -1;
    return virtual_ ? virtualIndex_[static_cast<size_t>(childIndex)] : childIndex;
}

int GList::ItemIndexToChildIndex(int itemIndex) const {
    if (!virtual_) return itemIndex >= 0 && itemIndex < numChildren() ? itemIndex : -1;
    // An item out of view has no child and gives -1. Entries that are -1 must not match a search
    // for -1, hence the extra test on itemIndex.
    for (size_t i = 0; i < virtualIndex_.size(); ++i)
        if (virtualIndex_[i] == itemIndex && itemIndex >= 0) return static_cast<int>(i);
    return -1;
}

void GList::ScrollToView(int index, bool animated, bool setFirst) {
    ScrollPane* pane = scrollPane();
    if (!pane || index < 0 || index >= numItems()) return;
    if (!virtual_) {
        if (auto child = GetChildAt(index)) pane->ScrollToView(*child, animated, setFirst);
        return;
    }
    const Vector2 size = ItemSize();
    // The item may have no child yet, so its rectangle is worked out from the index: index 5 at
    // step 60 starts at 300.
    const float at = VirtualStep() * static_cast<float>(index);
    const Rect rect = Vertical() ? Rect{0, at, size.x, size.y} : Rect{at, 0, size.x, size.y};
    pane->ScrollToView(rect, animated, setFirst);
}

void GList::setSelectedIndex(int index) {
    selectedIndex_ = index >= 0 && index < numItems() ? index : -1;
    // With no selection, or a selected item out of view, this is -1 and the loop deselects every
    // button. RenderVirtual selects the right one when it comes into view.
    const int child = ItemIndexToChildIndex(selectedIndex_);
    for (int i = 0; i < numChildren(); ++i)
        if (auto* b = dynamic_cast<GButton*>(GetChildAt(i).get())) b->setSelected(i == child);
}

void GList::UpdateLayout() {
    if (virtual_) return;
    float cx = 0, cy = 0, lineSize = 0;
    int inLine = 0;
    // Hidden items keep their place: culling out of view must not move the others.
    for (const auto& c : children()) {
        switch (layout) {
            case Layout::SingleColumn:
                c->SetXY(c->x(), cy);
                cy += c->height() + static_cast<float>(lineGap);
                break;
            case Layout::SingleRow:
                c->SetXY(cx, c->y());
                cx += c->width() + static_cast<float>(columnGap);
                break;
            case Layout::FlowHorizontal: {
                // An item never wraps when it is first in its line, so one wider than the list
                // still gets a place. With width 200, items of 90 and a gap of 10, two fit at 0
                // and 100, and the third would end at 290 and wraps.
                const bool wrap = inLine > 0 && ((columnCount > 0 && inLine >= columnCount) ||
                                                 (columnCount <= 0 && cx + c->width() > width()));
                if (wrap) {
                    cx = 0;
                    cy += lineSize + static_cast<float>(lineGap);
                    lineSize = 0;
                    inLine = 0;
                }
                c->SetXY(cx, cy);
                cx += c->width() + static_cast<float>(columnGap);
                lineSize = std::max(lineSize, c->height());
                ++inLine;
                break;
            }
            case Layout::FlowVertical: {
                // The same rule with the axes swapped: lineCount or the list's height ends a
                // column, and the widest item sets where the next one starts.
                const bool wrap = inLine > 0 && ((lineCount > 0 && inLine >= lineCount) ||
                                                 (lineCount <= 0 && cy + c->height() > height()));
                if (wrap) {
                    cy = 0;
                    cx += lineSize + static_cast<float>(columnGap);
                    lineSize = 0;
                    inLine = 0;
                }
                c->SetXY(cx, cy);
                cy += c->height() + static_cast<float>(lineGap);
                lineSize = std::max(lineSize, c->width());
                ++inLine;
                break;
            }
        }
    }
}

void GList::ResizeToFit(int itemCount, int minSize) {
    const bool vertical = layout != Layout::SingleRow;
    float size = 0;
    if (virtual_) {
        const Vector2 s = ItemSize();
        const int n = std::min(itemCount, virtualCount_);
        const float step = vertical ? s.y + static_cast<float>(lineGap) : s.x + static_cast<float>(columnGap);
        // Three items with step 60 and gap 10 need 170, as the last gap is left out.
        size = n > 0 ? step * static_cast<float>(n) - (vertical ? lineGap : columnGap) : 0;
    } else {
        const int n = std::min(itemCount, numChildren());
        for (int i = 0; i < n; ++i) {
            auto c = GetChildAt(i);
            // Takes the farthest edge instead of a sum, because flowing items can share a line. It
            // reads positions, so the layout must be up to date.
            size = std::max(size, vertical ? c->y() + c->height() : c->x() + c->width());
        }
    }
    size = std::max(size, static_cast<float>(minSize));
    if (vertical) setHeight(size); else setWidth(size);
}

void GList::HandleSizeChanged() {
    GComponent::HandleSizeChanged();
    if (virtual_) RenderVirtual(false);
    else if (layout == Layout::FlowHorizontal || layout == Layout::FlowVertical) UpdateLayout();
}

void GList::Setup_BeforeAdd(const ObjectData& d) {
    GComponent::Setup_BeforeAdd(d);
    // A layout value above 3 has no enum entry and falls back to a single column.
    layout = d.layout <= 3 ? static_cast<Layout>(d.layout) : Layout::SingleColumn;
    lineGap = d.lineGap;
    columnGap = d.columnGap;
    lineCount = d.lineCount;
    columnCount = d.columnCount;
    defaultItem = d.defaultItem;
    const bool sideways = layout == Layout::SingleRow || layout == Layout::FlowVertical;
    SetupScroll(sideways ? ScrollPane::ScrollType::Horizontal : ScrollPane::ScrollType::Vertical);
    if (d.virtualList) SetVirtual();
    setClipChildren(true);
}

void GList::Setup_AfterAdd(const ObjectData& d) {
    GComponent::Setup_AfterAdd(d);
    // A virtual list shows items by count and index alone, so entries from the display list are
    // not added.
    if (virtual_) return;
    for (const auto& entry : d.items) {
        auto item = AddItemFromPool(entry.url);
        if (!item) continue;
        if (!entry.name.empty()) item->name = entry.name;
        if (auto* label = dynamic_cast<GLabel*>(item.get()); label && !entry.title.empty()) label->setTitle(entry.title);
    }
}

void GList::Dispose() {
    if (isDisposed()) return;
    pool_.Clear();
    GComponent::Dispose();
}

}  // namespace stalwyn::ui
