#include "patching/flow/FlowModule.h"

#include "patching/flow/UpdateFSM.h"
#include "patching/update/UpdateManagerInGame.h"

namespace stalwyn::patching::flow {

void Init() {
    UpdateManagerInGame::SetInGameFlowFactory(
        [](const std::string& resName) { return std::make_unique<UpdateFSMInGame>(resName); });
}

}  // namespace stalwyn::patching::flow
