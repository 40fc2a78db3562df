#pragma once
// One test of one machine parameter against a constant. Only the constant that matches the
// condition's type is set.
#include <cstdint>
#include <optional>
#include <string>

namespace stalwyn {

class FSM;

enum class Operator : int32_t { EQ = 0, NE = 1, LT = 2, GT = 3, LE = 4, GE = 5 };

/// "EQ" … "GE"; a value outside the enumeration prints as its number.
std::string OperatorName(Operator op);

class Condition {
public:
    enum class ConditionType : int32_t { Bool = 0, Int = 1, String = 2 };

    Condition(FSM* fsm, std::string parmName, Operator op, bool value);
    Condition(FSM* fsm, std::string parmName, Operator op, int32_t value);
    Condition(FSM* fsm, std::string parmName, Operator op, std::string value);

    /// Whether the parameter currently satisfies the test; a missing parameter or an operator the
    /// type does not support logs why and gives false.
    bool OK() const;
    /// Whether the operator suits the type; logs why when it does not.
    bool Valid() const;

    FSM* fsm;
    std::string parmName;
    Operator op;
    ConditionType conditionType;
    bool constBoolValue = false;
    int32_t constIntValue = 0;
    std::optional<std::string> constStringValue;

private:
    bool OkBool() const;
    bool OkInt() const;
    bool OkString() const;
};

}  // namespace stalwyn
