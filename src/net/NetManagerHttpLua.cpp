// Script binding of the network manager's JSON HTTP forwarders and tracking posts.
#include "net/http/HttpRequestHandleLua.h"
#include "net/http/HttpRoutineRunner.h"
#include "net/NetManager.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"
#include "platform/lua/RoutineEnumerator.h"

namespace stalwyn::lua {
namespace {

// The scripts cannot host a routine: the load runs on the HTTP routine host instead, and the
// script gets an enumerator telling whether it is still going.
std::shared_ptr<RoutineEnumerator> LoadTrackConfigAsync() {
    engine::Routine routine = NetManager::LoadTrackConfigAsync();
    auto enumerator = std::make_shared<RoutineEnumerator>(routine.state());
    NetWork::HttpRoutineRunner::Run(std::move(routine));
    return enumerator;
}

void Install(lua_State* L) {
    LuaClass<NetManager>(L, "NetManager")
        .Function<&NetManager::HttpPostRequestAsync>("HttpPostRequestAsync")
        .Function<&NetManager::HttpGetRequestAsync>("HttpGetRequestAsync")
        .Function<&NetManager::SetResponseCallback>("SetResponseCallback")
        .Function<&NetManager::Tracking>("Tracking")
        .Function<&NetManager::TrackingInGame>("TrackingInGame")
        .Function<&NetManager::LoadTrackConfig>("LoadTrackConfig")
        .Function<&LoadTrackConfigAsync>("LoadTrackConfigAsync")
        .Function<&NetManager::ParseTrackConfig>("ParseTrackConfig");
}
}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallNetManagerHttpLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
