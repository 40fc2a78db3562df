#include "lua/libs/RegisterLuaLibs.h"

#include "lua/libs/audio/AudioTypes.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterLuaLibs() {
    RegisterAudioTypes();
    for (lua::LuaState::Installer installer :
         {&InstallLocalConfigManagerLua, &InstallDFAAlgorithmLua, &InstallAudioManagerLua,
          &InstallOneShotMusicPlayerLua, &InstallStalwynAudioSourceLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
