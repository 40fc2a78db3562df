// Script binding of the package registry: look-ups, object creation and package variables.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/package/UIPackage.h"
#include "platform/ui/widgets/object/GObject.h"

namespace stalwyn::ui {

namespace {
// The wrappers are plain functions with fixed signatures because the binding takes their addresses
// as template arguments.
std::shared_ptr<UIPackage> GetByName(std::string n) { return UIPackage::GetByName(n); }
std::shared_ptr<UIPackage> GetById(std::string n) { return UIPackage::GetById(n); }
void Remove(std::string n) { UIPackage::RemovePackage(n); }
void RemoveAll() { UIPackage::RemoveAllPackages(); }
std::shared_ptr<GObject> Create(std::string pkg, std::string res) { return UIPackage::CreateObject(pkg, res); }
std::shared_ptr<GObject> CreateFromURL(std::string url) { return UIPackage::CreateObjectFromURL(url); }
std::string ItemURL(std::string pkg, std::string res) { return UIPackage::GetItemURL(pkg, res); }
// The wrapper owns its copy of the value, so that copy can be moved on.
void SetVar(std::string n, std::string v) { UIPackage::SetVar(n, std::move(v)); }
// The optional keeps a variable without a value distinct from one that holds an empty string.
std::optional<std::string> GetVar(std::string n) { return UIPackage::GetVar(n); }
// This and the other functions with a package pointer back script properties. They dereference it
// unchecked, so the caller must supply a live object.
std::string Id(UIPackage* p) { return p->id(); }
std::string Name(UIPackage* p) { return p->name(); }
int Version(UIPackage* p) { return p->version(); }
std::vector<std::string> Dependencies(UIPackage* p) {
    std::vector<std::string> out;
    // Only the entry under "name" of a dependency is exposed, in stored order; no dependencies
    // give an empty list.
    for (const auto& d : p->dependencies()) out.push_back(d.at("name"));
    return out;
}
}  // namespace

// The quoted names are what scripts see, so changing one breaks scripts, while the C++ wrappers
// can be renamed freely.
void InstallUIPackageLua(lua_State* L) {
    lua::LuaSharedClass<UIPackage>(L, "UIPackage")
        .Function<&GetByName>("GetByName")
        .Function<&GetById>("GetById")
        .Function<&Remove>("RemovePackage")
        .Function<&RemoveAll>("RemoveAllPackages")
        .Function<&Create>("CreateObject")
        .Function<&CreateFromURL>("CreateObjectFromURL")
        .Function<&ItemURL>("GetItemURL")
        .Function<&SetVar>("SetVar")
        .Function<&GetVar>("GetVar")
        .Property<&Id>("id")
        .Property<&Name>("name")
        .Property<&Version>("version")
        .Property<&Dependencies>("dependencies");
}

}  // namespace stalwyn::ui
