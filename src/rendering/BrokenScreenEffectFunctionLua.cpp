// Script binding of the broken-screen capture.
#include "rendering/RegisterRenderingLua.h"
#include "rendering/functions/BrokenScreenEffectFunction.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// Both entries are static functions, so scripts need no object; the strings are the names scripts
// look up and must outlive any C++ rename.
void InstallBrokenScreenEffectFunctionLua(lua_State* L) {
    using B = BrokenScreenEffectFunction;
    lua::LuaClass<B>(L, "BrokenScreenEffectFunction")
        .Function<&B::Capture>("Capture")
        .Function<&B::FinishBroken>("FinishBroken");
}

}  // namespace stalwyn
