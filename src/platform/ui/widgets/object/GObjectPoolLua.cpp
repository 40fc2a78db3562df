// Script binding of object pools.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/GObjectPool.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<GObject> Get(GObjectPool* p, std::string url) { return p->GetObject(url); }
void Return(GObjectPool* p, std::shared_ptr<GObject> o) { p->ReturnObject(o); }
void Clear(GObjectPool* p) { p->Clear(); }
}  // namespace

// Scripts create their own pools, each with separate lists. The count is bound as a read-only
// property and is summed over all URLs at each read, so it is not a stored number.
void InstallGObjectPoolLua(lua_State* L) {
    lua::LuaSharedClass<GObjectPool>(L, "GObjectPool")
        .Constructor<>()
        .Property<&GObjectPool::count>("count")
        .Method<&Get>("GetObject")
        .Method<&Return>("ReturnObject")
        .Method<&Clear>("Clear");
}

}  // namespace stalwyn::ui
