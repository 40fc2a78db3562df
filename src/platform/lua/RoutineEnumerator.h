#pragma once
// What scripts get for an engine routine the client runs for them: an enumerator that tells
// whether the routine is still going. The engine steps the routine itself; a script only polls,
// typically once per frame from its own coroutine.
#include <memory>

#include "platform/engine/Routine.h"

namespace stalwyn::lua {

class RoutineEnumerator {
public:
    explicit RoutineEnumerator(std::shared_ptr<const engine::detail::RoutineState> state) : state_(std::move(state)) {}
    /// True while the routine has not finished.
    bool MoveNext() const { return state_ && !state_->done; }

private:
    std::shared_ptr<const engine::detail::RoutineState> state_;
};

}  // namespace stalwyn::lua
