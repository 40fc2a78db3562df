#pragma once
// Base of every state of a graph state machine. A state belongs to the machine that registered
// it; the machine calls OnEnter, OnUpdate and OnExit on the thread that ticks it.
#include <string>
#include <typeinfo>

namespace stalwyn {

class FSM;

class IState {
public:
    explicit IState(FSM* fsm) : fsm(fsm) {}
    virtual ~IState() = default;
    IState(const IState&) = delete;
    IState& operator=(const IState&) = delete;

    /// `from` is the state that was left, null on the first entry. The base writes a debug line
    /// when the machine's Debug flag is on; every override calls it first.
    virtual void OnEnter(IState* from);
    virtual void OnUpdate() {}
    /// `to` is the state about to be entered, null when the machine stops.
    virtual void OnExit(IState* to);

    /// The state's full class name as the logs print it ("Namespace.Class").
    std::string FullName() const;

    FSM* fsm;
};

/// The full name of a class as the machine's logs print it: namespaces and class joined by ".".
std::string FullClassName(const std::type_info& type);

}  // namespace stalwyn
