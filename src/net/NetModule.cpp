#include "net/NetModule.h"

#include "core/CoreModule.h"
#include "net/RegisterNetLua.h"

namespace stalwyn {

const Module& NetModule() {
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
    };
    return module;
}

void RegisterNetLua() { RegisterModuleSurface(NetModule()); }

}  // namespace stalwyn
