/*
 * Describes the network layer to the module system: what it depends on, which installers bind it
 * to Lua, and how it is put back to its start values. The HTTP helpers keep their settings and
 * callbacks in static fields, which no destructor resets between runs, so Shutdown clears them one
 * by one. The record itself is built once and handed out by reference.
 */
#include "net/NetModule.h"

#include "core/CoreModule.h"
#include "net/http/HttpClient.h"
#include "net/http/HttpClientComponent.h"
#include "net/http/HttpFileUtil.h"
#include "net/http/HttpImageConfig.h"
#include "net/http/HttpImageUtils.h"
#include "net/http/HttpReportUtils.h"
#include "net/NetManager.h"
#include "net/connection/NetworkReachability.h"
#include "net/RegisterNetLua.h"

namespace stalwyn {

namespace {

// A static callback or setting added to one of these classes needs its own line here, or its value
// carries over into the next start.
void Shutdown() {
    // Closes the game-server clients first, while the HTTP slots below still hold their callables.
    NetManager::Shutdown();
    HTTP::HttpClient::responeCallback = nullptr;
    HttpClientComponent::m_httpClientComponent.reset();
    HttpClientComponent::responeCallback = nullptr;
    NetWork::HTTP::HttpFileUtil::_loadFileSuccess = nullptr;
    NetWork::HTTP::HttpFileUtil::_downloadFileSuccess = nullptr;
    NetWork::HTTP::HttpReportUtils::reportServer.clear();
    NetWork::HTTP::HttpReportUtils::_reportSuccess = nullptr;
    NetWork::HTTP::HttpImageUtils::_imageServerUrl.clear();
    NetWork::HTTP::HttpImageUtils::_loadImageSuccess = nullptr;
    NetWork::HTTP::HttpImageUtils::_luaSelectImageCallBack = nullptr;
    NetWork::HTTP::HttpImageUtils::_roleId = 0;
    NetWork::HTTP::HttpImageUtils::_gallerySelector.reset();
    NetWork::NetworkReachability::SetProbe(nullptr);
    // The start value is 1, not 0. It is reset together with CallBackAction, so neither carries
    // over from the earlier run.
    NetWork::HTTP::HttpImageUtils::index = 1;
    NetWork::HTTP::HttpImageUtils::CallBackAction.clear();
    NetWork::HTTP::HttpImageConfig::Shutdown();
}

}  // namespace

const Module& NetModule() {
    // Built on the first call, which also calls CoreModule(); later calls return the same object,
    // so its address can be kept, as is done with the core record in needs.
    static const Module module{
        .name = "net",
        // ProtocolBuffer extends the core byte buffer's class: core comes first.
        .needs = {&CoreModule()},
        .bindings = {&InstallProtocolBufferLua, &InstallLuaBufferLua, &InstallOfflineInfoLua,
                     &InstallClientLua, &InstallNetManagerLua,
                     &InstallProtocolBufferStaticFunctionsLua, &InstallNetManagerHttpLua,
                     &InstallHttpClientComponentLua, &InstallHttpFileUtilLua,
                     &InstallHttpReportUtilsLua, &InstallHttpImageUtilsLua, &InstallEnginePingLua,
                     &InstallProtoDebugCliLua},
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterNetLua() { RegisterModuleSurface(NetModule()); }

}  // namespace stalwyn
