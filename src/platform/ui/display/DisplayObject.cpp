/*
 * Keeps the state of one display tree node and passes each change on to whatever depends on it.
 * Geometry, visibility and touchability setters invalidate the parent's hit cache, and visibility
 * and order changes mark the stage's draw orders stale. Changes are also copied to the mirror
 * scene node, but only once node() has created it. Coordinates, stage lookup and event bubbling
 * all walk the raw parent_ chain upwards.
 */
#include "platform/ui/display/DisplayObject.h"

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/Filter.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mirror node goes with its object; a node already destroyed by the engine is left alone.
    if (node_ && node_->IsAlive()) engine::Object::Destroy(node_);
}

void DisplayObject::setName(std::string name) {
    name_ = std::move(name);
    if (node_) node_->setName(name_);
}

void DisplayObject::SetXY(float x, float y) {
    if (x_ == x && y_ == y) return;
    x_ = x;
    y_ = y;
    HitAreaChanged();
    SyncNode();
}

void DisplayObject::SetSize(float width, float height) {
    if (width_ == width && height_ == height) return;
    width_ = width;
    height_ = height;
    HitAreaChanged();
    SyncNode();
    // Runs last, so an override sees the new size with the hit cache already invalidated and the
    // node already synced.
    OnSizeChanged();
}

void DisplayObject::SetScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    HitAreaChanged();
    SyncNode();
}

void DisplayObject::setRotation(float degrees) {
    rotation_ = degrees;
    HitAreaChanged();
    SyncNode();
}

void DisplayObject::SetPivot(float px, float py) {
    pivotX_ = px;
    pivotY_ = py;
    HitAreaChanged();
    SyncNode();
}

void DisplayObject::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    HitAreaChanged();
    DrawOrdersChanged();
    // Only an existing node is switched here; node() applies the hidden state itself when it
    // creates one later.
    if (node_ && node_->IsAlive()) node_->SetActive(v);
}

// The first rule that applies wins: a live order target decides even when its order is 0. A
// container with own order 0 whose first child has order 5 reports 5; that is the first in child
// order, not in drawing order.
int DisplayObject::effectiveSortingOrder() const {
    if (node_ && node_->IsAlive() && !node_->activeInHierarchy()) return 0;
    if (auto target = orderTarget.lock()) return target->renderingOrder();
    if (renderingOrder_ != 0) return renderingOrder_;
    if (const Container* c = asContainer_)
        return c->children().empty() ? 0 : c->children().front()->effectiveSortingOrder();
    return 0;
}

std::shared_ptr<Container> DisplayObject::parentShared() const {
    return parent_ ? std::static_pointer_cast<Container>(parent_->shared_from_this()) : nullptr;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* d = this;
    while (d->parent_) d = d->parent_;
    // Only the root of the chain is asked, so the result is null for a tree that has no stage at
    // its top.
    return d->asStage_;
}

void DisplayObject::setTouchable(bool t) {
    if (touchable_ == t) return;
    touchable_ = t;
    HitAreaChanged();
}

void DisplayObject::HitAreaChanged() {
    if (parent_) parent_->hitCacheValid_ = false;
}

void DisplayObject::DrawOrdersChanged() {
    // Off the stage nothing is assigned; the object's arrival on the stage is a change there.
    if (Stage* s = stage()) s->renderingOrdersStale_ = true;
}

void DisplayObject::setRenderingOrder(int order) {
    if (renderingOrder_ == order) return;
    renderingOrder_ = order;
    DrawOrdersChanged();
}

void DisplayObject::RemoveFromParent() {
    if (parent_) parent_->RemoveChild(this);
}

bool DisplayObject::IsDescendantOf(const DisplayObject* ancestor) const {
    if (!ancestor) return false;
    for (const DisplayObject* d = this; d; d = d->parent_)
        if (d == ancestor) return true;
    return false;
}

Affine2D DisplayObject::localMatrix() const {
    // The pivot is stored as a fraction and turned into pixels here: pivotX 0.5 on a width of 200
    // gives 100. A resize therefore moves the pivot point too.
    return Affine2D::Compose(x_, y_, scaleX_, scaleY_, rotation_, pivotX_ * width_, pivotY_ * height_);
}

