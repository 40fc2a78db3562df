#pragma once
// One transition of a machine: from a state to another state, or to "stop" (To() null), taken
// when all of its conditions hold.
#include <cstdint>
#include <string>
#include <vector>

#include "patching/fsm/Condition.h"

namespace stalwyn {

class FSM;
class IState;

class Graph {
public:
    Graph(FSM* fsm, IState* from, IState* to) : fsm_(fsm), from_(from), to_(to) {}

    // Each appends one condition and returns the graph, so conditions chain on AddGraph's result.
    Graph* AddCondition(const std::string& parmName, Operator op, bool value);
    Graph* AddCondition(const std::string& parmName, Operator op, int32_t value);
    Graph* AddCondition(const std::string& parmName, Operator op, const std::string& value);
    Graph* AddCondition(const std::string& parmName, Operator op, const char* value) {
        return AddCondition(parmName, op, std::string(value));
    }

    /// True when every condition holds (true without conditions).
    bool AllConditionsOK() const;
    /// True when every condition is well formed (true without conditions).
    bool Valid() const;

    FSM* fsm() const { return fsm_; }
    IState* From() const { return from_; }
    IState* To() const { return to_; }
    const std::vector<Condition>& conditions() const { return conditions_; }

private:
    FSM* fsm_;
    IState* from_;
    IState* to_;
    std::vector<Condition> conditions_;
};

}  // namespace stalwyn
