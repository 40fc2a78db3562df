#pragma once
// One node of a StateMachine. A node is created once, when it is added, and then entered and left
// any number of times.
namespace stalwyn::pkg {

class StateMachine;

class IStateNode {
public:
    virtual ~IStateNode() = default;
    virtual void OnCreate(StateMachine& machine) = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
};

}  // namespace stalwyn::pkg
