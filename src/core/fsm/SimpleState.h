#pragma once
// One step of a SimpleFsm. A state runs its Update every frame until it sets _isFinish itself
// (in Enter, in Update or from a routine it started). The sequence never clears the flag: a state
// meant to run again after a restart clears it in its Enter.
#include <string>
#include <utility>

namespace stalwyn {

class SimpleFsm;

class SimpleState {
public:
    virtual ~SimpleState() = default;

    virtual void Enter() = 0;
    virtual void Update() = 0;
    virtual void Exit() = 0;

    bool IsFinish() const { return _isFinish; }

    SimpleFsm* FSM() const { return _fsm; }
    void SetFSM(SimpleFsm* fsm) { _fsm = fsm; }

    /// The state's class name without namespace, set when it is added to a sequence.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

protected:
    SimpleState() = default;

    bool _isFinish = false;

private:
    SimpleFsm* _fsm = nullptr;
    std::string _name;
};

}  // namespace stalwyn
