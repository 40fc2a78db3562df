/*
 * Finishes the owning patch on entry, through a pointer looked up once when the node is created.
 */
#include "assets/patch/FsmStartGame.h"

#include "assets/patch/PatchOperation.h"

namespace stalwyn {

void FsmStartGame::OnCreate(pkg::StateMachine& machine) {
    _machine = &machine;
    _owner = &PatchOperation::Of(machine);
}

void FsmStartGame::OnEnter() {
    if (!PatchOperation::EnterStep(*_machine, "开始游戏！")) return;
    _owner->SetFinish();
}

}  // namespace stalwyn
