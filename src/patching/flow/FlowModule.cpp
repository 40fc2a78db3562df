/*
 * Init registers a factory that builds a new in-game machine per resource name and hands its
 * ownership to the caller; FlowModule returns one static record that names Init and the required
 * UpdateModule.
 */
#include "patching/flow/FlowModule.h"

#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManagerInGame.h"
#include "patching/update/UpdateModule.h"

namespace stalwyn::patching::flow {

void Init() {
    UpdateManagerInGame::SetInGameFlowFactory(
        [](const std::string& resName) { return std::make_unique<UpdateFSMInGame>(resName); });
}

}  // namespace stalwyn::patching::flow

namespace stalwyn {

const Module& FlowModule() {
    static const Module module{
        .name = "patching/flow",
        .needs = {&UpdateModule()},
        .init = &patching::flow::Init,
    };
    return module;
}

}  // namespace stalwyn
