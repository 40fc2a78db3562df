// Why a client went offline, as the scripts read it from Client:GetOfflineInfo().
#include "net/connection/OfflineInfo.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

void InstallOfflineInfoLua(lua_State* L) {
    lua::LuaSharedClass<TCP::OfflineInfo>(L, "TCP.OfflineInfo")
        .Field<&TCP::OfflineInfo::setTag>("setTag")
        .Field<&TCP::OfflineInfo::offtype>("offtype")
        .Field<&TCP::OfflineInfo::offReason>("offReason");
}

}  // namespace stalwyn
