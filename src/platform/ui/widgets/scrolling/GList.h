#pragma once
// A list of items built from URLs (the default item when none is given), laid out in a column, a
// row or flowing, with an item renderer, single selection, item pooling and a virtual mode that
// only builds the items in view. A list always scrolls: vertically, or sideways when laid out in
// a row or flowing vertically.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GObjectPool.h"

namespace stalwyn::ui {

class GList : public GComponent {
public:
    enum class Layout : uint8_t { SingleColumn = 0, SingleRow = 1, FlowHorizontal = 2, FlowVertical = 3 };

    /// (index, item): fills an item for its index.
    using ItemRenderer = std::function<void(int index, const GObject::Ptr& item)>;
    /// Called whenever the item count is set (the layer above resizes lists by custom data).
    static inline std::function<void(GList& list)> onItemCountSet;

    std::string defaultItem;
    Layout layout = Layout::SingleColumn;
    int lineGap = 0, columnGap = 0;
    int lineCount = 0, columnCount = 0;
    ItemRenderer itemRenderer;

    int numItems() const;
    /// Builds or pools items to the count and renders each; in virtual mode only those in view.
    void setNumItems(int count);
    bool isVirtual() const { return virtual_; }
    void SetVirtual();
    /// Item index of a child (virtual mode: the index it shows); -1 when not a child.
    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;
    /// Scrolls the least needed to show the item (with `setFirst`, to put it first).
    void ScrollToView(int index, bool animated = false, bool setFirst = false);

    GObject::Ptr AddItemFromPool(const std::string& url = {});
    /// Adds an item made elsewhere as the last item (clicks select it like pooled items).
    GObject::Ptr AddItem(const GObject::Ptr& item);
    GObject::Ptr GetFromPool(const std::string& url = {});
    void RemoveChildToPool(const GObject* child);
    void RemoveChildToPoolAt(int index);
    void RemoveChildrenToPool();
    GObjectPool& itemPool() { return pool_; }

    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    void ClearSelection() { selectedIndex_ = -1; }
    std::shared_ptr<EventListener> onClickItem() { return GetListener("onClickItem"); }

    /// Sizes the list along its layout to fit the first `itemCount` items (at least `minSize`).
    void ResizeToFit(int itemCount, int minSize = 0);
    /// Positions the children by the layout.
    void UpdateLayout();

    void Setup_BeforeAdd(const ObjectData& data) override;
    void Setup_AfterAdd(const ObjectData& data) override;
    void Dispose() override;

    void OnScrollPositionChanged() override;

protected:
    std::shared_ptr<DisplayObject> CreateDisplayObject() override;
    void HandleSizeChanged() override;

private:
    void Hook(const GObject::Ptr& item);
    /// Shows the items in view; `all` renders every shown item again (the count changed), else
    /// only items that came into view are rendered.
    void RenderVirtual(bool all);
    Vector2 ItemSize();
    float VirtualStep();
    bool Vertical() const { return layout == Layout::SingleColumn || layout == Layout::FlowHorizontal; }

    bool virtual_ = false;
    int virtualCount_ = 0;
    int firstIndex_ = 0;
    int selectedIndex_ = -1;
    Vector2 itemSize_{0, 0};
    /// Virtual mode: the item index each child shows (-1: none yet).
    std::vector<int> virtualIndex_;
    GObjectPool pool_;
};

}  // namespace stalwyn::ui
