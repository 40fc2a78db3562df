#include "patching/fsm/Graph.h"

namespace stalwyn {

Graph* Graph::AddCondition(const std::string& parmName, Operator op, bool value) {
    conditions_.emplace_back(fsm_, parmName, op, value);
    return this;
}

Graph* Graph::AddCondition(const std::string& parmName, Operator op, int32_t value) {
    conditions_.emplace_back(fsm_, parmName, op, value);
    return this;
}

Graph* Graph::AddCondition(const std::string& parmName, Operator op, const std::string& value) {
    conditions_.emplace_back(fsm_, parmName, op, value);
    return this;
}

bool Graph::AllConditionsOK() const {
    for (const Condition& condition : conditions_)
        if (!condition.OK()) return false;
    return true;
}

bool Graph::Valid() const {
    for (const Condition& condition : conditions_)
        if (!condition.Valid()) return false;
    return true;
}

}  // namespace stalwyn
