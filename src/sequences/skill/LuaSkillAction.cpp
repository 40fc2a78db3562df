#include "sequences/skill/LuaSkillAction.h"

#include "sequences/skill/ActionKindSO.h"

namespace stalwyn {

// The actions read the host's table. Without one (the host assigns it before any action is
// edited) they answer as for a kind no table carries and leave the code as it is.
std::vector<std::string> LuaSkillAction::kinds() const {
    const auto table = ActionKindSO::Instance();
    return table ? table->getKindNames() : std::vector<std::string>{};
}

std::string LuaSkillAction::GetKindName() const {
    const auto table = ActionKindSO::Instance();
    if (!table) return {};
    return table->GetKindName(kind).value_or(std::string());
}

void LuaSkillAction::LoadTemp() {
    // GetTemp answers a description no kind carries with a message, which is no Lua code: the
    // action keeps the code it has rather than export the message as its code.
    const auto table = ActionKindSO::Instance();
    if (table && table->GetKindName(kind)) content = table->GetTemp(kind);
}

}  // namespace stalwyn
