#pragma once
// A fixed sequence of states run strictly one after the other in the order they were added; no
// events, no jumps. Driven by its owner's per-frame Update on the main thread.
//
// In the call that first sees the current state finished, that state is exited, the next one is
// entered and the next one's Update runs once. A new state's flag is looked at only in the
// following call, so even a state that finishes in its Enter gets exactly one Update.
#include <list>
#include <memory>
#include <string_view>

#include "core/fsm/SimpleState.h"

namespace stalwyn {

class SimpleFsm {
public:
    SimpleFsm() = default;
    SimpleFsm(const SimpleFsm&) = delete;
    SimpleFsm& operator=(const SimpleFsm&) = delete;

    /// Appends the state (also allowed while running), makes this sequence its owner and names it
    /// after its class.
    void AddState(std::shared_ptr<SimpleState> state);
    /// Enters the first state (without updating it); ignored while running. An empty sequence
    /// finishes at once. After Stop or the end it starts over from the first state.
    void Start();
    /// One step of the sequence; does nothing unless running.
    void Update();
    /// Later updates do nothing; the current state is not exited.
    void Stop();
    /// Marks the sequence finished without exiting the current state.
    void Finish();
    /// Whether a state of exactly this name (case-sensitive) was added.
    bool FindState(std::string_view name) const;
    bool IsFinish() const { return isFinish; }
    /// The state entered last and not yet exited, or nullptr.
    SimpleState* CurrentState() const { return _curruentState.get(); }

private:
    using StateList = std::list<std::shared_ptr<SimpleState>>;

    StateList _stateLinkedList;
    StateList::iterator _currentNode = _stateLinkedList.end();
    std::shared_ptr<SimpleState> _curruentState;
    bool isStart = false;
    bool isFinish = false;
};

}  // namespace stalwyn
