#include "patching/update/UpdateModule.h"

#include "patching/PatchingModule.h"
#include "patching/download/DownloadService.h"
#include "patching/update/RegisterUpdateLua.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateManagerInGame.h"

namespace stalwyn::patching::update {

void Init() { UpdateManagerInGame::Init(); }

void Shutdown() {
    UpdateManagerInGame::Shutdown();
    UpdateManager::Release();
    DownloadService::Release();
}

}  // namespace stalwyn::patching::update

namespace stalwyn {

const Module& UpdateModule() {
    static const Module module{
        .name = "patching/update",
        .needs = {&PatchingModule()},
        .bindings = {&InstallUpdateLua},
        .init = &patching::update::Init,
        .shutdown = &patching::update::Shutdown,
    };
    return module;
}

}  // namespace stalwyn
