// Script binding of WidgetManager's fonts at start. The scripts call WidgetManager.initFont()
// once before they build UI in the configured fonts; the fonts are registered when it returns.
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaState.h"
#include "ui/RegisterWidgetManagerFontsLua.h"
#include "ui/UiModule.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

namespace {
void InitFont() { WidgetManager::initFont(); }
}  // namespace

void InstallWidgetManagerFontsLua(lua_State* L) {
    lua::LuaClass<WidgetManager>(L, "WidgetManager").Function<&InitFont>("initFont");
}

void RegisterWidgetManagerFontsLua() { RegisterModuleSurface(UiModule()); }

}  // namespace stalwyn
