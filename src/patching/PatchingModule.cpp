#include "patching/PatchingModule.h"

#include "core/CoreModule.h"

#include "core/paths/Config.h"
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

namespace stalwyn {

const Module& PatchingModule() {
    static const Module module{
        .name = "patching",
        .needs = {&CoreModule()},
        .init = &patching::Init,
        .shutdown = &patching::Shutdown,
    };
    return module;
}

}  // namespace stalwyn
