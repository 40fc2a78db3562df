#include "patching/PatchingModule.h"

#include "core/Config.h"
#include "patching/native/NurvoFS.h"

namespace stalwyn::patching {

void Init() {
    // The external root matches the client's data folder table (Config::ExternalPath).
    NurvoFS::InitPath(kInternalRoot, Config::ExternalPath());
    NurvoFS::Start();
}

void Shutdown() {
    NurvoFS::Release();
}

}  // namespace stalwyn::patching
