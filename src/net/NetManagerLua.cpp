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
template <std::shared_ptr<ProtocolBuffer> NetManager::State::*Cache>
std::shared_ptr<ProtocolBuffer> GetCache() {
    return NetManager::state().*Cache;
}
template <std::shared_ptr<ProtocolBuffer> NetManager::State::*Cache>
void SetCache(std::shared_ptr<ProtocolBuffer> buffer) {
    if (!buffer) throw std::invalid_argument("a send cache cannot be nil");
    NetManager::state().*Cache = std::move(buffer);
}

// A callback field: read back as the function it holds (nil when none), written with a plain
// function or nil.
template <class F, F NetManager::State::*Field>
F GetCallback() {
    return NetManager::state().*Field;
}
template <class F, F NetManager::State::*Field>
void SetCallback(F callback) {
    NetManager::state().*Field = std::move(callback);
}

template <class T, std::atomic<T> NetManager::TimeOutFlags::*Flag>
T GetFlag() {
    return ((*NetManager::state().timeOut).*Flag).load();
}
template <class T, std::atomic<T> NetManager::TimeOutFlags::*Flag>
void SetFlag(T value) {
    ((*NetManager::state().timeOut).*Flag).store(value);
}

}  // namespace

void InstallNetManagerLua(lua_State* L) {
    using N = NetManager;
    using S = NetManager::State;
    using F = NetManager::TimeOutFlags;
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
        .Property<&GetCache<&S::sendCatchGameBuffer>, &SetCache<&S::sendCatchGameBuffer>>(
            "sendCatchGameBuffer")
        .Property<&GetCache<&S::sendCatchBattleBuffer>, &SetCache<&S::sendCatchBattleBuffer>>(
            "sendCatchBattleBuffer")
        .Property<&GetCallback<NetOnReceive, &S::luaOnReceive>,
                  &SetCallback<NetOnReceive, &S::luaOnReceive>>("luaOnReceive")
        .Property<&GetCallback<NetOnReceiveProtocolBuff, &S::LuaOnReceiveProtocolBuff>,
                  &SetCallback<NetOnReceiveProtocolBuff, &S::LuaOnReceiveProtocolBuff>>(
            "LuaOnReceiveProtocolBuff")
        .Property<&GetCallback<NetTimeOut, &S::luaNetTimeOut>,
                  &SetCallback<NetTimeOut, &S::luaNetTimeOut>>("luaNetTimeOut")
        .Property<&GetFlag<bool, &F::bTimeOut>, &SetFlag<bool, &F::bTimeOut>>("bTimeOut")
        .Property<&GetFlag<bool, &F::bTimeOutTrigle>, &SetFlag<bool, &F::bTimeOutTrigle>>(
            "bTimeOutTrigle")
        .Property<&GetFlag<int32_t, &F::socketConnetTime>,
                  &SetFlag<int32_t, &F::socketConnetTime>>("socketConnetTime")
        .Property<&GetCallback<HttpRequestSuccess, &S::_httpRequestSuccess>,
                  &SetCallback<HttpRequestSuccess, &S::_httpRequestSuccess>>("_httpRequestSuccess")
        .Function<&N::NetWorkReachAble>("NetWorkReachAble");
}

}  // namespace stalwyn
