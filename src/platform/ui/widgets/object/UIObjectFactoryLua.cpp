// Script binding of the object factory.
#include "platform/ui/RegisterUiToolkitLua.h"
#include "platform/ui/UiLuaSupport.h"
#include "platform/ui/widgets/object/UIObjectFactory.h"

namespace stalwyn::ui {

namespace {
std::shared_ptr<GObject> NewObject(int type) {
    // The number comes from a script, so it is checked before the cast: a negative one, or one
    // from kObjectTypeCount up, gives null and never reaches the factory.
    if (type < 0 || type >= kObjectTypeCount) return nullptr;
    return UIObjectFactory::NewObject(static_cast<ObjectType>(type));
}
}  // namespace

void InstallUIObjectFactoryLua(lua_State* L) {
    auto& registry = lua::LuaClassRegistry::Of(L);
    registry.AddFunction(registry.Class("UIObjectFactory"), "NewObject", &lua::binder::Thunk<&NewObject>, true);
}

}  // namespace stalwyn::ui
