#pragma once
// The UI layer's script surface with the toolkit's under it.
struct lua_State;

namespace stalwyn {

/// Registers the UI layer's script surface (the toolkit's first) through its module record
/// (UiModule). Idempotent.
void RegisterUiLua();

void InstallUIManagerLua(lua_State* L);
void InstallUiCallbackTypesLua(lua_State* L);
void InstallWidgetManagerLua(lua_State* L);
void InstallWidgetManagerPackagesLua(lua_State* L);
void InstallWidgetManagerViewsLua(lua_State* L);
void InstallWidgetPreloadHelperLua(lua_State* L);
void InstallWidgetManagerEventsLua(lua_State* L);
void InstallWidgetTextMaterialHelperLua(lua_State* L);
void InstallWidgetManagerUtilitiesLua(lua_State* L);
void InstallWidgetManagerPlacementLua(lua_State* L);
void InstallWidgetManager3DLua(lua_State* L);

}  // namespace stalwyn
