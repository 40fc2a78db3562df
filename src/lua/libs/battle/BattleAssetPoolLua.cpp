// Script binding of the battle effect pool.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/battle/BattleAssetPool.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn {

// Instance is bound with a getter alone: a script reads it like a field, and that read creates the
// pool when none is alive. idleCount has no binding.
void InstallBattleAssetPoolLua(lua_State* L) {
    using P = BattleAssetPool;
    lua::LuaClass<P>(L, "BattleAssetPool")
        .Base<engine::Component>()
        .Property<&P::Instance>("Instance")
        .Method<&P::GetEffect>("GetEffect")
        .Method<&P::LoadEffect>("LoadEffect")
        .Method<&P::ReturnEffect>("ReturnEffect")
        .Method<&P::ClearPool>("ClearPool");
}

}  // namespace stalwyn
