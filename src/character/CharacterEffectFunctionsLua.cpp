// Script binding of the character-effect members of `TemplateStaticFunctions`. The effect event
// callback takes the script's table first, the shape the animation-event relay uses: (table,
// number, integer, text, object), with nil for a missing table.
#include "character/effects/CharacterEffectControl.h"
#include "character/CharacterEffectFunctions.h"
#include "character/RegisterCharacterLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::lua {
namespace {

using F = CharacterEffectFunctions;
using N = F::NodePtr;

F::EffectEventCall EventCall(const LuaFunction& call, const LuaTable& table) {
    if (!call.valid()) return nullptr;
    return [call, table](float f, int i, const std::string& s,
                         const std::shared_ptr<engine::Object>& o) {
        if (table.valid())
            call.Call(table, f, i, s, o);
        else
            call.Call(std::optional<int>(), f, i, s, o);
    };
}
N AddControl(const std::string& ab, const std::string& name, N obj, LuaFunction call) {
    return F::addCharacterEffectControl(ab, name, obj, EventCall(call, LuaTable()));
}
N AddControlWith(const std::string& ab, const std::string& name, N obj, LuaFunction call,
                 LuaTable table) {
    return F::addCharacterEffectControl(ab, name, obj, EventCall(call, table));
}

void Install(lua_State* L) {
    // The same script class as the Lua host's template library.
    LuaClass<CharacterEffectFunctions>(L, "TemplateStaticFunctions")
        .Function<&AddControlWith, &AddControl>("addCharacterEffectControl")
        .Function<&F::GetCharacterEffectControl>("GetCharacterEffectControl")
        .Function<&F::ClearParticleCharacterEffect>("ClearParticleCharacterEffect");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallCharacterEffectFunctionsLua(lua_State* L) { lua::Install(L); }

}  // namespace stalwyn
