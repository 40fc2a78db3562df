/*
 * Keeps one UI root per stage, created on first use and built anew when the stage was replaced or
 * the root disposed. On creation it hooks into the stage twice: the content scaler's callback
 * resizes the root, and a touch capture closes pop-ups. Pop-ups and the modal layer are ordinary
 * children of the root. The pop-up list records what each was opened from, and the modal layer is
 * moved among the children whenever AdjustModalLayer runs.
 */
#include "platform/ui/widgets/object/GRoot.h"

#include <cmath>

#include "platform/ui/display/Stage.h"
#include "platform/ui/events/EventContext.h"
#include "platform/ui/events/EventTypes.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"
#include "platform/ui/widgets/windows/Window.h"

namespace stalwyn::ui {

namespace {
// The stage is held weakly to tell whether the root still belongs to the current one. Once a stage
// is destroyed the pointer locks to null, so a new stage at the same address is not taken for the
// old one.
struct RootSlot {
    std::shared_ptr<GRoot> root;
    std::weak_ptr<EventDispatcher> stage;
};
RootSlot& Slot() {
    static RootSlot slot;
    return slot;
}
}  // namespace

std::shared_ptr<GRoot> GRoot::inst() {
    Stage& stage = Stage::inst();
    auto& slot = Slot();
    // The stage has to be owned by a shared pointer: otherwise weak_from_this would be empty, this
    // test would hold at every call and each call would build another root.
    if (!slot.root || slot.stage.lock().get() != &stage || slot.root->isDisposed()) {
        auto root = std::make_shared<GRoot>();
        root->Init();
        root->name = "GRoot";
        root->displayObject()->setName("GRoot");
        root->setOpaque(false);
        stage.AddChild(root->displayObject());
        slot.root = root;
        slot.stage = stage.weak_from_this();
        // The stage's callbacks get a weak pointer, so they do not keep a replaced root alive and
        // do nothing once it is gone.
        std::weak_ptr<GRoot> weak = root;
        stage.contentScaler().onApplied = [weak](float f) {
            if (auto r = weak.lock()) r->ApplyContentScaleFactor(f);
        };
        // The callback only reports later changes, so the factor already in force is applied by
        // hand.
        root->ApplyContentScaleFactor(stage.contentScaler().scaleFactor);
        // Capture runs before any target's listener: a pop-up is closed before the touch is
        // handled by what it landed on.
        stage.AddCapture(events::kTouchBegin, [weak](EventContext& c) {
            if (auto r = weak.lock()) r->CheckPopups(c);
        });
    }
    return slot.root;
}

// Asks without creating a root. Stage::exists() comes first so that Stage::inst() is reached only
// when there is a stage.
bool GRoot::exists() {
    auto& slot = Slot();
    return Stage::exists() && slot.root && !slot.root->isDisposed() &&
           slot.stage.lock().get() == &Stage::inst();
}

void GRoot::SetContentScaleFactor(int designX, int designY, UIContentScaler::ScreenMatchMode match) {
    Stage::inst().contentScaler().SetDesignResolution(designX, designY, match);
}

float GRoot::contentScaleFactor() const {
    return Stage::inst().contentScaler().scaleFactor;
}

void GRoot::ApplyContentScaleFactor(float factor) {
    // Written as a negation so that NaN falls back to 1 as well as zero and negative factors.
    if (!(factor > 0)) factor = 1;
    Stage& stage = Stage::inst();
    // Rounding up keeps the scaled root from falling short of the stage edge: a width of 1000 at
    // factor 1.5 gives 667, which covers 1000.5 on the stage.
    SetSize(std::ceil(stage.width() / factor), std::ceil(stage.height() / factor));
    SetScale(factor, factor);
}

void GRoot::AdjustModalLayer() {
    int top = -1;
    // Searches from the top down, so the first hit is the top-most visible modal window.
    for (int i = numChildren() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<Window*>(GetChildAt(i).get());
        if (w && w->modal && w->visible()) {
            top = i;
            break;
        }
    }
    if (top < 0) {
        // The layer is only taken off the root; the member keeps it for the next modal window.
        if (modalLayer_ && modalLayer_->parent() == this) RemoveChild(modalLayer_.get());
        return;
    }
    if (!modalLayer_) {
        modalLayer_ = std::static_pointer_cast<GComponent>(UIObjectFactory::NewObject(ObjectType::Component));
        modalLayer_->name = "ModalLayer";
        modalLayer_->setOpaque(true);  // touches on it stop here, whatever lies beneath
    }
    modalLayer_->SetXY(0, 0);
    // Set at every call, since the root's size may have changed since the layer was last used.
    modalLayer_->SetSize(width(), height());
    GObject::Ptr window = GetChildAt(top);
    if (modalLayer_->parent() == this) {
        const int at = GetChildIndex(modalLayer_.get());
        // Taking the layer out from below the window moves the window down by one. With the layer
        // at 1 and the window at 3, the window drops to 2, and the layer put in at 2 ends up right
        // under it. From above, the window's index does not shift, so top itself is right.
        SetChildIndex(modalLayer_.get(), at < top ? top - 1 : top);
    } else {
        AddChildAt(modalLayer_, top);
    }
}

std::shared_ptr<GComponent> GRoot::modalLayer() const {
    return modalLayer_ && modalLayer_->parent() == this ? modalLayer_ : nullptr;
}

void GRoot::ShowPopup(const GObject::Ptr& popup, const GObject* target) {
    // The null test also matters for HidePopup below, which would close every pop-up if given
    // null.
    if (!popup || popup.get() == this) return;
    Vector2 at;
    if (target) {
        // Starts at the target's lower left corner, in root space. For a root 600 high, a target
        // at y 560 with height 30 gives 590; a pop-up 200 high would reach 790, so it goes to 560
        // - 200 = 360. If there is no room above either, it stays below.
        at = target->TransformPoint({0, target->height()}, this);
        // Above the target when it does not fit below.
        if (at.y + popup->height() > height()) {
            const Vector2 top = target->TransformPoint({0, 0}, this);
            if (top.y - popup->height() >= 0) at.y = top.y - popup->height();
        }
    } else {
        at = GlobalToLocal(Stage::inst().touchPosition());
    }
    // Drops an earlier showing of the same pop-up, so the list holds it once and AddChild adds it
    // afresh.
    HidePopup(popup.get());
    AddChild(popup);
    popup->SetXY(at.x, at.y);
    Popup entry{popup, {}};
    // The target is held weakly, so an open pop-up does not keep it alive.
    if (target) entry.target = std::static_pointer_cast<GObject>(const_cast<GObject*>(target)->shared_from_this());
    popups_.push_back(std::move(entry));
}

void GRoot::HidePopup(const GObject* popup) {
    std::vector<GObject::Ptr> closing;
    // The entries leave the list before any child is removed, so code that runs on removal finds
    // them already closed. The closing list keeps the objects alive until then.
    std::erase_if(popups_, [&](const Popup& p) {
        if (popup && p.object.get() != popup) return false;
        closing.push_back(p.object);
        return true;
    });
    for (auto& p : closing)
        if (p->parent() == this) RemoveChild(p.get());
}

bool GRoot::hasAnyPopup() const {
    return !popups_.empty();
}

bool GRoot::IsPopupShowing(const GObject* popup) const {
    for (const auto& p : popups_)
        if (p.object.get() == popup) return p.object->parent() == this;
    return false;
}

void GRoot::CheckPopups(EventContext& context) {
    // Pop-ups taken off the root by others are forgotten.
    std::erase_if(popups_, [this](const Popup& p) { return p.object->parent() != this; });
    if (popups_.empty()) return;
    // If the touch started on something that is not a display object, hit is null and every pop-up
    // counts as touched outside.
    auto* hit = dynamic_cast<DisplayObject*>(context.initiator.get());
    auto inside = [hit](const GObject* o) {
        return hit && o && o->displayObject() && hit->IsDescendantOf(o->displayObject().get());
    };
    // Collected first and closed afterwards, because HidePopup erases from the list being walked.
    std::vector<const GObject*> outside;
    for (const auto& p : popups_) {
        auto target = p.target.lock();
        if (!inside(p.object.get()) && !inside(target.get())) outside.push_back(p.object.get());
    }
    for (const GObject* o : outside) HidePopup(o);
}

}  // namespace stalwyn::ui
