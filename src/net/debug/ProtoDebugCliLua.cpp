// Script binding of the protocol-test client, its status codes and the manager call that
// starts it.
#include "net/NetManager.h"
#include "net/debug/ProtoDebugCli.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn::lua {
namespace {

// Hands out a share of the manager's current client, so a script that keeps it can go on using it
// after the manager's slot is replaced.
std::shared_ptr<NetWork::ProtoDebugCli> GetProtoTestClient() {
    return NetManager::state().ProtoTestClient;
}
// Also decides which client later connect notices receive, since PDConn::Process reads this slot
// when it gives the notice.
void SetProtoTestClient(std::shared_ptr<NetWork::ProtoDebugCli> client) {
    NetManager::state().ProtoTestClient = std::move(client);
}

void Install(lua_State* L) {
    using NetWork::ConnectionStatus;
    using NetWork::ProtoDebugCli;
    LuaSharedClass<ProtoDebugCli>(L, "ProtoDebugCli")
        .Method<&ProtoDebugCli::Connect>("Connect")
        .Method<&ProtoDebugCli::SendMessage>("SendMessage")
        .Method<&ProtoDebugCli::GetMessage>("GetMessage")
        .Method<&ProtoDebugCli::GetLastError>("GetLastError")
        .Method<&ProtoDebugCli::Process>("Process");
    // GetLastError returns a bare int32_t cast from this enum; these are the names for its values.
    LuaEnum<ConnectionStatus>(L, "ConnectionStatus",
                              {{"STAT_OK", ConnectionStatus::STAT_OK},
                               {"ERR_UNCONNETED", ConnectionStatus::ERR_UNCONNETED},
                               {"ERR_CONNECT_FAILED", ConnectionStatus::ERR_CONNECT_FAILED},
                               {"ERR_READ_FAILED", ConnectionStatus::ERR_READ_FAILED},
                               {"ERR_WRITE_FAILED", ConnectionStatus::ERR_WRITE_FAILED}});
    // The client lives in the manager's state object, so the property goes through the two
    // accessor functions above.
    LuaClass<NetManager>(L, "NetManager")
        .Function<&NetManager::StartProtoTest>("StartProtoTest")
        .Property<&GetProtoTestClient, &SetProtoTestClient>("ProtoTestClient");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage, so other source files reach the binding through this function.
void InstallProtoDebugCliLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
