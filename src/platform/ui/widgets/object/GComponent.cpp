#include "platform/ui/widgets/object/GComponent.h"

#include <algorithm>

#include "platform/device/Console.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/states/Transition.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

GComponent::GComponent() = default;

GComponent::~GComponent() {
    // A script may hold the pane longer than the component lives.
    if (scrollPane_) scrollPane_->Detach();
}

void GComponent::SetupScroll(ScrollPane::ScrollType type) {
    if (!container_) return;
    if (scrollPane_) {
        scrollPane_->scrollType = type;
        return;
    }
    scrollContent_ = std::make_shared<Container>();
    scrollContent_->setName("ScrollContent");
    // The children's display objects move into the content, in order.
    std::vector<DisplayObject::Ptr> moved;
    for (const auto& c : children_)
        if (c->displayObject()) moved.push_back(c->displayObject());
    for (auto& d : moved) scrollContent_->AddChild(d);
    container_->AddChild(scrollContent_);
    container_->clipChildren = true;
    scrollPane_ = std::make_shared<ScrollPane>(this, type, scrollContent_);
    scrollPane_->Attach();
}

std::shared_ptr<DisplayObject> GComponent::CreateDisplayObject() {
    container_ = std::make_shared<Container>();
    container_->opaque = true;
    return container_;
}

GObject::Ptr GComponent::AddChild(const GObject::Ptr& child) {
    return AddChildAt(child, numChildren());
}

GObject::Ptr GComponent::AddChildAt(const GObject::Ptr& child, int index) {
    if (!child || child.get() == this || child->isDisposed() || isDisposed()) return child;
    if (child->parent_ == this) {
        SetChildIndex(child.get(), index);
        return child;
    }
    child->RemoveFromParent();
    const int count = numChildren();
    if (child->sortingOrder() != 0) {
        // Among the sorted children, after those of a lower or equal order.
        index = count - sortingChildCount_;
        while (index < count && children_[static_cast<size_t>(index)]->sortingOrder() <= child->sortingOrder()) ++index;
        ++sortingChildCount_;
    } else {
        index = std::clamp(index, 0, count - sortingChildCount_);
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    AttachDisplay(child, index);
    if (child->onStage()) child->DispatchEvent("onAddedToStage");
    return child;
}

void GComponent::AttachDisplay(const GObject::Ptr& child, int index) {
    if (child->displayObject()) ChildContainer().AddChildAt(child->displayObject(), index);
    ChildBoundsChanged();
}

void GComponent::RemoveChild(const GObject* child, bool dispose) {
    RemoveChildAt(GetChildIndex(child), dispose);
}

void GComponent::RemoveChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return;
    GObject::Ptr child = children_[static_cast<size_t>(index)];
    const bool wasOnStage = child->onStage();
    children_.erase(children_.begin() + index);
    if (child->sortingOrder() != 0) --sortingChildCount_;
    child->parent_ = nullptr;
    if (child->displayObject()) child->displayObject()->RemoveFromParent();
    ChildBoundsChanged();
    if (wasOnStage) child->DispatchEvent("onRemovedFromStage");
    if (dispose) child->Dispose();
}

void GComponent::RemoveChildren(bool dispose) {
    while (!children_.empty()) RemoveChildAt(numChildren() - 1, dispose);
}

GObject::Ptr GComponent::GetChildAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[static_cast<size_t>(index)] : nullptr;
}

GObject::Ptr GComponent::GetChild(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name == n) return c;
    return nullptr;
}

GObject::Ptr GComponent::GetChildById(const std::string& childId) const {
    for (const auto& c : children_)
        if (c->id == childId) return c;
    return nullptr;
}

GObject::Ptr GComponent::GetChildByPath(const std::string& path) const {
    const GComponent* at = this;
    GObject::Ptr found;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!at) return nullptr;
        found = at->GetChild(part);
        if (!found) return nullptr;
        if (dot == std::string::npos) return found;
        at = dynamic_cast<const GComponent*>(found.get());
        start = dot + 1;
    }
    return found;
}

GObject::Ptr GComponent::GetChildInDescendants(const std::string& n) const {
    for (const auto& c : children_) {
        if (c->name == n) return c;
        if (const auto* comp = dynamic_cast<const GComponent*>(c.get()))
            if (auto deeper = comp->GetChildInDescendants(n)) return deeper;
    }
    return nullptr;
}

