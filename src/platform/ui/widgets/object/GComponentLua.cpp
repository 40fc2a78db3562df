// Script binding of components: children, controllers and transitions.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/states/Controller.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/states/Transition.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<GObject> AddChild(GComponent* c, std::shared_ptr<GObject> o) { return c->AddChild(o); }
std::shared_ptr<GObject> AddChildAt(GComponent* c, std::shared_ptr<GObject> o, int i) { return c->AddChildAt(o, i); }
void RemoveChild(GComponent* c, GObject* o, std::optional<bool> dispose) { c->RemoveChild(o, dispose.value_or(false)); }
void RemoveChildAt(GComponent* c, int i, std::optional<bool> dispose) { c->RemoveChildAt(i, dispose.value_or(false)); }
void RemoveChildren(GComponent* c, std::optional<bool> dispose) { c->RemoveChildren(dispose.value_or(false)); }
std::shared_ptr<GObject> GetChild(GComponent* c, std::string n) { return c->GetChild(n); }
std::shared_ptr<GObject> GetChildAt(GComponent* c, int i) { return c->GetChildAt(i); }
std::shared_ptr<GObject> GetChildByPath(GComponent* c, std::string p) { return c->GetChildByPath(p); }
std::shared_ptr<GObject> GetChildById(GComponent* c, std::string id) { return c->GetChildById(id); }
int GetChildIndex(GComponent* c, GObject* o) { return c->GetChildIndex(o); }
void SetChildIndex(GComponent* c, GObject* o, int i) { c->SetChildIndex(o, i); }
std::shared_ptr<Controller> GetController(GComponent* c, std::string n) { return c->GetController(n); }
std::shared_ptr<Controller> GetControllerAt(GComponent* c, int i) { return c->GetControllerAt(i); }
std::shared_ptr<Transition> GetTransition(GComponent* c, std::string n) { return c->GetTransition(n); }
std::shared_ptr<Transition> GetTransitionAt(GComponent* c, int i) { return c->GetTransitionAt(i); }
bool Opaque(GComponent* c) { return c->opaque(); }
void SetOpaque(GComponent* c, bool o) { c->setOpaque(o); }
bool Invalidate(GComponent* c) { return c->invalidateBatchingEveryFrame; }
void SetInvalidate(GComponent* c, bool v) { c->invalidateBatchingEveryFrame = v; }
std::shared_ptr<ScrollPane> Scroll(GComponent* c) { return c->scrollPaneShared(); }
}  // namespace

void InstallGComponentLua(lua_State* L) {
    lua_support::UiClass<GComponent>(L, "GComponent")
        .Base<GObject>()
        .Property<&GComponent::numChildren>("numChildren")
        .Property<&Opaque, &SetOpaque>("opaque")
        .Property<&Scroll>("scrollPane")
        .Property<&Invalidate, &SetInvalidate>("invalidateBatchingEveryFrame")
        .Method<&AddChild>("AddChild")
        .Method<&AddChildAt>("AddChildAt")
        .Method<&RemoveChild>("RemoveChild")
        .Method<&RemoveChildAt>("RemoveChildAt")
        .Method<&RemoveChildren>("RemoveChildren")
        .Method<&GetChild>("GetChild")
        .Method<&GetChildAt>("GetChildAt")
        .Method<&GetChildByPath>("GetChildByPath")
        .Method<&GetChildById>("GetChildById")
        .Method<&GetChildIndex>("GetChildIndex")
        .Method<&SetChildIndex>("SetChildIndex")
        .Method<&GetController>("GetController")
        .Method<&GetControllerAt>("GetControllerAt")
        .Method<&GetTransition>("GetTransition")
        .Method<&GetTransitionAt>("GetTransitionAt");
}

}  // namespace stalwyn::ui
