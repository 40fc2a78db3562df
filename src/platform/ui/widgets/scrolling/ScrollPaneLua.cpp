// Script binding of scroll panes: pane:SetPos(x, y, animated), pane:ScrollToView(obj, animated,
// setFirst), pane.percY = 0.5, ...
#include <optional>

#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/scrolling/ScrollPane.h"

namespace stalwyn::ui {

namespace {
// An empty optional counts as false, so a script call that leaves out its flag moves the pane at
// once.
bool Flag(std::optional<bool> v) { return v.value_or(false); }
// The four sizes are bound without setters: they reach the pane through SetViewSize and
// SetContentSize, which are not bound.
float ViewW(ScrollPane* s) { return s->viewWidth(); }
float ViewH(ScrollPane* s) { return s->viewHeight(); }
float ContentW(ScrollPane* s) { return s->contentWidth(); }
float ContentH(ScrollPane* s) { return s->contentHeight(); }
// A bound function pointer loses the `animated = false` default of the C++ method, so the wrappers
// take an optional and resolve it through Flag.
void SetPos(ScrollPane* s, float x, float y, std::optional<bool> ani) { s->SetPos(x, y, Flag(ani)); }
void SetPosX(ScrollPane* s, float x, std::optional<bool> ani) { s->SetPosX(x, Flag(ani)); }
void SetPosY(ScrollPane* s, float y, std::optional<bool> ani) { s->SetPosY(y, Flag(ani)); }
void SetPercX(ScrollPane* s, float p, std::optional<bool> ani) { s->SetPercX(p, Flag(ani)); }
void SetPercY(ScrollPane* s, float p, std::optional<bool> ani) { s->SetPercY(p, Flag(ani)); }
// The edge wrappers end in SetPercX or SetPercY with 0 or 1: Bottom(s, true) becomes SetPercY(1,
// true).
void Top(ScrollPane* s, std::optional<bool> ani) { s->ScrollTop(Flag(ani)); }
void Bottom(ScrollPane* s, std::optional<bool> ani) { s->ScrollBottom(Flag(ani)); }
void Left(ScrollPane* s, std::optional<bool> ani) { s->ScrollLeft(Flag(ani)); }
void Right(ScrollPane* s, std::optional<bool> ani) { s->ScrollRight(Flag(ani)); }
// Binds the overload for a child, not the one for a rectangle. A null child leaves the position
// alone.
void ToView(ScrollPane* s, GObject* child, std::optional<bool> ani, std::optional<bool> setFirst) {
    if (child) s->ScrollToView(*child, Flag(ani), Flag(setFirst));
}
// A null child counts as not in view; the && keeps it from being dereferenced.
bool InView(ScrollPane* s, GObject* child) { return child && s->IsChildInView(*child); }
int PageX(ScrollPane* s) { return s->currentPageX(); }
int PageY(ScrollPane* s) { return s->currentPageY(); }
// A property assignment carries one value and no flag, so a page set from script is reached
// without animation.
void SetPageX(ScrollPane* s, int page) { s->SetCurrentPageX(page, false); }
void SetPageY(ScrollPane* s, int page) { s->SetCurrentPageY(page, false); }
bool PageMode(ScrollPane* s) { return s->pageMode; }
// Writes the flag alone; the position is not moved to a whole page here.
void SetPageMode(ScrollPane* s, bool v) { s->pageMode = v; }
bool Bounce(ScrollPane* s) { return s->bouncebackEffect; }
void SetBounce(ScrollPane* s, bool v) { s->bouncebackEffect = v; }
bool TouchEffect(ScrollPane* s) { return s->touchEffect; }
void SetTouchEffect(ScrollPane* s, bool v) { s->touchEffect = v; }
bool NoInertia(ScrollPane* s) { return s->inertiaDisabled; }
void SetNoInertia(ScrollPane* s, bool v) { s->inertiaDisabled = v; }
// True during a touch drag only; inertia and tweens show in isMoving, which is not bound.
bool Dragged(ScrollPane* s) { return s->isDragged(); }
/// The owner's scroll event (a pane without an owner has none).
std::shared_ptr<EventListener> OnScroll(ScrollPane* s) { return s->owner() ? s->owner()->GetListener("onScroll") : nullptr; }
// The pane keeps a bare pointer to its owner, so script gets a shared one made from it, or null
// once the pane is detached. The owner must already be held by a shared pointer, or
// shared_from_this throws.
std::shared_ptr<GComponent> Owner(ScrollPane* s) {
    return s->owner() ? std::static_pointer_cast<GComponent>(s->owner()->shared_from_this()) : nullptr;
}
}  // namespace

// Assigning posX goes through setPosX, which passes false for `animated`, while the SetPosX method
// takes the flag: pane.posX = 40 jumps, pane:SetPosX(40, true) animates. percX and percY follow
// the same split.
void InstallScrollPaneLua(lua_State* L) {
    lua::LuaSharedClass<ScrollPane>(L, "ScrollPane")
        .Property<&ScrollPane::posX, &ScrollPane::setPosX>("posX")
        .Property<&ScrollPane::posY, &ScrollPane::setPosY>("posY")
        .Property<&ScrollPane::percX, &ScrollPane::setPercX>("percX")
        .Property<&ScrollPane::percY, &ScrollPane::setPercY>("percY")
        .Property<&ViewW>("viewWidth")
        .Property<&ViewH>("viewHeight")
        .Property<&ContentW>("contentWidth")
        .Property<&ContentH>("contentHeight")
        .Property<&PageX, &SetPageX>("currentPageX")
        .Property<&PageY, &SetPageY>("currentPageY")
        .Property<&PageMode, &SetPageMode>("pageMode")
        .Property<&Bounce, &SetBounce>("bouncebackEffect")
        .Property<&TouchEffect, &SetTouchEffect>("touchEffect")
        .Property<&NoInertia, &SetNoInertia>("inertiaDisabled")
        .Property<&Dragged>("isDragged")
        .Property<&Owner>("owner")
        .Property<&OnScroll>("onScroll")
        .Method<&SetPos>("SetPos")
        .Method<&SetPosX>("SetPosX")
        .Method<&SetPosY>("SetPosY")
        .Method<&SetPercX>("SetPercX")
        .Method<&SetPercY>("SetPercY")
        .Method<&Top>("ScrollTop")
        .Method<&Bottom>("ScrollBottom")
        .Method<&Left>("ScrollLeft")
        .Method<&Right>("ScrollRight")
        .Method<&ToView>("ScrollToView")
        .Method<&InView>("IsChildInView");
}

}  // namespace stalwyn::ui
