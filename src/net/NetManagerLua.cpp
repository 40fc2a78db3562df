// NetManager for the scripts. Callbacks handed to its operations are plain functions or (table,
// function) pairs, raised by NetManager.Update on the main thread (a pair with its table first); a script error in one is
// thrown back to the raiser as an exception (Client::Update catches and logs it). The public
// fields are properties of the NetManager table; the callback fields take a plain function.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "net/NetManager.h"
#include "net/RegisterNetLua.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaSharedClass.h"

namespace stalwyn {

namespace {

using TCP::Client;

using lua::ToFunction;

std::shared_ptr<Client> ConnectToServer(int32_t no, const std::string& host, int32_t port,
                                        lua::LuaCallback onConnect, lua::LuaCallback onClose,
                                        lua::LuaCallback onConnectFail) {
    return NetManager::ConnectToServer(no, host, port, ToFunction<NetOnConnect>(std::move(onConnect)),
                                       ToFunction<NetOnClose>(std::move(onClose)),
                                       ToFunction<NetOnConnectFail>(std::move(onConnectFail)));
}

void SetLuaOnReceiveCallBack(lua::LuaCallback onReceive) {
    NetManager::SetLuaOnReceiveCallBack(ToFunction<NetOnReceive>(std::move(onReceive)));
}

void SetLuaOnReceiveProtocolBuffCallBack(lua::LuaCallback onReceive) {
    NetManager::SetLuaOnReceiveProtocolBuffCallBack(
        ToFunction<NetOnReceiveProtocolBuff>(std::move(onReceive)));
}

void SetLuaNetTimeOut(lua::LuaCallback onNetTimeOut) {
    NetManager::SetLuaNetTimeOut(ToFunction<NetTimeOut>(std::move(onNetTimeOut)));
}

void HttpRequestSuccessCallBack(lua::LuaCallback callback) {
    NetManager::HttpRequestSuccessCallBack(ToFunction<HttpRequestSuccess>(std::move(callback)));
}

// The clients of a channel share its cache and ClearCache empties both, so a cache is never
// replaced by nil.
template <std::shared_ptr<ProtocolBuffer>* Cache>
std::shared_ptr<ProtocolBuffer> GetCache() {
    return *Cache;
}
template <std::shared_ptr<ProtocolBuffer>* Cache>
void SetCache(std::shared_ptr<ProtocolBuffer> buffer) {
    if (!buffer) throw std::invalid_argument("a send cache cannot be nil");
    *Cache = std::move(buffer);
}

template <class T, std::atomic<T>* Flag>
T GetAtomic() {
    return Flag->load();
}
template <class T, std::atomic<T>* Flag>
void SetAtomic(T value) {
    Flag->store(value);
}

}  // namespace

void InstallNetManagerLua(lua_State* L) {
    using N = NetManager;
    lua::LuaClass<N>(L, "NetManager")
        .Function<&ConnectToServer>("ConnectToServer")
        .Function<&N::RemoveClient>("RemoveClient")
        .Function<&N::IsClosed>("IsClosed")
        .Function<&N::IsConnecting>("IsConnecting")
        .Function<&SetLuaOnReceiveCallBack>("SetLuaOnReceiveCallBack")
        .Function<&SetLuaOnReceiveProtocolBuffCallBack>("SetLuaOnReceiveProtocolBuffCallBack")
        .Function<&SetLuaNetTimeOut>("SetLuaNetTimeOut")
        .Function<&HttpRequestSuccessCallBack>("HttpRequestSuccessCallBack")
        .Function<&N::Update>("Update")
        .Function<&N::ClearCache>("ClearCache")
        .Property<&GetCache<&N::sendCatchGameBuffer>, &SetCache<&N::sendCatchGameBuffer>>(
            "sendCatchGameBuffer")
        .Property<&GetCache<&N::sendCatchBattleBuffer>, &SetCache<&N::sendCatchBattleBuffer>>(
            "sendCatchBattleBuffer")
        .Variable<&N::luaOnReceive>("luaOnReceive")
        .Variable<&N::LuaOnReceiveProtocolBuff>("LuaOnReceiveProtocolBuff")
        .Variable<&N::luaNetTimeOut>("luaNetTimeOut")
        .Property<&GetAtomic<bool, &N::bTimeOut>, &SetAtomic<bool, &N::bTimeOut>>("bTimeOut")
        .Property<&GetAtomic<bool, &N::bTimeOutTrigle>, &SetAtomic<bool, &N::bTimeOutTrigle>>(
            "bTimeOutTrigle")
        .Property<&GetAtomic<int32_t, &N::socketConnetTime>,
                  &SetAtomic<int32_t, &N::socketConnetTime>>("socketConnetTime")
        .Variable<&N::_httpRequestSuccess>("_httpRequestSuccess")
        .Function<&N::NetWorkReachAble>("NetWorkReachAble");
}

}  // namespace stalwyn
