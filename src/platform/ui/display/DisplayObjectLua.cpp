// Script binding of display objects: geometry, visibility, draw orders and their scene node.
#include "platform/engine/Node.h"
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/Container.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
std::string Name(DisplayObject* d) { return d->name(); }
void SetName(DisplayObject* d, std::string n) { d->setName(std::move(n)); }
float X(DisplayObject* d) { return d->x(); }
// Passes the current y along, so a change of x alone still goes through SetXY with its hit cache
// invalidation and node sync.
void SetX(DisplayObject* d, float v) { d->SetXY(v, d->y()); }
float Y(DisplayObject* d) { return d->y(); }
void SetY(DisplayObject* d, float v) { d->SetXY(d->x(), v); }
float W(DisplayObject* d) { return d->width(); }
// SetSize is virtual, so a derived class's own resizing runs for a script's width change too; the
// height is kept.
void SetW(DisplayObject* d, float v) { d->SetSize(v, d->height()); }
float H(DisplayObject* d) { return d->height(); }
void SetH(DisplayObject* d, float v) { d->SetSize(d->width(), v); }
void SetXY(DisplayObject* d, float x, float y) { d->SetXY(x, y); }
void SetSize(DisplayObject* d, float w, float h) { d->SetSize(w, h); }
void SetScale(DisplayObject* d, float x, float y) { d->SetScale(x, y); }
void SetPivot(DisplayObject* d, float x, float y) { d->SetPivot(x, y); }
// Yields a shared_ptr instead of the raw parent pointer, and null for an object without a parent.
std::shared_ptr<Container> Parent(DisplayObject* d) { return d->parentShared(); }
std::shared_ptr<GObject> Owner(DisplayObject* d) { return d->gOwner(); }
// Reading this property has a side effect: it creates the scene node, and those of the ancestors,
// when they do not exist yet.
std::shared_ptr<engine::Node> GameObject(DisplayObject* d) { return d->node(); }
// The matrix is composed from the whole parent chain on each call. With no scale or rotation, an
// object at (10, 20) in a root at (100, 0) maps (1, 2) to (111, 22).
Vector2 LocalToGlobal(DisplayObject* d, Vector2 p) { return d->LocalToGlobal(p); }
// Applies the inverse of the same matrix, so in that example (111, 22) comes back as (1, 2).
Vector2 GlobalToLocal(DisplayObject* d, Vector2 p) { return d->GlobalToLocal(p); }
// The object leaves its parent and loses its listeners, but a script can still read isDisposed
// from it; a second call does nothing.
void Dispose(DisplayObject* d) { d->Dispose(); }
void RemoveFromParent(DisplayObject* d) { d->RemoveFromParent(); }
}  // namespace

// Properties bound with one function have no setter here: scaleX and scaleY change together
// through SetScale, and renderingOrder can only be read. Position and size can be set one value at
// a time or in pairs; the pair methods make one change notification instead of two.
void InstallDisplayObjectLua(lua_State* L) {
    lua_support::UiClass<DisplayObject>(L, "DisplayObject")
        .Base<EventDispatcher>()
        .Property<&Name, &SetName>("name")
        .Property<&X, &SetX>("x")
        .Property<&Y, &SetY>("y")
        .Property<&W, &SetW>("width")
        .Property<&H, &SetH>("height")
        .Property<&DisplayObject::scaleX>("scaleX")
        .Property<&DisplayObject::scaleY>("scaleY")
        .Property<&DisplayObject::rotation, &DisplayObject::setRotation>("rotation")
        .Property<&DisplayObject::alpha, &DisplayObject::setAlpha>("alpha")
        .Property<&DisplayObject::visible, &DisplayObject::setVisible>("visible")
        .Property<&DisplayObject::touchable, &DisplayObject::setTouchable>("touchable")
        .Property<&DisplayObject::renderingOrder>("renderingOrder")
        .Property<&DisplayObject::effectiveSortingOrder>("effectiveSortingOrder")
        .Property<&DisplayObject::isDisposed>("isDisposed")
        .Property<&DisplayObject::onStage>("onStage")
        .Property<&Parent>("parent")
        .Property<&Owner>("gOwner")
        .Property<&GameObject>("gameObject")
        .Method<&SetXY>("SetXY")
        .Method<&SetSize>("SetSize")
        .Method<&SetScale>("SetScale")
        .Method<&SetPivot>("SetPivot")
        .Method<&LocalToGlobal>("LocalToGlobal")
        .Method<&GlobalToLocal>("GlobalToLocal")
        .Method<&RemoveFromParent>("RemoveFromParent")
        .Method<&Dispose>("Dispose");
}

}  // namespace stalwyn::ui