Affine2D DisplayObject::globalMatrix() const {
    Affine2D m = localMatrix();
    // Each ancestor is multiplied on the left, so a point passes through this object's matrix
    // first and the root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

DisplayObject* DisplayObject::HitTest(Vector2 local) {
    if (!visible_ || !touchable_ || disposed_) return nullptr;
    return HitTestSelf(local) ? this : nullptr;
}

std::shared_ptr<engine::Node> DisplayObject::node() {
    if (node_ && node_->IsAlive()) return node_;
    // Recurses up the tree, so asking for one node creates the missing nodes of all its ancestors
    // first.
    std::shared_ptr<engine::Node> parentNode = parent_ ? parent_->node() : nullptr;
    node_ = engine::Node::Create(name_.empty() ? "DisplayObject" : name_, parentNode);
    if (!visible_) node_->SetActive(false);
    SyncNode();
    return node_;
}

void DisplayObject::SyncNode() {
    if (!node_ || !node_->IsAlive()) return;
    const Affine2D m = localMatrix();
    // The display tree has y pointing down, so y and the angle change sign for the node: a
    // translation of (10, 20) becomes (10, -20, 0), and 90 degrees becomes -90. The translation
    // comes from the matrix, not from x_ and y_, so that it includes the pivot's effect.
    node_->setLocalPosition(Vector3(m.tx, -m.ty, 0.0f));
    node_->setLocalScale(Vector3(scaleX_, scaleY_, 1.0f));
    node_->setLocalEulerAngles(Vector3(0.0f, 0.0f, -rotation_));
}

void DisplayObject::UpdateGraphicsValues() {
    // Runs for every drawn object each frame: the key is made once, not per call.
    static const std::string kAlphaMaskThread = "_AlphaMaskThread";
    MaterialPropertyBlock& values = materialValues();
    auto& floats = values.floats;
    const float value = _glow ? 0.99f : 0.01f;
    if (auto it = floats.find(kAlphaMaskThread); it != floats.end())
        it->second = value;
    else
        floats.emplace(kAlphaMaskThread, value);
    // RefreshGraphicsValues compares against these two, so giving the object other graphics
    // (another block address) or toggling the glow triggers a new write.
    valuesBlock_ = &values;
    valuesGlow_ = _glow;
}

void DisplayObject::EnterPaintingMode() { EnterPaintingMode(0, nullptr); }

void DisplayObject::EnterPaintingMode(int requestorId, const Rect* extend, float resolutionScale) {
    (void)requestorId;
    (void)extend;
    (void)resolutionScale;
    engine::Console::LogError("进入绘画模式" + name_);
}

void DisplayObject::setFilter(std::shared_ptr<IFilter> filter) {
    // Setting the same filter again must stop here, or it would be disposed as the old filter
    // while still in use.
    if (filter == filter_) return;
    auto old = std::move(filter_);
    filter_ = std::move(filter);
    if (old) old->Dispose();
    if (filter_) filter_->SetTarget(this);
}

void DisplayObject::Dispose() {
    if (disposed_) return;
    // Set before any teardown, so a nested Dispose call returns at once.
    disposed_ = true;
    // The parent's child list may hold the last shared_ptr to this object; this one keeps it alive
    // through the steps after RemoveFromParent.
    auto keep = weak_from_this().lock();
    if (filter_) {
        filter_->Dispose();
        filter_.reset();
    }
    RemoveFromParent();
    OnDispose();
    RemoveEventListeners();
    if (node_ && node_->IsAlive()) engine::Object::Destroy(node_);
}

void DisplayObject::CollectBubblePath(BubblePath& path) {
    for (DisplayObject* d = this; d; d = d->parent_) {
        // Below the top its parent holds it; the top is held for the bubble.
        if (d->parent_)
            path.Add(d);
        else if (auto top = d->weak_from_this().lock())
            path.AddHeld(std::move(top));
        // The UI owner follows its display object in the path and is held, because gOwner_ is only
        // a weak reference.
        if (auto owner = d->gOwner_.lock()) path.AddHeld(std::move(owner));
    }
}

}  // namespace stalwyn::ui
