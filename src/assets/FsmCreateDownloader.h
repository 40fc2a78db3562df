#pragma once
// Patch step: works out which files of the package's tags the cache lacks. Nothing missing goes
// straight to the end; otherwise FoundUpdateFiles tells the listener, and the step waits for
// UserBeginDownloadWebFiles.
#include "platform/pkg/StateMachine.h"
#include "platform/pkg/StateNode.h"

namespace stalwyn {

class FsmCreateDownloader final : public pkg::IStateNode {
public:
    void OnCreate(pkg::StateMachine& machine) override { _machine = &machine; }
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override {}

private:
    pkg::StateMachine* _machine = nullptr;
};

}  // namespace stalwyn
