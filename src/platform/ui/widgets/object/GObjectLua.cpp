// Script binding of UI objects: geometry, state, user data, listener objects and relations.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GGroup.h"

namespace stalwyn::ui {

namespace {
// The name is a plain field, so it gets small accessor functions that take the object first;
// Property needs functions to bind.
std::string Name(GObject* o) { return o->name; }
void SetName(GObject* o, std::string n) { o->name = std::move(n); }
std::string Id(GObject* o) { return o->id; }
void SetXY(GObject* o, float x, float y) { o->SetXY(x, y); }
void SetSize(GObject* o, float w, float h) { o->SetSize(w, h); }
void SetScale(GObject* o, float x, float y) { o->SetScale(x, y); }
// The script may leave out the third argument; it then counts as false, the same as the default in
// GObject::SetPivot.
void SetPivot(GObject* o, float x, float y, std::optional<bool> anchor) { o->SetPivot(x, y, anchor.value_or(false)); }
void SetGrayed(GObject* o, bool g) { o->setGrayed(g); }
void SetBlur(GObject* o, bool v) { o->setDontUpdateBlurLayer(v); }
// Hands out a shared pointer rather than the raw parent(), so the script's reference shares
// ownership of the parent.
std::shared_ptr<GComponent> Parent(GObject* o) { return o->parentShared(); }
std::shared_ptr<DisplayObject> Display(GObject* o) { return o->displayObject(); }
// The object holds its group weakly and group() gives a raw pointer, so ownership is taken again
// through shared_from_this. That returns a base type, hence the cast down. Null when the object is
// in no group or the group is gone.
std::shared_ptr<GGroup> Group(GObject* o) {
    GGroup* g = o->group();
    return g ? std::static_pointer_cast<GGroup>(g->shared_from_this()) : nullptr;
}
Vector2 LocalToGlobal(GObject* o, Vector2 p) { return o->LocalToGlobal(p); }
Vector2 GlobalToLocal(GObject* o, Vector2 p) { return o->GlobalToLocal(p); }
// Disposing does not free the object: a script that still holds it can go on reading isDisposed.
void Dispose(GObject* o) { o->Dispose(); }
void RemoveFromParent(GObject* o) { o->RemoveFromParent(); }
void MakeFullScreen(GObject* o) { o->MakeFullScreen(); }
// Scripts pass the relation as a plain integer, so it is checked before the cast: 0 (Width) to 4
// (BottomBottom) go through, while -1 or 5 is dropped without an error. The upper bound names the
// last enumerator, so a type added after it needs this check changed too.
void AddRelation(GObject* o, std::shared_ptr<GObject> target, int type) {
    if (type >= 0 && type <= static_cast<int>(RelationType::BottomBottom)) o->AddRelation(target, static_cast<RelationType>(type));
}
void RemoveRelation(GObject* o, GObject* target, int type) { o->RemoveRelation(target, static_cast<RelationType>(type)); }

// Written against the raw Lua stack because the slot is a std::any, with no fixed C++ type to
// bind. The object is at index 1; the 1 returned is the number of values left for the script.
int GetData(lua_State* L) {
    auto* o = static_cast<GObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<GObject>()));
    // luaL_error does not return; the return only satisfies the signature.
    if (!o) return luaL_error(L, "GObject expected");
    lua_support::PushData(L, o->data);
    return 1;
}
// The counterpart of GetData: the object is at index 1 and the new value at index 2. The old
// content of the slot is replaced, whatever type it had.
int SetData(lua_State* L) {
    auto* o = static_cast<GObject*>(lua::detail::ToShared(L, 1, lua::SharedInfoOf<GObject>()));
    if (!o) return luaL_error(L, "GObject expected");
    o->data = lua_support::DataFromStack(L, 2);
    return 0;
}

