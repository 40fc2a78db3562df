/*
 * Hands the toolkit's script bindings to the Lua environment in one fixed order: the text
 * bindings, then the stage camera type, then an installer for each toolkit class. It takes no
 * lua_State itself; the loop passes plain function pointers to LuaState::AddBinding in list order.
 * A new installer therefore belongs after those of the classes it builds on.
 */
#include "platform/ui/RegisterUiToolkitLua.h"

#include "platform/lua/LuaState.h"
#include "platform/ui/display/StageCamera.h"
#include "platform/ui/text/RegisterTextLua.h"

namespace stalwyn::ui {

void RegisterUiToolkitLua() {
    static bool done = false;
    if (done) return;
    // Set before the work begins, so a repeated or nested call returns at once and no installer is
    // added twice.
    done = true;
    // Text objects hand out and take the text engine's format.
    RegisterUiTextLua();
    // A scene's own UI camera.
    RegisterStageCameraType();
    // Bases before the classes that name them.
    for (lua::LuaState::Installer installer :
         {&InstallEventDispatcherLua, &InstallEventContextLua, &InstallEventListenerLua, &InstallInputEventLua,
          &InstallDisplayObjectLua, &InstallContainerLua, &InstallStageLua, &InstallTimersLua,
          &InstallUIContentScalerLua, &InstallUIPackageLua, &InstallGObjectLua, &InstallGComponentLua,
          &InstallGRootLua, &InstallControllerLua, &InstallTransitionLua, &InstallGImageLua, &InstallGGraphLua,
          &InstallGoWrapperLua, &InstallGGroupLua, &InstallGMovieClipLua, &InstallGLabelLua, &InstallGButtonLua,
          &InstallGComboBoxLua, &InstallGProgressBarLua, &InstallGSliderLua, &InstallGListLua, &InstallGLoaderLua,
          &InstallGObjectPoolLua, &InstallScrollPaneLua, &InstallGTextFieldLua,
          &InstallGRichTextFieldLua, &InstallGTextInputLua, &InstallGesturesLua, &InstallUIObjectFactoryLua,
          &InstallRelationsLua, &InstallWindowLua, &InstallPopupMenuLua, &InstallDragDropManagerLua,
          &InstallGTweenLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn::ui
