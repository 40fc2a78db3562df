// A game-server client as the scripts hold it: every public operation, the callback and
// heartbeat fields, and the close-cause codes as constants of TCP.Client. The callback fields take
// a plain function; a script error in one is caught and logged by Client::Update.
#include <optional>
#include <span>
#include <string_view>

#include "net/connection/Client.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

using TCP::Client;

// A script may leave relay out; it then counts as false, the same default the C++ method has.
void Send(Client* self, std::string_view data, std::optional<bool> relay) {
    self->Send(data, relay.value_or(false));
}

// nil data is the absent payload the client logs and refuses.
void SendProto(Client* self, int32_t messageId, std::optional<std::string_view> data) {
    if (!data) {
        self->SendProto(messageId, std::nullopt);
        return;
    }
    // The span only views the bytes behind data, so it holds for the length of this call. An empty
    // string is not nil: it becomes a present span of length 0, which the client hands on to the
    // session instead of refusing.
    self->SendProto(messageId, std::span<const uint8_t>(
                                   reinterpret_cast<const uint8_t*>(data->data()), data->size()));
}

// Gives the scripts a shared snapshot: a cause recorded later does not show up in it, and changes
// made to it do not reach the client. A script has to call again to see a new cause.
std::shared_ptr<TCP::OfflineInfo> GetOfflineInfo(Client* self) {
    return std::make_shared<TCP::OfflineInfo>(self->GetOfflineInfo());
}

}  // namespace

// The strings are the names scripts use, so a C++ member can be renamed freely while changing a
// string breaks scripts. Send, SendProto and GetOfflineInfo are bound to the wrappers above, which
// adapt the optional arguments and the returned record; the other methods bind to the members
// directly. SetHeartTime is a Function, not a Method, because it is static and takes no client.
void InstallClientLua(lua_State* L) {
    lua::LuaSharedClass<Client>(L, "TCP.Client")
        .Constant("initType", Client::initType)
        .Constant("timeOutType", Client::timeOutType)
        .Constant("exceptionType", Client::exceptionType)
        .Constant("dataErrType", Client::dataErrType)
        .Constant("serverDisconnectType", Client::serverDisconnectType)
        .Function<&Client::SetHeartTime>("SetHeartTime")
        .Method<&Client::Update>("Update")
        .Method<&Send>("Send")
        .Method<&SendProto>("SendProto")
        .Method<&Client::SendCachData>("SendCachData")
        .Method<&Client::Close>("Close")
        .Method<&Client::IsClosed>("IsClosed")
        .Method<&Client::IsServerClosed>("IsServerClosed")
        .Method<&Client::IsClientClosed>("IsClientClosed")
        .Method<&Client::IsConnecting>("IsConnecting")
        .Method<&Client::GetClientConnected>("GetClientConnected")
        .Method<&Client::connectFail>("connectFail")
        .Method<&Client::checkConnectFail>("checkConnectFail")
        .Method<&GetOfflineInfo>("GetOfflineInfo")
        .Method<&Client::GetOffType>("GetOffType")
        .Method<&Client::GetOfflineReason>("GetOfflineReason")
        .Method<&Client::SetCHeartTime>("SetCHeartTime")
        .Method<&Client::SetSHeartTime>("SetSHeartTime")
        .Method<&Client::SetOffsetCTime>("SetOffsetCTime")
        .Method<&Client::StartHeart>("StartHeart")
        .Method<&Client::OnApplicationQuitting>("OnApplicationQuitting")
        .Field<&Client::luaOnConnect>("luaOnConnect")
        .Field<&Client::luaOnClose>("luaOnClose")
        .Field<&Client::luaOnConnectFail>("luaOnConnectFail")
        .Field<&Client::NetNo>("NetNo")
        .Field<&Client::parentCacheBuffer>("parentCacheBuffer")
        .Field<&Client::cHeartTime>("cHeartTime")
        .Field<&Client::sHeartTime>("sHeartTime")
        .Field<&Client::offsetCTime>("offsetCTime")
        .Field<&Client::startHeart>("startHeart")
        .Field<&Client::lastCTime>("lastCTime")
        .Field<&Client::lastSTime>("lastSTime")
        .Field<&Client::time>("time");
}

}  // namespace stalwyn
