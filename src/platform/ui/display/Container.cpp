/*
 * Keeps an ordered, owning list of child display objects and mirrors it in the engine's node tree.
 * Insertions go through Attach and single removals through RemoveChildAt; each change of the list
 * updates the affected `parent_` links, which are plain back pointers, and calls ChildrenChanged.
 * HitTest does not read the children one by one but walks a flat table of their geometry, which
 * RebuildHitCache fills when it is marked invalid.
 */
#include "platform/ui/display/Container.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace stalwyn::ui {

DisplayObject::Ptr Container::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Container::GetChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Container::AddChild(const DisplayObject::Ptr& child) {
    AddChildAt(child, numChildren());
}

void Container::AddChildAt(const DisplayObject::Ptr& child, int index) {
    if (!child || child->isDisposed() || isDisposed() || child.get() == this) return;
    // Putting an ancestor under its own descendant would close a cycle in the tree.
    if (IsDescendantOf(child.get())) return;
    // A present child is only moved. With 3 children, AddChild passes index 3, which SetChildIndex
    // clamps to 2, so the child goes to the end.
    if (child->parent_ == this) {
        SetChildIndex(child.get(), index);
        return;
    }
    child->RemoveFromParent();
    Attach(child, index);
}

// Clamps the index but checks nothing else: the child must be non-null and already detached from
// its former parent.
void Container::Attach(const DisplayObject::Ptr& child, int index) {
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    ChildrenChanged();
    if (child->node_ && child->node_->IsAlive()) {
        child->node_->SetParent(node(), false);
        // SetParent put the node last; only an earlier place needs a move.
        if (index < child->node_->parent()->childCount() - 1) child->node_->SetSiblingIndex(index);
    }
}

// `sortedChildren` must be in ascending pointer order for the binary search; pointers that are not
// children here are ignored. All removals share one pass and one ChildrenChanged call.
void Container::DetachChildren(const std::vector<const DisplayObject*>& sortedChildren) {
    if (sortedChildren.empty()) return;
    std::erase_if(children_, [&sortedChildren](const DisplayObject::Ptr& child) {
        if (!std::binary_search(sortedChildren.begin(), sortedChildren.end(), child.get())) return false;
        child->parent_ = nullptr;
        if (child->node_ && child->node_->IsAlive()) child->node_->SetParent(nullptr, false);
        KeepWhileBubbling(child);
        return true;
    });
    ChildrenChanged();
}

void Container::RemoveChild(const DisplayObject* child) {
    // A stranger gives index -1, which RemoveChildAt ignores.
    RemoveChildAt(GetChildIndex(child));
}

void Container::RemoveChildAt(int index) {
    if (index < 0 || index >= numChildren()) return;
    // Holds a reference across the erase, since the list may have owned the last one and the child
    // is still used below.
    DisplayObject::Ptr child = children_[static_cast<size_t>(index)];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    ChildrenChanged();
    if (child->node_ && child->node_->IsAlive()) child->node_->SetParent(nullptr, false);
    KeepWhileBubbling(child);
}

void Container::RemoveChildren() {
    while (!children_.empty()) RemoveChildAt(numChildren() - 1);
}

// `index` is the final position, counted after the child is taken out: moving A to 2 in A B C D
// leaves B C D, then gives B C A D.
void Container::SetChildIndex(const DisplayObject* child, int index) {
    const int old = GetChildIndex(child);
    if (old < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    DisplayObject::Ptr keep = children_[static_cast<size_t>(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    ChildrenChanged();
    if (keep->node_ && keep->node_->IsAlive()) keep->node_->SetSiblingIndex(index);
}

void Container::setChildrenRenderOrder(ChildrenRenderOrder order) {
    if (childrenRenderOrder_ == order) return;
    childrenRenderOrder_ = order;
    DrawOrdersChanged();
}

void Container::setApexIndex(int index) {
    if (apexIndex_ == index) return;
    apexIndex_ = index;
    DrawOrdersChanged();
}

// Returns the topmost hit, trying the last child in the list first, or this container only if it
// is opaque and hit itself. Without clipChildren, children outside its own area can still be hit.
DisplayObject* Container::HitTest(Vector2 local) {
    if (!visible() || !touchable() || isDisposed()) return nullptr;
    const bool inside = HitTestSelf(local);
    if (clipChildren && !inside) return nullptr;
    if (touchChildren) {
        if (!hitCacheValid_) RebuildHitCache();
        // The children's hit tests only read, so the table stays as it is during the loop.
        for (size_t i = hitCache_.size(); i-- > 0;) {
            const HitEntry& e = hitCache_[i];
            if (!e.live) continue;
            DisplayObject* child = e.child;
            Vector2 p;
            bool inside;
            if (e.plain) {
                // Without rotation or scaling, the child's space differs only by its position:
                // (130, 60) in a child at (100, 50) becomes (30, 10), with no matrix to invert.
                p = {local.x - e.x, local.y - e.y};
                inside = p.x >= 0 && p.y >= 0 && p.x <= e.width && p.y <= e.height;
            } else {
                p = child->localMatrix().Inverse().Apply(local);
                inside = child->HitTestSelf(p);
            }
            // A hit lies in the child's own rectangle unless it has children that may reach out
            // of it (touchable, not clipped): reject on the rectangle before the call.
            if (!inside) {
                if (!e.reaches) continue;
                const Container* c = child->asContainer_;
                if (c->clipChildren || !c->touchChildren) continue;
            }
            // A null answer from the child lets the search go on to the siblings beneath it.
            if (DisplayObject* hit = child->HitTest(p)) return hit;
        }
    }
    return opaque && inside ? this : nullptr;
}

// Entries are copies in list order, so hitCacheValid_ must be cleared whenever a child's position,
// size, scale, rotation, visibility or touchability changes, or when it gains its first child or
// loses its last.
void Container::RebuildHitCache() {
    hitCache_.clear();
    hitCache_.reserve(children_.size());
    for (const auto& c : children_) {
        const DisplayObject& d = *c;
        hitCache_.push_back(HitEntry{d.x_, d.y_, d.width_, d.height_, c.get(), d.visible_ && d.touchable_,
                                     d.rotation_ == 0.0f && d.scaleX_ == 1.0f && d.scaleY_ == 1.0f,
                                     d.asContainer_ && !d.asContainer_->children_.empty()});
    }
    hitCacheValid_ = true;
}

void Container::OnDispose() {
    // The list is moved out first, so a child that reaches back during Dispose finds no children
    // here and cannot disturb the loop. The clear() guarantees emptiness, which a moved-from
    // vector alone does not promise.
    auto children = std::move(children_);
    children_.clear();
    ChildrenChanged();
    for (auto& child : children) {
        child->parent_ = nullptr;
        child->Dispose();
        KeepWhileBubbling(child);
    }
}

// A snapshot of raw pointers: it keeps no child alive and does not follow later changes.
std::vector<DisplayObject*> Container::ChildrenInDrawOrder() const {
    std::vector<DisplayObject*> order;
    order.reserve(children_.size());
    ForEachChildInDrawOrder([&order](DisplayObject* child) { order.push_back(child); });
    return order;
}

}  // namespace stalwyn::ui
