/*
 * Registers the audio and constraint types, then hands LuaState one installer for each
 * script-facing class listed here.
 */
#include "lua/libs/RegisterLuaLibs.h"

#include "lua/libs/audio/AudioTypes.h"
#include "platform/constraints/Constraint.h"
#include "lua/libs/uievents/UIEventsLua.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterLuaLibs() {
    RegisterAudioTypes();
    constraints::RegisterConstraintTypes();
    // Declaring an installer in the header does not bind it here; it also needs an entry in this
    // list. The debug helper stays outside the list because its declaration exists only under the
    // same preprocessor condition.
    for (lua::LuaState::Installer installer :
         {&InstallLocalConfigManagerLua, &InstallDFAAlgorithmLua, &InstallLuaDebugToolLua,
          &InstallAudioManagerLua, &InstallOneShotMusicPlayerLua, &InstallStalwynAudioSourceLua,
          &InstallConstraintStaticFunctionLua, &InstallTweenDriverLua,
          &InstallTransformStaticFunctionsLua, &InstallRectTransformStaticFunctionsLua,
          &InstallPointerEventDataLua, &InstallUIDragEventBehaviourLua, &InstallUIPointEventBehaviourLua,
          &InstallUIEventStaticFunctionsLua, &InstallSceneNodeClickLua, &InstallLoadFunctionsLua,
          &InstallCameraStaticFunctionLua})
        lua::LuaState::AddBinding(installer);
#if STALWYN_REMOTE_LUA_DEBUG
    // Debug builds only: the debugger's file access to the Lua code folder.
    lua::LuaState::AddBinding(&InstallLuaRemoteDebugHelperLua);
#endif
}

}  // namespace stalwyn
