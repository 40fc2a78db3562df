// Script binding of WidgetManager's object utilities (GetColor, CreateBlur, SetGlow,
// SetScale9Grid, FindChildNodes, the child drawing orders, GetWidgetComponentSize; SetGlow and
// FindChildNodes also as methods of UI objects) and of the device report component.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaValueTypes.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GGroup.h"
#include "platform/ui/widgets/elements/GLoader.h"
#include "ui/RegisterUiLua.h"
#include "ui/WidgetManager.h"
#include "ui/views/PhoneSystemInfo.h"

namespace stalwyn {

namespace {

// Wraps WidgetManager's object utilities in free functions whose parameter types the class binder
// converts from Lua. Those behind the static script functions take shared pointers and pass on the
// raw pointer, while the two method forms receive the object itself as a raw pointer. The
// installer registers both kinds, so a script can call some utilities either way.
Color GetColor(std::string text) { return WidgetManager::GetColor(text); }
// The by-value shared pointer holds the component for the length of the call. An empty one becomes
// null, which WidgetManager::CreateBlur ignores.
void CreateBlur(std::shared_ptr<ui::GComponent> component, float blurSize) {
    WidgetManager::CreateBlur(component.get(), blurSize);
}
void SetGlow(std::shared_ptr<ui::GObject> object, bool glow) { WidgetManager::SetGlow(object.get(), glow); }
void SetScale9Grid(std::shared_ptr<ui::GLoader> loader, float l, float t, float r, float b) {
    WidgetManager::SetScale9Grid(loader.get(), l, t, r, b);
}
// An empty pointer, or a group without a parent, gives an empty list and no error.
std::vector<std::string> FindChildNodes(std::shared_ptr<ui::GGroup> group) { return WidgetManager::FindChildNodes(group.get()); }
void SetChildrenRenderOrder(std::shared_ptr<ui::GComponent> component, bool descending) {
    WidgetManager::SetChildrenRenderOrder(component.get(), descending);
}
void SetChildrenRenderOrderArch(std::shared_ptr<ui::GComponent> component, int apexIndex) {
    WidgetManager::SetChildrenRenderOrderArch(component.get(), apexIndex);
}
// The result is in root space; an empty pointer gives an empty Rect.
Rect GetWidgetComponentSize(std::shared_ptr<ui::GComponent> component) {
    return WidgetManager::GetWidgetComponentSize(component.get());
}

// Method form: the object before the colon arrives as the first parameter, and the work is the
// same as in SetGlow above.
void ObjectSetGlow(ui::GObject* object, bool glow) { WidgetManager::SetGlow(object, glow); }
std::vector<std::string> GroupFindChildNodes(ui::GGroup* group) { return WidgetManager::FindChildNodes(group); }

}  // namespace

void InstallWidgetManagerUtilitiesLua(lua_State* L) {
    // The placement and views installers add to the class of this name too, so a function name
    // added here must differ from theirs.
    lua::LuaClass<WidgetManager>(L, "WidgetManager")
        .Function<&GetColor>("GetColor")
        .Function<&CreateBlur>("CreateBlur")
        .Function<&SetGlow>("SetGlow")
        .Function<&SetScale9Grid>("SetScale9Grid")
        .Function<&FindChildNodes>("FindChildNodes")
        .Function<&SetChildrenRenderOrder>("SetChildrenRenderOrder")
        .Function<&SetChildrenRenderOrderArch>("SetChildrenRenderOrderArch")
        .Function<&GetWidgetComponentSize>("GetWidgetComponentSize");
    // With this, obj:SetGlow(true) and WidgetManager.SetGlow(obj, true) reach the same code.
    ui::lua_support::UiClass<ui::GObject>(L, "GObject").Method<&ObjectSetGlow>("SetGlow");
    ui::lua_support::UiClass<ui::GGroup>(L, "GGroup").Method<&GroupFindChildNodes>("FindChildNodes");
    // Only the report function is bound here; the base is named so that the script class knows its
    // engine parent.
    lua::LuaClass<PhoneSystemInfo>(L, "PhoneSystemInfo")
        .Base<engine::Component>()
        .Function<&PhoneSystemInfo::BuildReport>("BuildReport");
}

}  // namespace stalwyn
