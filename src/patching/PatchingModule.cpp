#include "patching/PatchingModule.h"

#include "core/CoreModule.h"

#include "core/paths/Config.h"
#include "patching/native/LayerSwap.h"
#include "patching/native/NurvoFS.h"

namespace stalwyn::patching {

void Init() {
    // The external root matches the client's data folder table (Config::ExternalPath).
    NurvoFS::InitPath(kInternalRoot, Config::ExternalPath());
    NurvoFS::Start();
    // A layer swap a kill cut short is finished or rolled back before anything reads content.
    LayerSwap::RepairAll(Config::ExternalPath());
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
