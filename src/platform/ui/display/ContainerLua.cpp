// Script binding of containers.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/display/Container.h"

namespace stalwyn::ui {

namespace {
void AddChild(Container* c, std::shared_ptr<DisplayObject> child) { c->AddChild(child); }
void AddChildAt(Container* c, std::shared_ptr<DisplayObject> child, int i) { c->AddChildAt(child, i); }
// Takes a raw pointer because the child is only looked up by address, while adding takes a
// shared_ptr that the container's child list can hold.
void RemoveChild(Container* c, DisplayObject* child) { c->RemoveChild(child); }
std::shared_ptr<DisplayObject> GetChildAt(Container* c, int i) { return c->GetChildAt(i); }
int GetChildIndex(Container* c, DisplayObject* child) { return c->GetChildIndex(child); }
// clipChildren and opaque are plain public fields, so these small getter and setter functions
// stand in for the accessors that the property bindings take.
bool Clip(Container* c) { return c->clipChildren; }
void SetClip(Container* c, bool v) { c->clipChildren = v; }
bool Opaque(Container* c) { return c->opaque; }
void SetOpaque(Container* c, bool v) { c->opaque = v; }
}  // namespace

void InstallContainerLua(lua_State* L) {
    // numChildren is bound with a getter alone, so scripts change it only through the child
    // methods. DisplayObject is named as the base.
    lua_support::UiClass<Container>(L, "Container")
        .Base<DisplayObject>()
        .Property<&Container::numChildren>("numChildren")
        .Property<&Clip, &SetClip>("clipChildren")
        .Property<&Opaque, &SetOpaque>("opaque")
        .Method<&AddChild>("AddChild")
        .Method<&AddChildAt>("AddChildAt")
        .Method<&RemoveChild>("RemoveChild")
        .Method<&GetChildAt>("GetChildAt")
        .Method<&GetChildIndex>("GetChildIndex");
}

}  // namespace stalwyn::ui
