#pragma once
// A UI object with children, controllers and transitions; built from a component item of a
// package. Its display object is a container; its children's display objects are in it in child
// order.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/display/Container.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/scrolling/ScrollPane.h"

namespace stalwyn::ui {

class Controller;
class Transition;

class GComponent : public GObject {
public:
    using Ptr = std::shared_ptr<GComponent>;

    GComponent();
    ~GComponent() override;

    const std::shared_ptr<Container>& container() const { return container_; }

    // --- scrolling -----------------------------------------------------------------------------
    /// The scroll pane; null for a component that does not scroll.
    ScrollPane* scrollPane() const { return scrollPane_.get(); }
    const std::shared_ptr<ScrollPane>& scrollPaneShared() const { return scrollPane_; }
    /// Makes the component scroll: its children move into a content container under its view.
    void SetupScroll(ScrollPane::ScrollType type);
    /// A child moved or was resized: the scroll pane measures the content again when asked.
    void ChildBoundsChanged() {
        if (scrollPane_) scrollPane_->SetContentSizeDirty();
    }
    /// Called by the scroll pane after the position changed, before onScroll.
    virtual void OnScrollPositionChanged() {}

    // --- children ------------------------------------------------------------------------------
    const std::vector<GObject::Ptr>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    /// Adds at the end (before the children with a sorting order when it has none); moves a
    /// child it already has. Returns the child.
    GObject::Ptr AddChild(const GObject::Ptr& child);
    GObject::Ptr AddChildAt(const GObject::Ptr& child, int index);
    /// Removes without disposing (unless `dispose`).
    void RemoveChild(const GObject* child, bool dispose = false);
    void RemoveChildAt(int index, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    GObject::Ptr GetChildAt(int index) const;
    /// The first child of that name; null when none.
    GObject::Ptr GetChild(const std::string& name) const;
    GObject::Ptr GetChildById(const std::string& id) const;
    /// "a.b.c": children of children by name.
    GObject::Ptr GetChildByPath(const std::string& path) const;
    /// Every descendant of that name, depth first.
    GObject::Ptr GetChildInDescendants(const std::string& name) const;
    int GetChildIndex(const GObject* child) const;
    void SetChildIndex(const GObject* child, int index);
    void SwapChildren(const GObject* a, const GObject* b);

    // --- controllers and transitions ------------------------------------------------------------
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return controllers_; }
    std::shared_ptr<Controller> GetController(const std::string& name) const;
    std::shared_ptr<Controller> GetControllerAt(int index) const;
    void AddController(const std::shared_ptr<Controller>& controller);
    const std::vector<std::shared_ptr<Transition>>& transitions() const { return transitions_; }
    std::shared_ptr<Transition> GetTransition(const std::string& name) const;
    std::shared_ptr<Transition> GetTransitionAt(int index) const;
    /// Called by a controller of this component when its page changed.
    virtual void ApplyController(Controller* controller);

    bool opaque() const { return container_->opaque; }
    void setOpaque(bool o) { container_->opaque = o; }
    bool clipChildren() const { return container_->clipChildren; }
    void setClipChildren(bool c) { container_->clipChildren = c; }
    /// The drawing order of the children (ascending, descending, or an arch to apexIndex).
    ChildrenRenderOrder childrenRenderOrder() const { return container_->childrenRenderOrder(); }
    void setChildrenRenderOrder(ChildrenRenderOrder order) { container_->setChildrenRenderOrder(order); }
    int apexIndex() const { return container_->apexIndex(); }
    void setApexIndex(int index) { container_->setApexIndex(index); }
    /// Kept for callers that ask the renderer to re-batch every frame; no effect headless.
    bool invalidateBatchingEveryFrame = false;

    void setGrayed(bool g) override;
    void setDontUpdateBlurLayer(bool v) override;
    void Dispose() override;

    void ConstructFromResource() override;
    /// Builds from component data (what ConstructFromResource does with the item's data).
    void ConstructFromData(const ComponentData& data);
    /// Called after the display list and transitions were built: extensions set up here.
    virtual void ConstructExtension(const ComponentData& data) { (void)data; }
    void Setup_AfterAdd(const ObjectData& data) override;

    void ChildSortingOrderChanged(GObject* child, int oldOrder, int newOrder);

protected:
    std::shared_ptr<DisplayObject> CreateDisplayObject() override;
    void HandleSizeChanged() override;

    std::shared_ptr<Container> container_;
    std::vector<GObject::Ptr> children_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::vector<std::shared_ptr<Transition>> transitions_;
    int sortingChildCount_ = 0;

private:
    void AttachDisplay(const GObject::Ptr& child, int index);
    /// Where the children's display objects live: the scroll content, else the container.
    Container& ChildContainer() const { return scrollContent_ ? *scrollContent_ : *container_; }

    std::shared_ptr<ScrollPane> scrollPane_;
    std::shared_ptr<Container> scrollContent_;
};

}  // namespace stalwyn::ui
