#pragma once
// A display object with ordered children, optional clipping to its rectangle, and an opaque
// flag that lets it catch touches where no child is hit.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/display/DisplayObject.h"

namespace stalwyn::ui {

/// The order children are drawn in: child order, reversed, or rising to the apex child and
/// falling from the last child back to it (the apex on top).
enum class ChildrenRenderOrder : uint8_t { Ascent = 0, Descent = 1, Arch = 2 };

class Container : public DisplayObject {
public:
    using Ptr = std::shared_ptr<Container>;

    Container() { asContainer_ = this; }

    ChildrenRenderOrder childrenRenderOrder() const { return childrenRenderOrder_; }
    void setChildrenRenderOrder(ChildrenRenderOrder order);
    /// The child index the arch order rises to (clamped to the children).
    int apexIndex() const { return apexIndex_; }
    void setApexIndex(int index);
    /// The children in drawing order.
    std::vector<DisplayObject*> ChildrenInDrawOrder() const;
    /// Calls `visit` with each child in drawing order (what ChildrenInDrawOrder lists); `visit`
    /// must not change the children.
    template <class Visit>
    void ForEachChildInDrawOrder(Visit&& visit) const {
        const int n = numChildren();
        switch (childrenRenderOrder_) {
            case ChildrenRenderOrder::Ascent:
                for (int i = 0; i < n; ++i) visit(children_[i].get());
                break;
            case ChildrenRenderOrder::Descent:
                for (int i = n - 1; i >= 0; --i) visit(children_[i].get());
                break;
            case ChildrenRenderOrder::Arch: {
                const int apex = std::clamp(apexIndex_, 0, std::max(n - 1, 0));
                for (int i = 0; i < apex; ++i) visit(children_[i].get());
                for (int i = n - 1; i >= apex; --i) visit(children_[i].get());
                break;
            }
        }
    }

    const std::vector<DisplayObject::Ptr>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject::Ptr GetChildAt(int index) const;
    int GetChildIndex(const DisplayObject* child) const;
    /// Adds at the end (moving it when it is already a child); a disposed child or an ancestor of
    /// this container is refused.
    void AddChild(const DisplayObject::Ptr& child);
    void AddChildAt(const DisplayObject::Ptr& child, int index);
    void RemoveChild(const DisplayObject* child);
    void RemoveChildAt(int index);
    void RemoveChildren();
    /// Removes the children in `sortedChildren` (sorted by address) in one pass, as RemoveChild
    /// would one by one.
    void DetachChildren(const std::vector<const DisplayObject*>& sortedChildren);
    void SetChildIndex(const DisplayObject* child, int index);

    /// Children outside the rectangle (0, 0, width, height) are neither drawn nor hit.
    bool clipChildren = false;
    /// Touches inside the rectangle hit the container itself when no child is hit.
    bool opaque = false;
    /// Children take part in hit testing.
    bool touchChildren = true;

    DisplayObject* HitTest(Vector2 local) override;

protected:
    void OnDispose() override;

private:
    friend class DisplayObject;

    void Attach(const DisplayObject::Ptr& child, int index);
    /// The children changed: this hit test and the parent's (which asks whether this container
    /// has children) read them again, and the stage assigns the draw orders again.
    void ChildrenChanged() {
        hitCacheValid_ = false;
        HitAreaChanged();
        DrawOrdersChanged();
    }
    void RebuildHitCache();

    std::vector<DisplayObject::Ptr> children_;
    ChildrenRenderOrder childrenRenderOrder_ = ChildrenRenderOrder::Ascent;
    int apexIndex_ = 0;
    /// What a hit test reads of each child, in child order, side by side: rebuilt after a child
    /// moved, resized, turned, scaled, was hidden, shown or made (un)touchable, or the children
    /// changed.
    struct HitEntry {
        float x, y, width, height;
        DisplayObject* child;
        bool live;     // visible and touchable
        bool plain;    // neither turned nor scaled: the rectangle is in this container's space
        bool reaches;  // a container with children, which may lie outside its rectangle
    };
    std::vector<HitEntry> hitCache_;
    bool hitCacheValid_ = false;
};

}  // namespace stalwyn::ui
