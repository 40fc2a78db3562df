#include "core/RegisterCoreLua.h"

#include "core/CoreTypes.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

void RegisterCoreLua() {
    RegisterCoreTypes();
    // Adding an installer twice installs it once, so this needs no guard of its own. The byte
    // buffer comes before the classes that derive from it in other libraries.
    for (lua::LuaState::Installer installer :
         {&InstallStalwynByteBufferLua, &InstallLogLua, &InstallCommonLua, &InstallFileHelperLua,
          &InstallTransfomrFindToolLua, &InstallTimeStampLua, &InstallQualityConfigManagerLua,
          &InstallMemoryManagerLua, &InstallSimpleFsmLua})
        lua::LuaState::AddBinding(installer);
}

}  // namespace stalwyn
