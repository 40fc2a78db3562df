#pragma once
// Patch step: the download is complete; on to clearing the cache.
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmDownloadPackageOver final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override {}

private:
    pkg::StateMachine* _machine = nullptr;
};

}  // namespace stalwyn
