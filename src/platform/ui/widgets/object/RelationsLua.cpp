// Script binding of relations: obj.relations:Add(target, RelationType.Size).
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/Relations.h"

namespace stalwyn::ui {

namespace {
// Only the integers 0 to 4, the values of RelationType, are passed on; others are ignored without
// an error.
void Add(Relations* r, std::shared_ptr<GObject> t, int type) {
    if (type >= 0 && type <= static_cast<int>(RelationType::BottomBottom)) r->Add(t, static_cast<RelationType>(type));
}
void Remove(Relations* r, GObject* t, int type) { r->Remove(t, static_cast<RelationType>(type)); }
void ClearAll(Relations* r) { r->ClearAll(); }
std::shared_ptr<Relations> Of(GObject* o) { return o->relations(); }
}  // namespace

// A script may keep a Relations object longer than the UI object it came from; its calls then do
// nothing, because the owner is held weakly.
void InstallRelationsLua(lua_State* L) {
    lua::LuaSharedClass<Relations>(L, "Relations").Method<&Add>("Add").Method<&Remove>("Remove").Method<&ClearAll>("ClearAll");
    lua_support::UiClass<GObject>(L, "GObject").Property<&Of>("relations");
}

}  // namespace stalwyn::ui
