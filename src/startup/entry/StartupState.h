#pragma once
// Base of the eight start-up states: each announces itself to the entry component as it is
// entered, so the host can show the start-up as it goes. Their waiting work runs as routines on
// the entry component.
#include <string>

#include "core/fsm/SimpleState.h"
#include "platform/engine/Routine.h"

namespace stalwyn {

class StartupState : public SimpleState {
public:
    void Enter() final;
    void Update() override {}
    void Exit() override {}
    /// Why the state cannot go on at the moment ("" while nothing stops it); the host names it
    /// when a run ends in the state.
    virtual std::string FailureReason() const { return {}; }

protected:
    virtual void OnEnter() = 0;
    /// Starts a routine on the entry component; logs an error and returns false when none lives.
    bool StartRoutine(engine::Routine routine) const;
};

}  // namespace stalwyn