int GComponent::GetChildIndex(const GObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void GComponent::SetChildIndex(const GObject* child, int index) {
    const int old = GetChildIndex(child);
    if (old < 0 || child->sortingOrder() != 0) return;
    index = std::clamp(index, 0, numChildren() - sortingChildCount_ - 1);
    if (index == old) return;
    GObject::Ptr keep = children_[static_cast<size_t>(old)];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    if (keep->displayObject()) ChildContainer().SetChildIndex(keep->displayObject().get(), index);
}

void GComponent::SwapChildren(const GObject* a, const GObject* b) {
    const int ia = GetChildIndex(a), ib = GetChildIndex(b);
    if (ia < 0 || ib < 0 || ia == ib) return;
    SetChildIndex(a, ib);
    SetChildIndex(b, ia);
}

void GComponent::ChildSortingOrderChanged(GObject* child, int oldOrder, int newOrder) {
    (void)oldOrder;
    (void)newOrder;
    // Re-insert: AddChildAt places it by its new order.
    GObject::Ptr keep = std::static_pointer_cast<GObject>(child->shared_from_this());
    const int index = GetChildIndex(child);
    if (index < 0) return;
    children_.erase(children_.begin() + index);
    if (oldOrder != 0) --sortingChildCount_;
    child->parent_ = nullptr;
    if (child->displayObject()) child->displayObject()->RemoveFromParent();
    AddChildAt(keep, index);
}

std::shared_ptr<Controller> GComponent::GetController(const std::string& n) const {
    for (const auto& c : controllers_)
        if (c->name == n) return c;
    return nullptr;
}

std::shared_ptr<Controller> GComponent::GetControllerAt(int index) const {
    return index >= 0 && index < static_cast<int>(controllers_.size()) ? controllers_[static_cast<size_t>(index)] : nullptr;
}

void GComponent::AddController(const std::shared_ptr<Controller>& controller) {
    if (!controller) return;
    controller->setParent(this);
    controllers_.push_back(controller);
    ApplyController(controller.get());
}

std::shared_ptr<Transition> GComponent::GetTransition(const std::string& n) const {
    for (const auto& t : transitions_)
        if (t->name == n) return t;
    return nullptr;
}

std::shared_ptr<Transition> GComponent::GetTransitionAt(int index) const {
    return index >= 0 && index < static_cast<int>(transitions_.size()) ? transitions_[static_cast<size_t>(index)] : nullptr;
}

void GComponent::ApplyController(Controller* controller) {
    auto children = children_;
    for (auto& c : children) c->HandleControllerChanged(controller);
}

void GComponent::setGrayed(bool g) {
    GObject::setGrayed(g);
    for (auto& c : children_) c->setGrayed(g);
}

void GComponent::setDontUpdateBlurLayer(bool v) {
    GObject::setDontUpdateBlurLayer(v);
    for (auto& c : children_) c->setDontUpdateBlurLayer(v);
}

void GComponent::HandleSizeChanged() {
    if (scrollPane_) scrollPane_->SetViewSize(width(), height());
}

void GComponent::Dispose() {
    if (isDisposed()) return;
    auto keep = weak_from_this().lock();
    for (auto& t : transitions_) t->Stop(false, false);
    if (scrollPane_) scrollPane_->Detach();
    auto children = std::move(children_);
    children_.clear();
    sortingChildCount_ = 0;
    // Their display objects leave the container in one pass, not one search and erase each.
    std::vector<const DisplayObject*> displays;
    displays.reserve(children.size());
    for (auto& c : children)
        if (c->displayObject()) displays.push_back(c->displayObject().get());
    std::sort(displays.begin(), displays.end());
    if (container_) ChildContainer().DetachChildren(displays);
    for (auto& c : children) {
        c->parent_ = nullptr;
        c->Dispose();
    }
    GObject::Dispose();
}

void GComponent::ConstructFromResource() {
    if (!packageItem || !packageItem->component) return;
    ConstructFromData(*packageItem->component);
}

void GComponent::ConstructFromData(const ComponentData& data) {
    sourceWidth = static_cast<float>(data.width);
    sourceHeight = static_cast<float>(data.height);
    initWidth = sourceWidth;
    initHeight = sourceHeight;
    SetSize(sourceWidth, sourceHeight);
    if (data.pivotX != 0 || data.pivotY != 0 || data.pivotAsAnchor) SetPivot(data.pivotX, data.pivotY, data.pivotAsAnchor);
    container_->clipChildren = data.clip || scrollPane_;
    container_->opaque = data.opaque;
    if (!data.customData.empty()) this->data = data.customData;

    for (const auto& c : data.controllers) {
        auto ctrl = std::make_shared<Controller>();
        ctrl->Setup(c);
        ctrl->setParent(this);
        controllers_.push_back(std::move(ctrl));
    }

    auto owner = packageItem ? packageItem->owner() : nullptr;
    std::vector<std::pair<GObject::Ptr, const ObjectData*>> built;
    built.reserve(data.children.size());
    for (const auto& childData : data.children) {
        GObject::Ptr child = UIObjectFactory::NewObject(childData, owner.get());
        if (!child) continue;
        child->Setup_BeforeAdd(childData);
        // Children come in display-list order; the sorting order is applied as they join.
        AddChild(child);
        built.emplace_back(std::move(child), &childData);
    }
    for (auto& [child, childData] : built) child->Setup_AfterAdd(*childData);
    for (auto& ctrl : controllers_) ApplyController(ctrl.get());

    for (const auto& t : data.transitions) {
        auto tr = std::make_shared<Transition>(this);
        tr->Setup(t);
        transitions_.push_back(std::move(tr));
    }
    ConstructExtension(data);
}

void GComponent::Setup_AfterAdd(const ObjectData& data) {
    GObject::Setup_AfterAdd(data);
}

}  // namespace stalwyn::ui
