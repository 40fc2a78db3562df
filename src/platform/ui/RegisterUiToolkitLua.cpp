#include "platform/ui/RegisterUiToolkitLua.h"

#include "platform/lua/LuaState.h"

namespace stalwyn::ui {

void RegisterUiToolkitLua() {
    static bool done = false;
    if (done) return;
    done = true;
    // Bases before the classes that name them.
    for (lua::LuaState::Installer installer :
         {&InstallEventDispatcherLua, &InstallEventContextLua, &InstallEventListenerLua, &InstallInputEventLua,
          &InstallDisplayObjectLua, &InstallContainerLua, &InstallStageLua, &InstallTimersLua,
          &InstallUIContentScalerLua, &InstallUIPackageLua, &InstallGObjectLua, &InstallGComponentLua,
          &InstallGRootLua, &InstallControllerLua, &InstallTransitionLua, &InstallGImageLua, &InstallGGraphLua,
          &InstallGoWrapperLua, &InstallGGroupLua, &InstallGMovieClipLua, &InstallGLabelLua, &InstallGButtonLua,
          &InstallGComboBoxLua, &InstallGProgressBarLua, &InstallGSliderLua, &InstallGListLua, &InstallGLoaderLua,
          &InstallGObjectPoolLua, &InstallScrollPaneLua, &InstallTextFormatLua, &InstallGTextFieldLua,
          &InstallGRichTextFieldLua, &InstallGTextInputLua, &InstallGesturesLua, &InstallUIObjectFactoryLua,
          &InstallRelationsLua, &InstallWindowLua, &InstallPopupMenuLua, &InstallDragDropManagerLua,
          &InstallGTweenLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn::ui