// One function per event type, made at compile time: Listener<kClick> calls
// GetListener("onClick"). The names below have to be named arrays, since a string literal cannot
// be a template argument.
template <const char* Type>
std::shared_ptr<EventListener> Listener(GObject* o) { return o->GetListener(Type); }
// These texts are the keys that GObject::onClick() and its siblings pass to GetListener. They must
// stay equal to those, or scripts and C++ code would end up with different listeners for the same
// event.
constexpr char kClick[] = "onClick";
constexpr char kRightClick[] = "onRightClick";
constexpr char kTouchBegin[] = "onTouchBegin";
constexpr char kTouchMove[] = "onTouchMove";
constexpr char kTouchEnd[] = "onTouchEnd";
constexpr char kSize[] = "onSizeChanged";
constexpr char kPos[] = "onPositionChanged";
constexpr char kAdded[] = "onAddedToStage";
constexpr char kRemoved[] = "onRemovedFromStage";
}  // namespace

// Properties given one function are read-only for scripts. Scale and pivot are read per axis but
// changed through SetScale and SetPivot, which take both axes together.
void InstallGObjectLua(lua_State* L) {
    lua_support::UiClass<GObject>(L, "GObject")
        .Base<EventDispatcher>()
        .Property<&Name, &SetName>("name")
        .Property<&Id>("id")
        .Property<&GObject::x, &GObject::setX>("x")
        .Property<&GObject::y, &GObject::setY>("y")
        .Property<&GObject::width, &GObject::setWidth>("width")
        .Property<&GObject::height, &GObject::setHeight>("height")
        .Property<&GObject::scaleX>("scaleX")
        .Property<&GObject::scaleY>("scaleY")
        .Property<&GObject::pivotX>("pivotX")
        .Property<&GObject::pivotY>("pivotY")
        .Property<&GObject::rotation, &GObject::setRotation>("rotation")
        .Property<&GObject::alpha, &GObject::setAlpha>("alpha")
        .Property<&GObject::visible, &GObject::setVisible>("visible")
        .Property<&GObject::touchable, &GObject::setTouchable>("touchable")
        .Property<&GObject::grayed, &SetGrayed>("grayed")
        .Property<&GObject::sortingOrder, &GObject::setSortingOrder>("sortingOrder")
        .Property<&GObject::dontUpdateBlurLayer, &SetBlur>("dontUpdateBlurLayer")
        .Property<&GObject::isDisposed>("isDisposed")
        .Property<&GObject::onStage>("onStage")
        .Property<&GObject::resourceURL>("resourceURL")
        .Property<&Parent>("parent")
        .Property<&Display>("displayObject")
        .Property<&Group>("group")
        .Property<&Listener<kClick>>("onClick")
        .Property<&Listener<kRightClick>>("onRightClick")
        .Property<&Listener<kTouchBegin>>("onTouchBegin")
        .Property<&Listener<kTouchMove>>("onTouchMove")
        .Property<&Listener<kTouchEnd>>("onTouchEnd")
        .Property<&Listener<kSize>>("onSizeChanged")
        .Property<&Listener<kPos>>("onPositionChanged")
        .Property<&Listener<kAdded>>("onAddedToStage")
        .Property<&Listener<kRemoved>>("onRemovedFromStage")
        .Method<&SetXY>("SetXY")
        .Method<&SetSize>("SetSize")
        .Method<&SetScale>("SetScale")
        .Method<&SetPivot>("SetPivot")
        .Method<&LocalToGlobal>("LocalToGlobal")
        .Method<&GlobalToLocal>("GlobalToLocal")
        .Method<&RemoveFromParent>("RemoveFromParent")
        .Method<&MakeFullScreen>("MakeFullScreen")
        .Method<&AddRelation>("AddRelation")
        .Method<&RemoveRelation>("RemoveRelation")
        .Method<&Dispose>("Dispose");
    auto& registry = lua::LuaClassRegistry::Of(L);
    // Added through the registry because GetData and SetData are raw Lua functions, not typed
    // ones. It looks the class up by name, so it comes after the registration above.
    registry.AddProperty(registry.Class("GObject"), "data", &GetData, &SetData, false);
    // The script names of the last two values carry an underscore, unlike the C++ enumerators.
    lua::LuaEnum<RelationType>(L, "RelationType",
                               {{"Width", RelationType::Width},
                                {"Height", RelationType::Height},
                                {"Size", RelationType::Size},
                                {"Right_Right", RelationType::RightRight},
                                {"Bottom_Bottom", RelationType::BottomBottom}});
}

}  // namespace stalwyn::ui
