#include "platform/ui/widgets/object/GObject.h"

#include <algorithm>

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/widgets/object/GRoot.h"

namespace stalwyn::ui {

std::shared_ptr<GObject> DisplayObject::gOwner() const {
    return std::static_pointer_cast<GObject>(gOwner_.lock());
}

GObject::GObject() = default;

GObject::~GObject() = default;

void GObject::Init() {
    if (displayObject_) return;
    displayObject_ = CreateDisplayObject();
    displayObject_->setGOwner(weak_from_this());
}

std::shared_ptr<DisplayObject> GObject::CreateDisplayObject() {
    return std::make_shared<DisplayObject>();
}

std::shared_ptr<GComponent> GObject::parentShared() const {
    return parent_ ? std::static_pointer_cast<GComponent>(parent_->shared_from_this()) : nullptr;
}

std::string GObject::resourceURL() const {
    return packageItem ? packageItem->url() : std::string();
}

void GObject::UpdateDisplayPosition() {
    if (!displayObject_) return;
    float dx = x_, dy = y_;
    if (pivotAsAnchor_) {
        dx -= pivotX_ * width_;
        dy -= pivotY_ * height_;
    }
    displayObject_->SetXY(dx, dy);
}

void GObject::SetXY(float x, float y) {
    if (disposed_ || (x_ == x && y_ == y)) return;
    const float ddx = x - x_, ddy = y - y_;
    x_ = x;
    y_ = y;
    UpdateDisplayPosition();
    if (asGroup_) asGroup_->MoveChildren(ddx, ddy);
    if (parent_) {
        if (auto grp = group_.lock()) grp->SetBoundsChangedFlag();
        parent_->ChildBoundsChanged();
    }
    DispatchEvent(events::kPositionChanged);
}

void GObject::SetSize(float w, float h) {
    if (disposed_) return;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    if (width_ == w && height_ == h) return;
    width_ = w;
    height_ = h;
    if (displayObject_) displayObject_->SetSize(w, h);
    if (pivotAsAnchor_) UpdateDisplayPosition();
    HandleSizeChanged();
    if (auto grp = group_.lock()) grp->SetBoundsChangedFlag();
    if (parent_) parent_->ChildBoundsChanged();
    auto followers = relationFollowers_;
    for (auto& f : followers)
        if (auto follower = f.lock()) follower->OnTargetSized(*this);
    DispatchEvent(events::kSizeChanged);
}

void GObject::HandleSizeChanged() {}

void GObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    if (displayObject_) displayObject_->SetScale(sx, sy);
}

void GObject::SetPivot(float px, float py, bool asAnchor) {
    pivotX_ = px;
    pivotY_ = py;
    pivotAsAnchor_ = asAnchor;
    if (displayObject_) displayObject_->SetPivot(px, py);
    UpdateDisplayPosition();
}

void GObject::setRotation(float degrees) {
    rotation_ = degrees;
    if (displayObject_) displayObject_->setRotation(degrees);
}

void GObject::setAlpha(float a) {
    alpha_ = a;
    if (displayObject_) displayObject_->setAlpha(a);
}

void GObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    HandleVisibleChanged();
    if (auto grp = group_.lock()) grp->SetBoundsChangedFlag();
}

void GObject::HandleVisibleChanged() {
    ApplyVisible();
}

bool GObject::internalVisible() const {
    if (!visible_ || gearHidden_) return false;
    if (auto grp = group_.lock()) return grp->internalVisible();
    return true;
}

void GObject::ApplyVisible() {
    if (displayObject_) displayObject_->setVisible(internalVisible());
    if (asGroup_) asGroup_->ApplyVisibleToChildren();
}

void GObject::setTouchable(bool t) {
    touchable_ = t;
    if (displayObject_) displayObject_->setTouchable(t);
}

void GObject::setSortingOrder(int order) {
    if (order < 0) order = 0;
    if (sortingOrder_ == order) return;
    const int old = sortingOrder_;
    sortingOrder_ = order;
    if (parent_) parent_->ChildSortingOrderChanged(this, old, order);
}

void GObject::setGroup(const std::shared_ptr<GGroup>& g) {
    if (group_.lock() == g) return;
    if (auto old = group_.lock()) old->SetBoundsChangedFlag();
    group_ = g;
    if (g) g->SetBoundsChangedFlag();
    ApplyVisible();
}

void GObject::AddRelation(const std::shared_ptr<GObject>& target, RelationType type) {
    if (!target || target.get() == this) return;
    Relation r{target, type, target->width(), target->height(), 0, 0};
    r.dx = target->width() - (x_ + width_);
    r.dy = target->height() - (y_ + height_);
    relations_.push_back(r);
    target->relationFollowers_.push_back(std::static_pointer_cast<GObject>(shared_from_this()));
}

void GObject::RemoveRelation(const GObject* target, RelationType type) {
    std::erase_if(relations_, [&](const Relation& r) { return r.target.lock().get() == target && r.type == type; });
}

