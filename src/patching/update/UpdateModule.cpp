#include "patching/update/UpdateModule.h"

#include "patching/download/DownloadService.h"
#include "patching/update/UpdateManager.h"
#include "patching/update/UpdateManagerInGame.h"

namespace stalwyn::patching::update {

void Shutdown() {
    UpdateManagerInGame::Release();
    UpdateManager::Release();
    DownloadService::Release();
}

}  // namespace stalwyn::patching::update
