/*
 * Declares the toolkit's single registration call and the class installers that it passes on. The
 * installers share the signature void(lua_State*), so their addresses fit one list of
 * LuaState::Installer. That list, in the body of RegisterUiToolkitLua, sets the order of
 * registration; the order of the declarations here has no effect. lua_State is used only through
 * pointers, so a forward declaration is enough.
 */
#pragma once
// The toolkit's classes on the script surface, under the toolkit's names.
struct lua_State;

namespace stalwyn::ui {

/// Adds every toolkit installer to the Lua environment's bindings. Idempotent.
void RegisterUiToolkitLua();

// Declaring an installer does not register it: it must also be named in the list in
// RegisterUiToolkitLua, after the installers of its base classes.
void InstallEventDispatcherLua(lua_State* L);
void InstallEventContextLua(lua_State* L);
void InstallEventListenerLua(lua_State* L);
void InstallInputEventLua(lua_State* L);
void InstallDisplayObjectLua(lua_State* L);
void InstallContainerLua(lua_State* L);
void InstallStageLua(lua_State* L);
void InstallTimersLua(lua_State* L);
void InstallUIContentScalerLua(lua_State* L);
void InstallUIPackageLua(lua_State* L);
void InstallGObjectLua(lua_State* L);
void InstallGComponentLua(lua_State* L);
void InstallGRootLua(lua_State* L);
void InstallControllerLua(lua_State* L);
void InstallTransitionLua(lua_State* L);
void InstallGImageLua(lua_State* L);
void InstallGGraphLua(lua_State* L);
void InstallGoWrapperLua(lua_State* L);
void InstallGGroupLua(lua_State* L);
void InstallGMovieClipLua(lua_State* L);
void InstallGLabelLua(lua_State* L);
void InstallGButtonLua(lua_State* L);
void InstallGComboBoxLua(lua_State* L);
void InstallGProgressBarLua(lua_State* L);
void InstallGSliderLua(lua_State* L);
void InstallGListLua(lua_State* L);
void InstallGLoaderLua(lua_State* L);
void InstallGObjectPoolLua(lua_State* L);
void InstallScrollPaneLua(lua_State* L);
void InstallGTextFieldLua(lua_State* L);
void InstallGRichTextFieldLua(lua_State* L);
void InstallGTextInputLua(lua_State* L);
void InstallGesturesLua(lua_State* L);
void InstallUIObjectFactoryLua(lua_State* L);
void InstallRelationsLua(lua_State* L);
void InstallWindowLua(lua_State* L);
void InstallPopupMenuLua(lua_State* L);
void InstallDragDropManagerLua(lua_State* L);
void InstallGTweenLua(lua_State* L);

}  // namespace stalwyn::ui