void GObject::OnTargetSized(GObject& target) {
    for (auto& r : relations_) {
        if (r.target.lock().get() != &target) continue;
        const float dw = target.width() - r.targetWidth;
        const float dh = target.height() - r.targetHeight;
        r.targetWidth = target.width();
        r.targetHeight = target.height();
        switch (r.type) {
            case RelationType::Width: SetSize(width_ + dw, height_); break;
            case RelationType::Height: SetSize(width_, height_ + dh); break;
            case RelationType::Size: SetSize(width_ + dw, height_ + dh); break;
            case RelationType::RightRight: SetXY(target.width() - r.dx - width_, y_); break;
            case RelationType::BottomBottom: SetXY(x_, target.height() - r.dy - height_); break;
        }
    }
}

void GObject::MakeFullScreen() {
    GObject* target = parent_;
    if (!target) target = GRoot::inst().get();
    if (!target || target == this) return;
    SetXY(0, 0);
    SetSize(target->width(), target->height());
    AddRelation(std::static_pointer_cast<GObject>(target->shared_from_this()), RelationType::Size);
}

void GObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

GRoot* GObject::root() const {
    for (const GObject* p = this; p; p = p->parent_)
        if (auto* r = dynamic_cast<const GRoot*>(p)) return const_cast<GRoot*>(r);
    return GRoot::exists() ? GRoot::inst().get() : nullptr;
}

Vector2 GObject::LocalToGlobal(Vector2 p) const {
    return displayObject_ ? displayObject_->LocalToGlobal(p) : p;
}

Vector2 GObject::GlobalToLocal(Vector2 p) const {
    return displayObject_ ? displayObject_->GlobalToLocal(p) : p;
}

Vector2 GObject::TransformPoint(Vector2 p, const GObject* target) const {
    if (!target) target = root();
    const Vector2 g = LocalToGlobal(p);
    return target ? target->GlobalToLocal(g) : g;
}

std::shared_ptr<EventListener> GObject::GetListener(const std::string& type) {
    auto& l = listeners_[type];
    if (!l) l = std::make_shared<EventListener>(weak_from_this(), type);
    return l;
}

void GObject::CollectBubblePath(BubblePath& path) {
    if (displayObject_ && !displayObject_->isDisposed())
        displayObject_->CollectBubblePath(path);
    else
        EventDispatcher::CollectBubblePath(path);
}

void GObject::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    auto keep = weak_from_this().lock();
    RemoveFromParent();
    RemoveEventListeners();
    relations_.clear();
    relationFollowers_.clear();
    if (displayObject_) displayObject_->Dispose();
}

void GObject::Setup_BeforeAdd(const ObjectData& d) {
    id = d.id;
    name = d.name;
    if (displayObject_) displayObject_->setName(d.name);
    if (d.width >= 0 || d.height >= 0)
        SetSize(d.width >= 0 ? static_cast<float>(d.width) : width_, d.height >= 0 ? static_cast<float>(d.height) : height_);
    initWidth = width_;
    initHeight = height_;
    if (d.pivotX != 0 || d.pivotY != 0 || d.pivotAsAnchor) SetPivot(d.pivotX, d.pivotY, d.pivotAsAnchor);
    SetXY(static_cast<float>(d.x), static_cast<float>(d.y));
    if (d.scaleX != 1 || d.scaleY != 1) SetScale(d.scaleX, d.scaleY);
    if (d.rotation != 0) setRotation(d.rotation);
    if (d.alpha != 1) setAlpha(d.alpha);
    if (!d.visible) setVisible(false);
    if (!d.touchable) setTouchable(false);
    if (d.grayed) setGrayed(true);
    if (d.sortingOrder != 0) sortingOrder_ = d.sortingOrder < 0 ? 0 : d.sortingOrder;
    if (!d.customData.empty()) data = d.customData;
}

void GObject::Setup_AfterAdd(const ObjectData& d) {
    if (!parent_) return;
    if (!d.group.empty())
        if (auto g = std::dynamic_pointer_cast<GGroup>(parent_->GetChildById(d.group))) setGroup(g);
    if (!d.gearController.empty()) {
        gearController = parent_->GetController(d.gearController);
        gearPages = d.gearPages;
        if (auto c = gearController.lock()) HandleControllerChanged(c.get());
    }
    for (const auto& rel : d.relations) {
        GObject::Ptr target = rel.target.empty() ? parentShared() : parent_->GetChildById(rel.target);
        if (target && rel.type <= static_cast<uint8_t>(RelationType::BottomBottom))
            AddRelation(target, static_cast<RelationType>(rel.type));
    }
}

void GObject::HandleControllerChanged(Controller* controller) {
    auto gear = gearController.lock();
    if (!gear || gear.get() != controller) return;
    const std::string& page = controller->selectedPageId();
    gearHidden_ = std::find(gearPages.begin(), gearPages.end(), page) == gearPages.end();
    ApplyVisible();
}

}  // namespace stalwyn::ui
