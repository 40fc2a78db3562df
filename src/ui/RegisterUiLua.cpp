/*
 * Registers the toolkit's script surface, then hands six UI installers to LuaState in list order,
 * once per process.
 */
#include "ui/RegisterUiLua.h"

#include "platform/lua/LuaState.h"
#include "platform/ui/RegisterUiToolkitLua.h"

namespace stalwyn {

void RegisterUiLua() {
    static bool done = false;
    if (done) return;
    // Set before the work below, so a nested call returns at once instead of registering twice.
    done = true;
    ui::RegisterUiToolkitLua();
    for (lua::LuaState::Installer installer : {&InstallUIManagerLua, &InstallWidgetManagerLua, &InstallWidgetManagerPackagesLua,
                                                   &InstallWidgetManagerViewsLua, &InstallWidgetPreloadHelperLua,
                                                   &InstallWidgetManagerEventsLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
