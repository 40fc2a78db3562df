// Script binding of the login screen's skeletal animations.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/login/LoginSkeletal.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

void InstallLoginSkeletalLua(lua_State* L) {
    using S = LoginSkeletal;
    // The duration calls throw for an unset skeleton or unknown name, whereas the switches return
    // before their work is done and report neither case to the script.
    lua::LuaClass<S>(L, "LoginSkeletal")
        .Base<engine::Component>()
        .Method<&S::GetDuration1>("GetDuration1")
        .Method<&S::GetDuration2>("GetDuration2")
        .Method<&S::SwitchAnimation1>("SwitchAnimation1")
        .Method<&S::SwitchAnimation2>("SwitchAnimation2");
}

}  // namespace stalwyn
