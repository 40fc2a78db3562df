/*
 * Evaluates one machine parameter against a constant. The constructor chosen fixes conditionType,
 * and OK uses it to pick one of three type-specific tests. Each test looks the parameter up by
 * name at every call, so the answer follows the machine's current values. Valid checks only
 * whether operator and type fit, without reading the parameter, so it can run before the machine
 * does.
 */
#include "patching/fsm/Condition.h"

#include "core/log/Log.h"
#include "patching/fsm/FSM.h"

namespace stalwyn {

namespace {
constexpr std::string_view kTag = "Framework.Common.FSM.Condition";
}

std::string OperatorName(Operator op) {
    switch (op) {
        case Operator::EQ: return "EQ";
        case Operator::NE: return "NE";
        case Operator::LT: return "LT";
        case Operator::GT: return "GT";
        case Operator::LE: return "LE";
        case Operator::GE: return "GE";
    }
    // Reached for numbers cast to Operator from outside the enumeration, so the log can still show
    // them: 9 gives "9".
    return std::to_string(static_cast<int32_t>(op));
}

Condition::Condition(FSM* fsm, std::string parmName, Operator op, bool value)
    : fsm(fsm), parmName(std::move(parmName)), op(op), conditionType(ConditionType::Bool),
      constBoolValue(value) {}

Condition::Condition(FSM* fsm, std::string parmName, Operator op, int32_t value)
    : fsm(fsm), parmName(std::move(parmName)), op(op), conditionType(ConditionType::Int),
      constIntValue(value) {}

// Pass the value as a std::string. A bare string literal would select the bool constructor, since
// pointer to bool is a standard conversion and ranks ahead of building a string.
Condition::Condition(FSM* fsm, std::string parmName, Operator op, std::string value)
    : fsm(fsm), parmName(std::move(parmName)), op(op), conditionType(ConditionType::String),
      constStringValue(std::move(value)) {}

bool Condition::OK() const {
    switch (conditionType) {
        case ConditionType::Bool: return OkBool();
        case ConditionType::Int: return OkInt();
        case ConditionType::String: return OkString();
    }
    return false;
}

bool Condition::OkBool() const {
    // Only the bool map is searched; an int or string parameter of the same name does not count.
    const auto found = fsm->boolParms.find(parmName);
    if (found == fsm->boolParms.end()) {
        Log::LogErrorFormat(kTag, "OK_Bool: Parm not found fsm = {0}, parmName = {1}",
                            fsm->FullName(), parmName);
        return false;
    }
    switch (op) {
        case Operator::EQ: return found->second == constBoolValue;
        case Operator::NE: return found->second != constBoolValue;
        // The ordering operators have no meaning for a bool and fall through to the log and false.
        default: break;
    }
    Log::LogErrorFormat(kTag, "OK_Bool: Invalid Operator op = {0}, fsm = {1}, parmName = {2}",
                        OperatorName(op), fsm->FullName(), parmName);
    return false;
}

// Supports all six operators, with the parameter on the left: LT with constant 3 holds for 2 but
// not for 3.
bool Condition::OkInt() const {
    const auto found = fsm->intParms.find(parmName);
    if (found == fsm->intParms.end()) {
        Log::LogErrorFormat(kTag, "OK_Int: Parm not found fsm = {0}, parmName = {1}",
                            fsm->FullName(), parmName);
        return false;
    }
    const int32_t value = found->second;
    switch (op) {
        case Operator::EQ: return value == constIntValue;
        case Operator::NE: return value != constIntValue;
        case Operator::LT: return value < constIntValue;
        case Operator::GT: return value > constIntValue;
        case Operator::LE: return value <= constIntValue;
        case Operator::GE: return value >= constIntValue;
    }
    Log::LogErrorFormat(kTag, "OK_Int: Invalid Operator op = {0}, fsm = {1}, parmName = {2}",
                        OperatorName(op), fsm->FullName(), parmName);
    return false;
}

bool Condition::OkString() const {
    const auto found = fsm->stringParms.find(parmName);
    if (found == fsm->stringParms.end()) {
        Log::LogErrorFormat(kTag, "OK_String: Parm not found fsm = {0}, parmName = {1}",
                            fsm->FullName(), parmName);
        return false;
    }
    // A condition without a constant equals no parameter value.
    const bool equal = constStringValue.has_value() && *constStringValue == found->second;
    // Without a constant, EQ is therefore false and NE true, whatever the parameter holds, even an
    // empty string.
    switch (op) {
        case Operator::EQ: return equal;
        case Operator::NE: return !equal;
        default: break;
    }
    Log::LogErrorFormat(kTag, "OK_String: Invalid Operator op = {0}, fsm = {1}, parmName = {2}",
                        OperatorName(op), fsm->FullName(), parmName);
    return false;
}

bool Condition::Valid() const {
    // Compared unsigned, so a negative operator value is invalid too.
    const auto raw = static_cast<uint32_t>(op);
    // LT is 2 and matches neither, so it is refused for bool and string. A value of -1 becomes
    // 4294967295 and is refused as well.
    const bool eqOrNe = raw == static_cast<uint32_t>(Operator::EQ) ||
                        raw == static_cast<uint32_t>(Operator::NE);
    switch (conditionType) {
        case ConditionType::Bool:
            if (eqOrNe) return true;
            Log::LogErrorFormat(kTag, "Valid: ConditionType.Bool, Invalid Operator {0}, value = {1}",
                                OperatorName(op), constBoolValue);
            return false;
        case ConditionType::Int:
            // Every declared operator suits an int; a number outside them is turned down when
            // OkInt runs.
            return true;
        case ConditionType::String: {
            if (eqOrNe) return true;
            // The conditional produces a temporary string, and binding it to a const reference
            // keeps it alive until the log call below.
            const std::string& value = constStringValue ? *constStringValue : std::string();
            Log::LogErrorFormat(kTag,
                                "Valid: ConditionType.String, Invalid Operator {0}, value = {1}",
                                OperatorName(op), value);
            return false;
        }
    }
    return false;
}

}  // namespace stalwyn
